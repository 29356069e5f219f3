#pragma once

#include "foundation/errors/InvalidCastError.h"
#include "foundation/errors/OverflowError.h"
#include "foundation/events/ICloneable.h"

#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <variant>

namespace Vorbex::Services::DevTools::Event {

namespace Detail {
template <class T>
struct SharedPointee {
    static constexpr bool value = false;
};
template <class T>
struct SharedPointee<std::shared_ptr<T>> {
    static constexpr bool value = true;
    using type = T;
};

// Conversions shared by every listener type (EventValue.cpp).
double RoundHalfToEven(double value);
// A text holding an integer: optional white space, an optional sign, digits. FormatError otherwise.
void ParseIntegerText(std::string_view text, bool& negative, std::uint64_t& magnitude);
double ParseNumberText(std::string_view text);
bool ParseFlagText(std::string_view text);
std::string NumberText(double value);
[[noreturn]] void ThrowOverflow();
[[noreturn]] void ThrowInvalidCast(const char* from);

// Where a U sits inside polymorphic objects of a (most derived type, static type) pair, or none when the static
// type does not convert to U. The layout of a most derived type is fixed, so the offset holds for every object of
// the pair.
template <class U>
class BaseOffsets {
public:
    template <class Probe>
    static std::optional<std::ptrdiff_t> Find(const std::type_info& dynamicType, const std::type_info& staticType,
                                              Probe&& probe) {
        const Key key{std::type_index(dynamicType), std::type_index(staticType)};
        {
            std::lock_guard lock(Mutex());
            const auto found = Table().find(key);
            if (found != Table().end()) return found->second;
        }
        const std::optional<std::ptrdiff_t> offset = probe();
        std::lock_guard lock(Mutex());
        Table().emplace(key, offset);
        return offset;
    }

private:
    using Key = std::pair<std::type_index, std::type_index>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept {
            return key.first.hash_code() * 31u ^ key.second.hash_code();
        }
    };
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::unordered_map<Key, std::optional<std::ptrdiff_t>, KeyHash>& Table() {
        static std::unordered_map<Key, std::optional<std::ptrdiff_t>, KeyHash> table;
        return table;
    }
};
} // namespace Detail

// A value carried by the event bus to a listener of any type. It holds one of: nothing, a flag, a 64-bit integer,
// a double, a text, a shared object, or any other copyable value. To<T>() converts it to the listener's type:
//
//   listener T          nothing  flag     integer   double    text         object          other value
//   integer             0        0/1      checked   rounded   parsed       0               exact T, else 0
//   floating point      0        0/1      as is     as is     parsed       0               exact T, else 0
//   bool                false    as is    != 0      != 0      True/False   false           exact T, else false
//   std::string         ""       True/..  digits    15 digits as is        ""              ""
//   optional<string>    none     True/..  digits    15 digits as is        none            none
//   shared_ptr<U>       null     cast error (a number, flag or text never is a U)  a U or null  null
//   other T             T{}      cast error                                        T{}    exact T, else T{}
//
// "checked" and "rounded" (half to even) raise OverflowError outside T's range; "parsed" raises FormatError for a
// text that does not read (and OverflowError for one out of range); "cast error" is InvalidCastError.
class EventValue {
public:
    // A shared object, remembered with what is needed to hand it to a listener of another class type.
    struct Object {
        std::shared_ptr<void> pointer;            // at the object's static type
        const std::type_info* staticType = nullptr;
        const std::type_info* dynamicType = nullptr;
        void* mostDerived = nullptr;
        ICloneable* cloneable = nullptr;
        void (*throwPointer)(void*) = nullptr; // throws the pointer as a static-type pointer
        bool polymorphic = false;

        template <class U>
        std::shared_ptr<U> As() const;
    };

    enum class Kind { None, Flag, Integer, Double, Text, Object, Any };

    EventValue() = default;
    EventValue(std::nullptr_t) {}
    template <class V>
        requires(!std::same_as<std::remove_cvref_t<V>, EventValue>)
    EventValue(V&& value) {
        Assign(std::forward<V>(value));
    }

    Kind GetKind() const { return static_cast<Kind>(storage_.index()); }

    // The value as one handler receives it: a cloneable object is cloned, so each handler gets its own.
    EventValue PreparedForHandler() const;

    template <class T>
    T To() const;

private:
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, Object, std::any>;

    template <class D>
    static void ThrowAs(void* pointer) {
        throw static_cast<D*>(pointer);
    }

