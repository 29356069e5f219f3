/*
 * Turns hex text into bytes and back for the cipher tests, and holds the pass phrase they share.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CryptoTests {

// The pass phrase the cipher tests configure (a fixture value, 32 printable characters).
inline constexpr std::string_view kPassPhrase = "fixture-pass-phrase-0123456789ab";

inline std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> out;
    // Reads two digits a step, so "1be9" gives 0x1b and 0xe9; an odd last digit is dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

inline std::string ToHex(const std::uint8_t* bytes, std::size_t size) {
    // Lower case, because the results are compared as strings with lower-case literals.
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

} // namespace CryptoTests
