#pragma once

#include <stdexcept>
#include <string>

// A member reached through a reference that names nothing. Raised in its place, so nothing is ever dereferenced.
class NullReferenceError : public std::runtime_error {
public:
    explicit NullReferenceError(const std::string& message = "Object reference not set to an instance of an object.")
        : std::runtime_error(message) {}
};
