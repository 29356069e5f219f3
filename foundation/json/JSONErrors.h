#pragma once

#include <stdexcept>
#include <string>

namespace Vorbex::Libs::JSON {

// Raised by the text parser; what() is the message callers log.
class JSONParseError : public std::runtime_error {
public:
    explicit JSONParseError(const std::string& message) : std::runtime_error(message) {}
};

// A backslash-u group that is cut off or not four hexadecimal digits.
class JSONFormatError : public JSONParseError {
public:
    explicit JSONFormatError(const std::string& message) : JSONParseError(message) {}
};

// An operation a model type chose not to provide.
class NotImplementedError : public std::logic_error {
public:
    explicit NotImplementedError(const std::string& message) : std::logic_error(message) {}
};

// A container changed while one of its live ranges was being walked.
class JSONEnumerationError : public std::logic_error {
public:
    explicit JSONEnumerationError(const std::string& message) : std::logic_error(message) {}
};

} // namespace Vorbex::Libs::JSON
