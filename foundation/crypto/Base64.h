#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Dovix::Tools::Encryption {

// Base64 with the standard alphabet and padding.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // White space is skipped; anything else outside the alphabet, or a wrong length or padding, throws
    // FormatError.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};

} // namespace Dovix::Tools::Encryption
