#pragma once

#include <string>
#include <utility>

namespace Vorbex::Tools::Class {

// A value under a text key.
template <class T>
struct CustomField {
    CustomField(std::string key, T value) : Key(std::move(key)), Value(std::move(value)) {}

    std::string Key;
    T Value;
};

} // namespace Vorbex::Tools::Class
