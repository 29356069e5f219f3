#pragma once

#include <stdexcept>
#include <string>

// An element asked for outside an array's bounds. Raised before the read, so nothing out of bounds is touched.
class IndexOutOfRangeError : public std::runtime_error {
public:
    explicit IndexOutOfRangeError(const std::string& message = "Index was outside the bounds of the array.")
        : std::runtime_error(message) {}
};
