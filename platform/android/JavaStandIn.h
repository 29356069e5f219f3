#pragma once

#include "platform/android/JavaObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Android {

// One Java object of a stand-in class: answers the methods called on it.
class JavaStandIn {
public:
    virtual ~JavaStandIn() = default;
    // Throws JavaException for a method it lacks or arguments it does not take, as Java would.
    virtual JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) = 0;
    // A static method of the object's class; by default the class has none.
    virtual JavaValue CallStatic(const std::string& method, const std::vector<JavaValue>& arguments);
};

// A stand-in class: how its objects are built (none: it has no public constructor) and its static fields.
struct JavaClassStandIn {
    using Constructor = std::function<std::shared_ptr<JavaStandIn>(const std::vector<JavaValue>& arguments)>;
    Constructor construct;
    std::map<std::string, JavaValue, std::less<>> staticFields;
};

} // namespace Platform::Android
