#pragma once

#include "engine/registry/MemberValue.h"
#include "engine/registry/TypeRegistry.h"

#include <any>
#include <optional>
#include <string>
#include <string_view>

// Values read from registered members travel in std::any (see Engine::MemberValue); these take them out again.

// The value as a T: nothing gives T's default, a handle to an engine object is checked against T's class, an
// optional accepts its value. Any other kind of value fails with InvalidCastError.
template <class T>
T ValueCast(const std::any& value);

// The full name of the value's registered type; "null" for nothing.
std::string ValueTypeName(const std::any& value);
// The value's text: numbers culture-independent, flags "True"/"False", an engine object its ToString(), a vector
// "(x, y)", an enumeration its number, a value of another registered type the full name of that type; nothing is
// the empty text. No text for a value of an unregistered type.
std::optional<std::string> ValueText(const std::any& value);
[[noreturn]] void ThrowCastError(const std::any& value, std::string_view targetName);

template <class T>
T ValueCast(const std::any& value) {
    if (!value.has_value()) return T{};
    try {
        return Engine::MemberValue<T>::FromAny(value);
    } catch (const std::bad_any_cast&) {
        ThrowCastError(value, Engine::TypeRegistry::NameOf<T>());
    }
}
