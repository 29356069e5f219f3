#include "game/ringbook/RingbookManager.h"

#include "game/utils/AssetFields.h"
#include "game/utils/DesignerSprites.h"

#include <cstddef>

namespace Tirvane::Ringbook {

void RingbookManager::Awake() {
    const auto object = Utils::LoadAssetObject(kSpritesPath);
    if (!object) return;
    _gemSprites.clear();
    for (const auto& row : Utils::ReadTextRows(object, "_gemSprites")) _gemSprites.push_back({Utils::NamedSprites(row)});
    _ringSprites.clear();
    for (const auto& row : Utils::ReadTextRows(object, "_ringSprites")) _ringSprites.push_back({Utils::NamedSprites(row)});
}

std::shared_ptr<Engine::Sprite> RingbookManager::GetGemSprite(RockGenerator::GemType gem_type,
                                                              RockGenerator::RockMaterial rock_material) const {
    return _gemSprites.at(static_cast<std::size_t>(gem_type)).sprites.at(static_cast<std::size_t>(rock_material));
}

std::shared_ptr<Engine::Sprite> RingbookManager::GetRingSprite(std::int32_t ring_shape, std::int32_t ring_material) const {
    return _ringSprites.at(static_cast<std::size_t>(ring_shape)).sprites.at(static_cast<std::size_t>(ring_material));
}

} // namespace Tirvane::Ringbook
