#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// Misuse of a promise: settling it twice, reading the value of one that is not resolved, adopting itself.
class PromiseError : public std::logic_error {
public:
    explicit PromiseError(const std::string& message) : std::logic_error(message) {}
};

} // namespace Engine
