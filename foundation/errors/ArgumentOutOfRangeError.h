/*
 * Reports a bad index or count, catchable as ArgumentError or std::invalid_argument, not as
 * std::out_of_range.
 */
#pragma once

#include "foundation/errors/ArgumentError.h"

#include <string>

// An index or count outside what the collection holds.
class ArgumentOutOfRangeError : public ArgumentError {
public:
    // The name comes first, the reverse of ArgumentError; swapped strings still compile.
    explicit ArgumentOutOfRangeError(const std::string& paramName,
                                     const std::string& message = "Index was out of range. Must be non-negative and "
                                                                  "less than the size of the collection.")
        : ArgumentError(message + " (Parameter '" + paramName + "')", paramName) {}
};
