#pragma once

#include <stdexcept>
#include <string>

// A value that cannot become the type asked for.
class InvalidCastError : public std::runtime_error {
public:
    explicit InvalidCastError(const std::string& message) : std::runtime_error(message) {}
};
