#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <any>
#include <optional>
#include <string>
#include <type_traits>

namespace Engine {

// How a member's value of C++ type M travels in a std::any. An optional is its value or nothing (an empty any);
// a handle to an engine object travels as Ref<Object>, so that tools can hold any object without knowing its
// class. Anything else is the value itself. FromAny throws std::bad_any_cast for a value of another kind.
template <class M>
struct MemberValue {
    static std::any ToAny(const M& value) { return std::any(value); }
    static M FromAny(const std::any& value) { return std::any_cast<M>(value); }
};

template <class U>
struct MemberValue<std::optional<U>> {
    static std::any ToAny(const std::optional<U>& value) { return value ? std::any(*value) : std::any(); }
    static std::optional<U> FromAny(const std::any& value) {
        if (!value.has_value()) return std::nullopt;
        if (const auto* whole = std::any_cast<std::optional<U>>(&value)) return *whole;
        return std::any_cast<U>(value);
    }
};

template <class C>
    requires std::is_base_of_v<Object, C>
struct MemberValue<Ref<C>> {
    static std::any ToAny(const Ref<C>& value) { return std::any(Ref<Object>(value)); }
    static Ref<C> FromAny(const std::any& value) {
        if (!value.has_value()) return nullptr;
        if (const auto* exact = std::any_cast<Ref<C>>(&value)) return *exact;
        const Ref<Object> object = std::any_cast<Ref<Object>>(value);
        Ref<C> typed = object.template As<C>();
        if (object != nullptr && typed == nullptr) throw std::bad_any_cast();
        return typed;
    }
};

} // namespace Engine
