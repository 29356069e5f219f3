#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// The 32 object layers and masks of them. Layers 0 to 7 are the engine's ("Default", "TransparentFX",
// "Ignore Raycast", "Water", "UI" at 0, 1, 2, 4, 5); the game names the others in the settings asset
// Resources "PhysicsLayers": {"layers": ["Default", ..]}, a name per layer number (empty for none), read once.
class LayerMask {
public:
    LayerMask() = default;
    LayerMask(std::int32_t value) : value_(value) {}
    std::int32_t Value() const { return value_; }
    operator std::int32_t() const { return value_; }

    // The layer of that name; -1 when none.
    static std::int32_t NameToLayer(std::string_view name);
    // The name of a layer; empty when it has none or is out of range.
    static std::string LayerToName(std::int32_t layer);
    // The mask of the named layers; unknown names add nothing.
    static std::int32_t GetMask(std::initializer_list<std::string_view> names);

    static void ResetForTests();

private:
    std::int32_t value_ = 0;
};

} // namespace Engine
