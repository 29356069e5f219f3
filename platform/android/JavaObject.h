#pragma once

#include "platform/android/JavaException.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Android {

struct JavaValue;
class JavaStandIn;

// A handle on a Java object. Making one creates a new object of the named class through the stand-in registered
// under that name (see JavaBridge); copies of the handle share the object. Main thread only.
class JavaObject {
public:
    // A new object of className, built with these constructor arguments. Throws JavaException when no such class
    // is registered or it cannot be built with them.
    template <class... Args>
    explicit JavaObject(std::string className, Args&&... args);

    const std::string& ClassName() const;
    // Unique among the objects made in this run.
    std::uint64_t Id() const;

    // Calls the Java method and returns its result as T (without T, the result is dropped). Throws JavaException
    // when the result is of another type.
    template <class T = void, class... Args>
    T Call(std::string_view method, Args&&... args) const;
    // The same for a static method of the object's class.
    template <class T = void, class... Args>
    T CallStatic(std::string_view method, Args&&... args) const;
    // A static method with arguments gathered at run time; the result as it came.
    JavaValue CallStaticWithArguments(std::string_view method, std::vector<JavaValue> arguments) const;

    // The same Java object.
    bool operator==(const JavaObject& other) const { return instance_ == other.instance_; }

private:
    friend class JavaBridge;
    struct Instance;
    explicit JavaObject(std::shared_ptr<Instance> instance) : instance_(std::move(instance)) {}

    static std::shared_ptr<Instance> Make(std::string className, std::vector<JavaValue> arguments);
    // An object the engine made itself: neither looked up nor recorded.
    static JavaObject Adopt(std::string className, std::shared_ptr<JavaStandIn> standIn);
    JavaValue Invoke(std::string_view method, std::vector<JavaValue> arguments, bool isStatic) const;
    template <class T>
    T Result(std::string_view method, const JavaValue& result) const;

    std::shared_ptr<Instance> instance_;
};

// A value crossing the bridge: nothing (void or null), a Java primitive, a string, a long[] or an object.
struct JavaValue {
    using Variant = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                 std::vector<std::int64_t>, JavaObject>;
    Variant value;

    JavaValue() = default;
    JavaValue(bool v) : value(v) {}
    JavaValue(std::int32_t v) : value(v) {}
    JavaValue(std::int64_t v) : value(v) {}
    JavaValue(float v) : value(v) {}
    JavaValue(double v) : value(v) {}
    JavaValue(std::string v) : value(std::move(v)) {}
    JavaValue(const char* v) : value(std::string(v)) {}
    JavaValue(std::vector<std::int64_t> v) : value(std::move(v)) {}
    JavaValue(JavaObject v) : value(std::move(v)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
    template <class T>
    const T* Get() const { return std::get_if<T>(&value); }
    // The value as T; throws JavaException naming `what` when it holds another type.
    template <class T>
    T As(std::string_view what) const;

    bool operator==(const JavaValue& other) const { return value == other.value; }
};

// The Java type's name of what a value holds ("boolean", "java.lang.String", the object's class, "null").
std::string JavaTypeName(const JavaValue& value);

template <class T>
T JavaValue::As(std::string_view what) const {
    if (const T* held = Get<T>()) return *held;
    throw JavaException("java.lang.ClassCastException: " + std::string(what) + " returned " + JavaTypeName(*this));
}

template <class... Args>
JavaObject::JavaObject(std::string className, Args&&... args)
    : instance_(Make(std::move(className), std::vector<JavaValue>{JavaValue(std::forward<Args>(args))...})) {}

template <class T>
T JavaObject::Result(std::string_view method, const JavaValue& result) const {
    if constexpr (std::is_void_v<T>) {
        return;
    } else {
        return result.As<T>(ClassName() + "." + std::string(method));
    }
}

template <class T, class... Args>
T JavaObject::Call(std::string_view method, Args&&... args) const {
    return Result<T>(method, Invoke(method, std::vector<JavaValue>{JavaValue(std::forward<Args>(args))...}, false));
}

template <class T, class... Args>
T JavaObject::CallStatic(std::string_view method, Args&&... args) const {
    return Result<T>(method, Invoke(method, std::vector<JavaValue>{JavaValue(std::forward<Args>(args))...}, true));
}

} // namespace Platform::Android
