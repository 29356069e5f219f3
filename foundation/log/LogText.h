/*
 * Turns a logged value into text, with the form chosen at compile time from its type. Of starts
 * from an empty string, while Append extends the caller's, so a message can grow piece by piece.
 * Pointers are followed by calling Append again on what they point to.
 */
#pragma once

#include "foundation/json/JSONNumberFormat.h"
#include "foundation/log/LogSource.h"

#include <charconv>
#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {
// Declared only, so IsPointerLike can name it without the engine's header; code that logs such a
// handle needs the full type.
template <class T>
class Ref;
}

namespace Vorbex::Services::UI::Orlacon {

// The text form of a value written to the log: texts as they are, flags "True"/"False", numbers
// culture-independent (floats with 7 significant digits, doubles with 15), exceptions their message, objects their
// ToString(); nothing (a null pointer, handle or text) is the empty text.
class LogText {
public:
    template <class T>
    static std::string Of(const T& value) {
        std::string out;
        Append(out, value);
        return out;
    }

    // The first matching case wins, so order matters: bool and char must precede the integral
    // case, or true would print as 1 and 'a' as 97.
    template <class T>
    static void Append(std::string& out, const T& value) {
        using D = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<D, std::nullptr_t>) {
        } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            // Tested before the string_view case, because a string_view must not be built from a
            // null pointer.
            if (value) out += value;
        } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
            out += std::string_view(value);
        } else if constexpr (std::is_same_v<D, std::optional<std::string>>) {
            if (value) out += *value;
        } else if constexpr (std::is_same_v<D, bool>) {
            out += value ? "True" : "False";
        } else if constexpr (std::is_same_v<D, char>) {
            out += value;
        } else if constexpr (std::is_integral_v<D>) {
            out += std::to_string(value);
        } else if constexpr (std::is_same_v<D, float>) {
            // Kept apart from double: 0.1f widened and written with 15 digits would read
            // 0.100000001490116.
            AppendFloat(out, value);
        } else if constexpr (std::is_floating_point_v<D>) {
            Libs::JSON::JSONNumberFormat::Append(out, static_cast<double>(value));
        } else if constexpr (std::is_same_v<D, LogSource>) {
            // A number that names no source adds nothing here, unlike in LogSourceTag.
            out += LogSourceName(value);
        } else if constexpr (std::is_same_v<D, std::exception_ptr>) {
            AppendError(out, value);
        } else if constexpr (std::is_base_of_v<std::exception, D>) {
            out += value.what();
        } else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
            out += value.ToString();
        } else if constexpr (IsPointerLike<D>::value) {
            if (value) Append(out, *value);
        } else {
            // The condition depends on D, so it fails only when an unsupported type is really
            // used.
            static_assert(sizeof(D) == 0, "this type has no text form for the log: pass its text");
        }
    }

private:
    template <class T>
    struct IsPointerLike : std::is_pointer<T> {};
    template <class T>
    struct IsPointerLike<std::shared_ptr<T>> : std::true_type {};
    template <class T>
    struct IsPointerLike<std::unique_ptr<T>> : std::true_type {};
    template <class T>
    struct IsPointerLike<Engine::Ref<T>> : std::true_type {};

    static void AppendFloat(std::string& out, float value);
    static void AppendError(std::string& out, const std::exception_ptr& error);
};

} // namespace Vorbex::Services::UI::Orlacon
