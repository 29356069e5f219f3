#pragma once

#include <stdexcept>
#include <string>

namespace Dovix::Tools::Encryption {

// A cipher operation failed: bad padding, a cipher text of the wrong size, no key material.
class CryptographicError : public std::runtime_error {
public:
    explicit CryptographicError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Dovix::Tools::Encryption