    template <class D>
    static Object MakeObject(std::shared_ptr<D> pointer) {
        using Plain = std::remove_cv_t<D>;
        Object object;
        Plain* raw = const_cast<Plain*>(pointer.get());
        object.pointer = std::shared_ptr<void>(pointer, raw);
        object.staticType = &typeid(Plain);
        object.throwPointer = &ThrowAs<Plain>;
        if constexpr (std::is_polymorphic_v<Plain>) {
            object.polymorphic = true;
            object.dynamicType = &typeid(*raw);
            object.mostDerived = dynamic_cast<void*>(raw);
            object.cloneable = dynamic_cast<ICloneable*>(raw);
        } else {
            object.dynamicType = object.staticType;
            object.mostDerived = raw;
        }
        return object;
    }

    template <class V>
    void Assign(V&& value) {
        using D = std::remove_cvref_t<V>;
        if constexpr (std::is_same_v<D, bool>) {
            storage_ = static_cast<bool>(value);
        } else if constexpr (std::is_integral_v<D>) {
            constexpr auto int64Max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            if (std::is_signed_v<D> || sizeof(D) < sizeof(std::int64_t) ||
                static_cast<std::uint64_t>(value) <= int64Max) {
                storage_ = static_cast<std::int64_t>(value);
            } else {
                storage_ = std::any(static_cast<D>(value));
            }
        } else if constexpr (std::is_floating_point_v<D>) {
            storage_ = static_cast<double>(value);
        } else if constexpr (std::is_same_v<D, std::optional<std::string>>) {
            if (value) storage_ = *std::forward<V>(value);
        } else if constexpr (std::is_pointer_v<D> && std::is_convertible_v<D, const char*>) {
            if (value) storage_ = std::string(value);
        } else if constexpr (std::is_convertible_v<V, std::string_view>) {
            storage_ = std::string(std::string_view(value));
        } else if constexpr (Detail::SharedPointee<D>::value) {
            if (value) storage_ = MakeObject(std::forward<V>(value));
        } else {
            storage_ = std::any(std::forward<V>(value));
        }
    }

    // The any alternative's exact value of type T, if it holds one.
    template <class T>
    const T* ExactAny() const {
        const auto* any = std::get_if<std::any>(&storage_);
        return any ? std::any_cast<T>(any) : nullptr;
    }

    template <class Int>
    static bool InRange(std::int64_t value) {
        if constexpr (std::is_signed_v<Int>) {
            return value >= static_cast<std::int64_t>(std::numeric_limits<Int>::min()) &&
                   value <= static_cast<std::int64_t>(std::numeric_limits<Int>::max());
        } else {
            return value >= 0 && static_cast<std::uint64_t>(value) <= std::numeric_limits<Int>::max();
        }
    }

    template <class Int>
    static Int CheckedInteger(bool negative, std::uint64_t magnitude) {
        if (!negative) {
            if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) Detail::ThrowOverflow();
            return static_cast<Int>(magnitude);
        }
        if (magnitude == 0) return 0;
        if constexpr (std::is_unsigned_v<Int>) {
            Detail::ThrowOverflow();
        } else {
            // |min| is max + 1.
            if (magnitude - 1 > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) Detail::ThrowOverflow();
            return static_cast<Int>(-static_cast<Int>(magnitude - 1) - 1);
        }
    }

    template <class Int>
    Int ToInteger() const {
        switch (GetKind()) {
        case Kind::Flag: return std::get<bool>(storage_) ? 1 : 0;
        case Kind::Integer: {
            const std::int64_t value = std::get<std::int64_t>(storage_);
            if (!InRange<Int>(value)) Detail::ThrowOverflow();
            return static_cast<Int>(value);
        }
        case Kind::Double: {
            const double rounded = Detail::RoundHalfToEven(std::get<double>(storage_));
            // Both bounds are powers of two (or zero), so the comparisons are exact; NaN fails both.
            constexpr double upper = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
            constexpr double lower = static_cast<double>(std::numeric_limits<Int>::min());
            if (!(rounded >= lower && rounded < upper)) Detail::ThrowOverflow();
            return static_cast<Int>(rounded);
        }
        case Kind::Text: {
            bool negative = false;
            std::uint64_t magnitude = 0;
            Detail::ParseIntegerText(std::get<std::string>(storage_), negative, magnitude);
            return CheckedInteger<Int>(negative, magnitude);
        }
        case Kind::Any:
            if (const Int* exact = ExactAny<Int>()) return *exact;
            return 0;
        default: return 0;
        }
    }

    Storage storage_;
};

