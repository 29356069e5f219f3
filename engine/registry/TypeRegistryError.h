#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A mistake in the composition root's type registrations: a name or C++ type added twice, a base added before
// it was registered.
class TypeRegistryError : public std::logic_error {
public:
    explicit TypeRegistryError(const std::string& message) : std::logic_error(message) {}
};

} // namespace Engine
