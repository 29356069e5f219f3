#pragma once

#include "engine/math/Random.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Vorbex::Tools::Extensions {

// C++ cannot list an enumeration's values, so each enumeration used with EnumUtils lists them once, next to its
// declaration, in any order:
//
//   template <> struct Vorbex::Tools::Extensions::EnumValues<ENVIRONMENT> {
//       static constexpr std::array values{ENVIRONMENT::DEV, ENVIRONMENT::PRODUCTION};
//   };
template <class T>
struct EnumValues;

template <class T>
concept ListedEnum = std::is_enum_v<T> && requires { EnumValues<T>::values; };

class EnumUtils {
public:
    // Ascending by value.
    template <ListedEnum T>
    static std::vector<T> GetValues() {
        std::vector<T> values(std::begin(EnumValues<T>::values), std::end(EnumValues<T>::values));
        std::stable_sort(values.begin(), values.end(), [](T a, T b) { return Underlying(a) < Underlying(b); });
        return values;
    }
    // `t` only fixes T.
    template <ListedEnum T>
    static std::vector<T> GetEnumValues(T /*t*/) {
        return GetValues<T>();
    }
    template <ListedEnum T>
    static std::vector<T> GetValuesAsList() {
        return GetValues<T>();
    }

    // An engine draw over the number of values.
    template <ListedEnum T>
    static T RandomElement() {
        const auto values = GetValues<T>();
        const std::int32_t index = Engine::Random::Range(0, static_cast<std::int32_t>(values.size()));
        if (values.empty()) throw ArgumentOutOfRangeError("index");
        return values[static_cast<std::size_t>(index)];
    }

    // The remainder keeps the sign of the index, so a negative index is out of range.
    template <ListedEnum T>
    static T LoopElement(std::int32_t index) {
        const auto values = GetValues<T>();
        if (values.empty()) throw ArgumentOutOfRangeError("index");
        const std::int32_t i = index % static_cast<std::int32_t>(values.size());
        if (i < 0) throw ArgumentOutOfRangeError("index");
        return values[static_cast<std::size_t>(i)];
    }

    // Every bit of `flag` is set in `me`; a zero flag gives true.
    template <class T>
        requires std::is_enum_v<T>
    static bool HasFlag(T me, T flag) {
        using U = std::make_unsigned_t<std::underlying_type_t<T>>;
        return (static_cast<U>(flag) & static_cast<U>(~static_cast<U>(me))) == 0;
    }

private:
    template <class T>
    static std::underlying_type_t<T> Underlying(T value) {
        return static_cast<std::underlying_type_t<T>>(value);
    }
};

} // namespace Vorbex::Tools::Extensions
