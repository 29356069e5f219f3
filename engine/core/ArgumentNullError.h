#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

// A required argument was missing (an empty function, a null handle). ParamName() names it.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(std::string paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
          paramName_(std::move(paramName)) {}

    const std::string& ParamName() const noexcept { return paramName_; }

private:
    std::string paramName_;
};

} // namespace Engine