template <class U>
std::shared_ptr<U> EventValue::Object::As() const {
    using Plain = std::remove_cv_t<U>;
    if (typeid(Plain) == *staticType) return std::shared_ptr<U>(pointer, static_cast<Plain*>(pointer.get()));
    if (typeid(Plain) == *dynamicType) return std::shared_ptr<U>(pointer, static_cast<Plain*>(mostDerived));
    if constexpr (std::is_polymorphic_v<Plain>) {
        // A cloneable object gives a polymorphic view, so the answer is dynamic_cast's.
        if (cloneable) return std::shared_ptr<U>(pointer, dynamic_cast<Plain*>(cloneable));
    }
    // Otherwise the static type and U meet only at run time: exception matching is the portable test of a
    // derived-to-base conversion between them. For a polymorphic object its answer (and the pointer adjustment)
    // depends only on the types, so it is worked out once per pair of most derived type and U.
    const auto probe = [this] {
        try {
            throwPointer(pointer.get());
        } catch (Plain* base) {
            return std::optional<std::ptrdiff_t>(reinterpret_cast<char*>(base) - static_cast<char*>(pointer.get()));
        } catch (...) {
        }
        return std::optional<std::ptrdiff_t>();
    };
    const std::optional<std::ptrdiff_t> offset =
        polymorphic ? Detail::BaseOffsets<Plain>::Find(*dynamicType, *staticType, probe) : probe();
    if (!offset) return nullptr;
    return std::shared_ptr<U>(pointer, reinterpret_cast<Plain*>(static_cast<char*>(pointer.get()) + *offset));
}

template <class T>
T EventValue::To() const {
    if constexpr (std::is_same_v<T, EventValue>) {
        return *this;
    } else if constexpr (std::is_same_v<T, bool>) {
        switch (GetKind()) {
        case Kind::Flag: return std::get<bool>(storage_);
        case Kind::Integer: return std::get<std::int64_t>(storage_) != 0;
        case Kind::Double: return std::get<double>(storage_) != 0.0;
        case Kind::Text: return Detail::ParseFlagText(std::get<std::string>(storage_));
        case Kind::Any:
            if (const bool* exact = ExactAny<bool>()) return *exact;
            return false;
        default: return false;
        }
    } else if constexpr (std::is_integral_v<T>) {
        return ToInteger<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        switch (GetKind()) {
        case Kind::Flag: return std::get<bool>(storage_) ? T(1) : T(0);
        case Kind::Integer: return static_cast<T>(std::get<std::int64_t>(storage_));
        case Kind::Double: return static_cast<T>(std::get<double>(storage_));
        case Kind::Text: return static_cast<T>(Detail::ParseNumberText(std::get<std::string>(storage_)));
        case Kind::Any:
            if (const T* exact = ExactAny<T>()) return *exact;
            return T(0);
        default: return T(0);
        }
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) {
        switch (GetKind()) {
        case Kind::Flag: return std::string(std::get<bool>(storage_) ? "True" : "False");
        case Kind::Integer: return std::to_string(std::get<std::int64_t>(storage_));
        case Kind::Double: return Detail::NumberText(std::get<double>(storage_));
        case Kind::Text: return std::get<std::string>(storage_);
        case Kind::Any:
            if (const T* exact = ExactAny<T>()) return *exact;
            return T{};
        default: return T{};
        }
    } else if constexpr (Detail::SharedPointee<T>::value) {
        using U = typename Detail::SharedPointee<T>::type;
        switch (GetKind()) {
        case Kind::Object: return std::get<Object>(storage_).template As<U>();
        case Kind::Flag: Detail::ThrowInvalidCast("a flag");
        case Kind::Integer: Detail::ThrowInvalidCast("an integer");
        case Kind::Double: Detail::ThrowInvalidCast("a number");
        case Kind::Text: Detail::ThrowInvalidCast("a text");
        default: return nullptr;
        }
    } else {
        static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                      "a listener type must be default-constructible and copyable");
        switch (GetKind()) {
        case Kind::Any:
            if (const T* exact = ExactAny<T>()) return *exact;
            return T{};
        case Kind::Flag: Detail::ThrowInvalidCast("a flag");
        case Kind::Integer: Detail::ThrowInvalidCast("an integer");
        case Kind::Double: Detail::ThrowInvalidCast("a number");
        case Kind::Text: Detail::ThrowInvalidCast("a text");
        default: return T{};
        }
    }
}

} // namespace Vorbex::Services::DevTools::Event
