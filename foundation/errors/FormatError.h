#pragma once

#include <stdexcept>
#include <string>

// A text that does not read as the value asked for.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message = "Input string was not in a correct format.")
        : std::runtime_error(message) {}
};
