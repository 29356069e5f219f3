#pragma once

#include <stdexcept>

namespace Platform::Android {

// What the Java side throws back across the bridge: a class or method that does not exist, a result of another
// type, or an exception of the plug-in itself. The message is the Java exception's text.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Platform::Android
