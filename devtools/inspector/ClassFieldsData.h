#pragma once

#include "devtools/inspector/ValueCast.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "foundation/log/DovixLog.h"

#include <any>
#include <cstdint>
#include <optional>
#include <string>

// One field or property with its value, kept in the slot that its type calls for.
class ClassFieldsData {
public:
    std::string name;
    std::int32_t _int = 0;
    float _float = 0.0f;
    double _double = 0.0;
    std::int64_t _long = 0;
    std::uint32_t _uint = 0;
    std::optional<std::string> _string;
    bool _bool = false;
    Engine::Ref<Engine::Object> _plexaObject;
    Engine::Vector2 _vector2{0.0f, 0.0f};
    Engine::Vector3 _vector3{0.0f, 0.0f, 0.0f};
    std::any _enum;
    std::any _otherTypes;
    std::string _type; // the full name of the value's type

    ClassFieldsData() = default;
    ClassFieldsData(std::string name, const std::any& value, const Engine::TypeInfo* type);

    std::any value() const { return GetValue(); }
    // The type named by _type; null when the registry knows no such type.
    const Engine::TypeInfo* type() const;
    void SetType(const Engine::TypeInfo* type);

    // Nothing (an empty value) for an absent text, object, enumeration or other value.
    std::any GetValue() const;
    // Throws InvalidCastError for a value of the wrong kind (nothing counts as wrong for a number, flag or vector).
    void SetValue(const std::any& value);

    // The value as T when T is the stored type, one of its bases or one of its derived types; otherwise logs the
    // mismatch and gives T's default.
    template <class T>
    T GetValue() const {
        const Engine::TypeInfo* stored = type();
        const Engine::TypeInfo* requested = Engine::TypeRegistry::TypeOf<T>();
        if (stored && requested &&
            (stored == requested || requested->IsSubclassOf(*stored) || stored->IsSubclassOf(*requested))) {
            return ValueCast<T>(GetValue());
        }
        LogMismatch(requested ? requested->FullName() : std::string());
        return T{};
    }

    std::string ToString() const;

private:
    void LogMismatch(const std::string& requestedName) const;
};
