/*
 * Turns a type-erased member value into display text and builds the error for a failed cast. Text
 * is found by testing the exact held type, plain values first, then an object handle, then
 * vectors; what none of these match is left to the registry. No text and empty text are different
 * answers, and callers rely on that to choose a fallback.
 */
#include "devtools/inspector/ValueCast.h"

#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"
#include "foundation/errors/InvalidCastError.h"
#include "foundation/log/LogText.h"

#include <cstdint>

using Vorbex::Services::UI::Orlacon::LogText;

namespace {

// The log's text of a value of one of these types; nothing when it is of none of them.
template <class T, class... Rest>
std::optional<std::string> TextOfOneOf(const std::any& value) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing, so the recursion
    // can move on to the next type.
    if (const T* typed = std::any_cast<T>(&value)) return LogText::Of(*typed);
    if constexpr (sizeof...(Rest) > 0) {
        return TextOfOneOf<Rest...>(value);
    } else {
        return std::nullopt;
    }
}

} // namespace

std::string ValueTypeName(const std::any& value) {
    if (!value.has_value()) return "null";
    const Engine::TypeInfo* type = Engine::TypeRegistry::Find(std::type_index(value.type()));
    return type ? type->FullName() : "an unregistered type";
}

std::optional<std::string> ValueText(const std::any& value) {
    if (!value.has_value()) return std::string();
    if (auto text = TextOfOneOf<std::string, std::int32_t, std::uint32_t, std::int64_t, float, double, bool>(value)) {
        return *text;
    }
    // Matches a handle held as exactly Ref<Object>; a null one must be caught before ToString() is
    // called through it.
    if (const auto* object = std::any_cast<Engine::Ref<Engine::Object>>(&value)) {
        return *object == nullptr ? std::string() : (*object)->ToString();
    }
    if (const auto* v = std::any_cast<Engine::Vector2>(&value)) {
        return "(" + LogText::Of(v->x) + ", " + LogText::Of(v->y) + ")";
    }
    if (const auto* v = std::any_cast<Engine::Vector3>(&value)) {
        return "(" + LogText::Of(v->x) + ", " + LogText::Of(v->y) + ", " + LogText::Of(v->z) + ")";
    }
    const Engine::TypeInfo* type = Engine::TypeRegistry::Find(std::type_index(value.type()));
    if (!type) return std::nullopt;
    if (type->IsEnum()) return std::to_string(type->EnumValue(value));
    return type->FullName();
}

void ThrowCastError(const std::any& value, std::string_view targetName) {
    throw InvalidCastError("Unable to cast a value of type \"" + ValueTypeName(value) + "\" to \"" +
                           std::string(targetName.empty() ? "an unregistered type" : targetName) + "\".");
}
