#pragma once

#include "platform/android/JavaObject.h"

#include <string>
#include <string_view>

namespace Platform::Android {

// A handle on a Java class, for its static fields. Throws JavaException when no such class is registered.
class JavaClass {
public:
    explicit JavaClass(std::string className);

    const std::string& ClassName() const { return className_; }

    // The static field as T. Throws JavaException for a field the class lacks or one of another type.
    template <class T>
    T GetStatic(std::string_view field) const {
        return GetStaticValue(field).As<T>(className_ + "." + std::string(field));
    }
    JavaValue GetStaticValue(std::string_view field) const;

private:
    std::string className_;
};

} // namespace Platform::Android
