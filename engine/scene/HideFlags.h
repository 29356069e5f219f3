#pragma once

#include <cstdint>

namespace Engine {

// The engine's hide flags, with its bit values.
enum class HideFlags : std::uint32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,        // DontSaveInEditor | DontSaveInBuild | DontUnloadUnusedAsset
    HideAndDontSave = 61, // HideInHierarchy | DontSave | NotEditable
};

constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr HideFlags operator~(HideFlags a) { return static_cast<HideFlags>(~static_cast<std::uint32_t>(a)); }
constexpr HideFlags& operator|=(HideFlags& a, HideFlags b) { return a = a | b; }
constexpr HideFlags& operator&=(HideFlags& a, HideFlags b) { return a = a & b; }
// Whether every bit of `flag` is set in `flags`.
constexpr bool HasFlag(HideFlags flags, HideFlags flag) { return (flags & flag) == flag; }

} // namespace Engine
