#include "platform/android/JavaClass.h"

#include "platform/android/JavaBridge.h"

#include <utility>

namespace Platform::Android {

JavaClass::JavaClass(std::string className) : className_(std::move(className)) {
    // Noted before the lookup, so a handle on an unknown class leaves its record even though the
    // constructor then throws.
    JavaBridge::Note({JavaBridge::Record::Kind::Class, className_, 0, {}, {}});
    JavaBridge::FindClass(className_);
}

JavaValue JavaClass::GetStaticValue(std::string_view field) const {
    JavaBridge::Note({JavaBridge::Record::Kind::StaticField, className_, 0, std::string(field), {}});
    const JavaClassStandIn& standIn = JavaBridge::FindClass(className_);
    const auto it = standIn.staticFields.find(field);
    if (it == standIn.staticFields.end()) {
        throw JavaException("java.lang.NoSuchFieldError: " + className_ + "." + std::string(field));
    }
    return it->second;
}

} // namespace Platform::Android
