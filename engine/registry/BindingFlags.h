#pragma once

#include <cstdint>

namespace Engine {

// Which members a lookup selects: at least one of Public/NonPublic and one of Instance/Static must be given for
// anything to match. Without DeclaredOnly the public members of the base classes are selected too; a base class's
// non-public members only ever through that base class itself.
enum class BindingFlags : std::uint8_t {
    None = 0,
    Instance = 1 << 0,
    Static = 1 << 1,
    Public = 1 << 2,
    NonPublic = 1 << 3,
    DeclaredOnly = 1 << 4,
};

constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr BindingFlags operator&(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) { return (flags & flag) == flag; }

} // namespace Engine
