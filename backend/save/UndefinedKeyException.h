#pragma once

#include <exception>
#include <string>

namespace Vorbex::Services::CustomUserData {

// A saved value was asked for that has never been saved (or was saved as null, or cannot be read).
class UndefinedKeyException : public std::exception {
public:
    explicit UndefinedKeyException(const std::string& key)
        : message_("YOU ARE TRYING TO ACCESS A KEY THAT DOESN'T EXIST THE SHAMEFUL KEY IS \u2192 " + key) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

} // namespace Vorbex::Services::CustomUserData
