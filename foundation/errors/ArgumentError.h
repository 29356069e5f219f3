#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// An argument the operation cannot work with. ParamName is empty when the thrower named none.
class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}

    const std::string& ParamName() const noexcept { return paramName_; }

private:
    std::string paramName_;
};
