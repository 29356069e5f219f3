#pragma once

#include "devtools/inspector/ClassFieldsData.h"
#include "devtools/inspector/ValueCast.h"
#include "engine/registry/BindingFlags.h"
#include "engine/registry/MemberInfo.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistry.h"

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Reading and writing the registered members of live objects, for the staff inspector. A member is looked up on the
// object's runtime class (its most derived registered class) and the bases of that class; an object whose runtime
// class is not registered has no members.
class IntrospectionExtensions {
public:
    using BindingFlags = Engine::BindingFlags;
    static constexpr BindingFlags kPublicInstance = BindingFlags::Public | BindingFlags::Instance;

    // `flag` is not used: always the public instance fields.
    template <class O>
    static std::vector<ClassFieldsData> GetPublicFields(O& atype, BindingFlags /*flag*/,
                                                        const std::vector<std::string>& fieldsToIgnore) {
        return GetAllFields(atype, kPublicInstance, fieldsToIgnore);
    }
    // Every field `flag` selects, minus those named in `fieldsToIgnore`; a field whose value cannot be read is
    // logged as an error and left out.
    template <class O>
    static std::vector<ClassFieldsData> GetAllFields(O& atype, BindingFlags flag,
                                                     const std::vector<std::string>& fieldsToIgnore) {
        return AllMembers(TargetOf(atype), Engine::MemberKind::Field, flag, fieldsToIgnore);
    }
    // The field on the runtime class, else on each base class in turn; null when there is none.
    template <class O>
    static const Engine::MemberInfo* GetField(O& obj, std::string_view name, BindingFlags bindingFlags) {
        return FindInHierarchy(TargetOf(obj), Engine::MemberKind::Field, name, bindingFlags);
    }
    // T's default without such a field; InvalidCastError for a value of another type.
    template <class T, class O>
    static T GetFieldValue(O& obj, std::string_view name) {
        const std::optional<std::any> value = DeclaredValue(TargetOf(obj), Engine::MemberKind::Field, name);
        return value ? ValueCast<T>(*value) : T{};
    }
    // Writes a public field (instance or static, inherited ones included), converting the value to the field's type
    // where both are plain numbers, flags or texts (FormatError, OverflowError when that fails); false, and nothing
    // changes, when there is no such field.
    template <class T, class O>
        requires(std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> || std::is_same_v<T, float> ||
                 std::is_same_v<T, double> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>)
    static bool SetFieldValue(O& obj, std::string_view name, const T& value) {
        return WriteField(TargetOf(obj), name, std::any(value));
    }

    template <class O>
    static std::vector<ClassFieldsData> GetPublicProperties(O& atype, BindingFlags /*flag*/,
                                                            const std::vector<std::string>& propertiesToIgnore) {
        return GetAllProperties(atype, kPublicInstance, propertiesToIgnore);
    }
    template <class O>
    static std::vector<ClassFieldsData> GetAllProperties(O& atype, BindingFlags flag,
                                                         const std::vector<std::string>& propertiesToIgnore) {
        return AllMembers(TargetOf(atype), Engine::MemberKind::Property, flag, propertiesToIgnore);
    }
    template <class O>
    static const Engine::MemberInfo* GetProperty(O& obj, std::string_view name, BindingFlags bindingFlags) {
        return FindInHierarchy(TargetOf(obj), Engine::MemberKind::Property, name, bindingFlags);
    }
    template <class T, class O>
    static T GetPropertyValue(O& obj, std::string_view name) {
        const std::optional<std::any> value = DeclaredValue(TargetOf(obj), Engine::MemberKind::Property, name);
        return value ? ValueCast<T>(*value) : T{};
    }

    // Null for an empty or absent name and for a name the registry does not know; every answer, a miss too, is
    // kept for the rest of the run. Any thread.
    static const Engine::TypeInfo* GetTypeFromString(const std::optional<std::string>& typeName);
    // Only a list type made from the generic list; not a class derived from one.
    static bool IsList(const Engine::TypeInfo* type);

    static void ResetForTests();

private:
    // An object seen through the registry: its runtime class and the address of its most derived part.
    struct Target {
        const Engine::TypeInfo* type = nullptr;
        void* object = nullptr;
    };

    template <class O>
    static Target TargetOf(O& obj) {
        using Plain = std::remove_cv_t<O>;
        auto* address = const_cast<Plain*>(&obj);
        if constexpr (std::is_polymorphic_v<Plain>) {
            return {Engine::TypeRegistry::FindOf(obj), dynamic_cast<void*>(address)};
        } else {
            return {Engine::TypeRegistry::Find<Plain>(), address};
        }
    }

    static std::vector<ClassFieldsData> AllMembers(const Target& target, Engine::MemberKind kind, BindingFlags flags,
                                                   const std::vector<std::string>& ignore);
    static const Engine::MemberInfo* FindInHierarchy(const Target& target, Engine::MemberKind kind,
                                                     std::string_view name, BindingFlags flags);
    // The value of the member found with declared-only, instance, public and non-public; nothing without one.
    static std::optional<std::any> DeclaredValue(const Target& target, Engine::MemberKind kind, std::string_view name);
    static bool WriteField(const Target& target, std::string_view name, const std::any& value);
};
