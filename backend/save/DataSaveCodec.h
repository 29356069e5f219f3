#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Vorbex::Services::CustomUserData {

// A saved text that does not read as the type asked for.
class DataSaveFormatError : public std::runtime_error {
public:
    explicit DataSaveFormatError(const std::string& message) : std::runtime_error(message) {}
};

// One public member of a plain record, by its JSON name.
template <class Record, class Member>
struct DataSaveField {
    std::string_view name;
    Member Record::*member;
};

// A plain record is saved as a JSON object of the members it lists, in that order:
//   struct Ring { std::string gem; int32_t size = 0;
//       static constexpr auto DataSaveFields() {
//           return std::make_tuple(DataSaveField<Ring, std::string>{"gem", &Ring::gem},
//                                  DataSaveField<Ring, int32_t>{"size", &Ring::size}); } };
// Reading starts from a default record: a member missing from the text (or null there) keeps its default, and
// names the record does not list are skipped.
template <class T>
concept DataSaveRecord = std::default_initializable<T> && requires { T::DataSaveFields(); };

// Cursor over a saved text, strict JSON.
class DataSaveReader {
public:
    explicit DataSaveReader(std::string_view text) : text_(text) {}

    void SkipSpace();
    bool AtEnd();
    // The next character after white space, or '\0' at the end.
    char Peek();
    void Expect(char c);
    // Consumes c when it comes next.
    bool Accept(char c);
    // Consumes the literal null when it comes next.
    bool AcceptNull();
    bool ReadBool();
    // The text of a JSON number (sign, digits, fraction, exponent).
    std::string_view ReadNumberToken();
    std::string ReadString();
    // Any JSON value, unread.
    void SkipValue();

    [[noreturn]] void Fail(std::string_view what) const;

private:
    void SkipValue(int depth);

    std::string_view text_;
    std::size_t position_ = 0;
};

// The JSON text of a saved value and back: flags true/false, integers in decimal, floats in the shortest form
// that reads back to the same value, texts as JSON strings, lists as arrays, records as objects, and an empty
// optional as null.
class DataSaveCodec {
public:
    template <class T>
    static std::string ToText(const T& value) {
        std::string out;
        Write(out, value);
        return out;
    }

    template <class T>
    static T FromText(std::string_view text) {
        DataSaveReader reader(text);
        T value = Read<T>(reader);
        if (!reader.AtEnd()) reader.Fail("text after the value");
        return value;
    }

    template <class T>
    static void Write(std::string& out, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            out += value ? "true" : "false";
        } else if constexpr (std::is_enum_v<T>) {
            Write(out, static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_integral_v<T>) {
            static_assert(!std::is_same_v<T, char>, "save a char as a text or an integer");
            char buffer[24];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            out.append(buffer, result.ptr);
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            WriteFloating(out, value);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            WriteString(out, std::string_view(value));
        } else if constexpr (IsOptional<T>::value) {
            if (value) Write(out, *value);
            else out += "null";
        } else if constexpr (IsVector<T>::value) {
            out += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first) out += ',';
                first = false;
                Write(out, static_cast<const typename T::value_type&>(element));
            }
            out += ']';
        } else if constexpr (DataSaveRecord<T>) {
            out += '{';
            bool first = true;
            std::apply([&](const auto&... fields) { ((WriteField(out, first, fields.name, value.*(fields.member))), ...); },
                       T::DataSaveFields());
            out += '}';
        } else {
            static_assert(sizeof(T) == 0, "no saved-data codec for this type");
        }
    }

    template <class T>
    static T Read(DataSaveReader& in) {
        if constexpr (std::is_same_v<T, bool>) {
            return in.ReadBool();
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(Read<std::underlying_type_t<T>>(in));
        } else if constexpr (std::is_integral_v<T>) {
            return ReadInteger<T>(in);
        } else if constexpr (std::is_same_v<T, float>) {
            return ReadFloat(in);
        } else if constexpr (std::is_same_v<T, double>) {
            return ReadDouble(in);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return in.ReadString();
        } else if constexpr (IsOptional<T>::value) {
            if (in.AcceptNull()) return T();
            return T(Read<typename T::value_type>(in));
        } else if constexpr (IsVector<T>::value) {
            T list;
            in.Expect('[');
            if (in.Accept(']')) return list;
            do list.push_back(Read<typename T::value_type>(in));
            while (in.Accept(','));
            in.Expect(']');
            return list;
        } else if constexpr (DataSaveRecord<T>) {
            T record{};
            in.Expect('{');
            if (in.Accept('}')) return record;
            do {
                const std::string name = in.ReadString();
                in.Expect(':');
                if (in.AcceptNull()) continue;
                bool known = false;
                std::apply([&](const auto&... fields) { ((known = known || ReadField(in, name, fields.name, record.*(fields.member))), ...); },
                           T::DataSaveFields());
                if (!known) in.SkipValue();
            } while (in.Accept(','));
            in.Expect('}');
            return record;
        } else {
            static_assert(sizeof(T) == 0, "no saved-data codec for this type");
        }
    }

private:
    template <class T> struct IsOptional : std::false_type {};
    template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T> struct IsVector : std::false_type {};
    template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

    static void WriteString(std::string& out, std::string_view text);
    static void WriteFloating(std::string& out, double value);
    static void WriteFloating(std::string& out, float value);
    // A JSON number that is a whole number, or none.
    static std::optional<double> ReadWholeNumber(std::string_view token);
    static double ReadDouble(DataSaveReader& in);
    static float ReadFloat(DataSaveReader& in);

    template <class M>
    static void WriteField(std::string& out, bool& first, std::string_view name, const M& member) {
        if (!first) out += ',';
        first = false;
        WriteString(out, name);
        out += ':';
        Write(out, member);
    }
    template <class M>
    static bool ReadField(DataSaveReader& in, const std::string& name, std::string_view fieldName, M& member) {
        if (name != fieldName) return false;
        member = Read<M>(in);
        return true;
    }

    template <class T>
    static T ReadInteger(DataSaveReader& in) {
        const std::string_view token = in.ReadNumberToken();
        T value{};
        const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
        if (result.ec == std::errc() && result.ptr == token.data() + token.size()) return value;
        // 5.0 or 1e3 are whole numbers too. Both bounds are exact in a double.
        constexpr double lower = static_cast<double>(std::numeric_limits<T>::min());
        constexpr double upper = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
        if (const auto whole = ReadWholeNumber(token); whole && *whole >= lower && *whole < upper)
            return static_cast<T>(*whole);
        in.Fail("an integer out of range or not whole");
    }

};

} // namespace Vorbex::Services::CustomUserData
