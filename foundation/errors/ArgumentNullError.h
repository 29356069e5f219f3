#pragma once

#include "foundation/errors/ArgumentError.h"

#include <string>

// A required argument that was null (no object, no text).
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(const std::string& paramName)
        : ArgumentError("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};
