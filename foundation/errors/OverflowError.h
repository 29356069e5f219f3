#pragma once

#include <stdexcept>
#include <string>

// A number outside the range of the type asked for.
class OverflowError : public std::overflow_error {
public:
    explicit OverflowError(const std::string& message = "Value was either too large or too small for the target type.")
        : std::overflow_error(message) {}
};
