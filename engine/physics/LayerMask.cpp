/*
 * Translates between layer names, layer numbers and bit masks through a table of 32 names. The
 * first lookup that needs the table fills it with the engine's names and then the project's
 * settings; later lookups reuse it until ResetForTests drops it.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/settings/Resources.h"

#include <array>
#include <optional>

namespace Engine {
namespace {

constexpr std::size_t kLayers = 32;
// The engine's own layers; the asset may not rename them.
constexpr std::size_t kBuiltIn = 8;

std::optional<std::array<std::string, kLayers>>& Cache() {
    static std::optional<std::array<std::string, kLayers>> names;
    return names;
}

const std::array<std::string, kLayers>& Names() {
    auto& cache = Cache();
    if (cache) return *cache;
    // The table exists before the settings are read, so a missing or malformed resource is not
    // loaded and logged again at each lookup.
    cache.emplace();
    auto& names = *cache;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    const auto text = Resources::Load("PhysicsLayers");
    if (!text) return names;
    const auto root = JsonReader::Parse(*text);
    const JsonValue* layers = root ? root->Find("layers") : nullptr;
    if (!layers || layers->kind != JsonValue::Kind::Array) {
        Log::Error("The physics layer settings are not a list of layers; only the engine's layers are named.");
        return names;
    }
    // An entry's position is its layer number, so the first eight are skipped, not shifted: the
    // ninth names layer 8.
    for (std::size_t i = kBuiltIn; i < layers->items.size() && i < kLayers; ++i) {
        if (layers->items[i].kind == JsonValue::Kind::String) names[i] = layers->items[i].text;
    }
    return names;
}

} // namespace

std::int32_t LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (std::size_t i = 0; i < kLayers; ++i) {
        if (names[i] == name) return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::string LayerMask::LayerToName(std::int32_t layer) {
    if (layer < 0 || layer >= static_cast<std::int32_t>(kLayers)) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

std::int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const std::int32_t layer = NameToLayer(name);
        // Unknown names add nothing. Default and Water give 1 | 16 = 17; the unsigned shift also
        // allows layer 31.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<std::int32_t>(mask);
}

void LayerMask::ResetForTests() { Cache().reset(); }

} // namespace Engine
