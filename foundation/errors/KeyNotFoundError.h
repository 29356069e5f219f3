#pragma once

#include <stdexcept>
#include <string>

// A key a map does not hold.
class KeyNotFoundError : public std::out_of_range {
public:
    explicit KeyNotFoundError(const std::string& key)
        : std::out_of_range("The given key '" + key + "' was not present in the dictionary.") {}
};
