#include "game/ringbook/RingOrderManager.h"

#include "game/utils/AssetFields.h"
#include "game/utils/DesignerSprites.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace Tirvane::Ringbook {

namespace {

constexpr std::array<std::string_view, 13> kRockMaterialNames{"AMETHYST", "ROSE",   "ORANGE", "EMERALD", "SAPPHIRE",
                                                              "RUBY",     "DIAMOND", "VIP_01", "VIP_02",  "VIP_03",
                                                              "VIP_04",   "VIP_05", "VIP_06"};
constexpr std::array<std::string_view, 7> kGemTypeNames{"CUSHION", "EMERALD", "HEART", "MARQUISE",
                                                        "OVAL",    "PEAR",    "ROUND"};

// An enumeration's name, or its number for a value without one.
template <std::size_t N>
std::string NameOf(std::int32_t value, const std::array<std::string_view, N>& names) {
    const auto index = static_cast<std::uint32_t>(value);
    return index < N ? std::string(names[index]) : std::to_string(value);
}

template <class T>
const T& At(const std::vector<T>& table, std::int32_t index) {
    return table.at(static_cast<std::size_t>(index));
}

} // namespace

std::string RingOrderManager::AvailableRingInfo::ToString() const {
    return NameOf(static_cast<std::int32_t>(rockMaterial), kRockMaterialNames) + " " +
           NameOf(static_cast<std::int32_t>(gemType), kGemTypeNames) + " " + std::to_string(ringShape) + " " +
           std::to_string(ringMaterial);
}

void RingOrderManager::ShowOrderedJewel(const RingbookManager& book, const AvailableRingInfo& order,
                                        const std::vector<Engine::Ref<Engine::GameObject>>& jewel_type_holders,
                                        const std::vector<Engine::Ref<Engine::Image>>& rocks,
                                        const std::vector<Engine::Ref<Engine::Image>>& rings) {
    const bool ring = order.jewelType == RingGenerator::JewelType::RING;
    for (std::size_t i = 0; i < jewel_type_holders.size() && i < 2; ++i)
        if (jewel_type_holders[i]) jewel_type_holders[i]->SetActive((i == 0) == ring);
    for (const auto& image : rocks)
        if (image) image->SetSprite(book.GetGemSprite(order.gemType, order.rockMaterial));
    for (const auto& image : rings)
        if (image) image->SetSprite(book.GetRingSprite(order.ringShape, order.ringMaterial));
}

void RingOrderManager::Awake() {
    const auto object = Utils::LoadAssetObject(kTablesPath);
    if (!object) return;
    _toFindRockSprites = Utils::NamedSprites(Utils::ReadTexts(object, "_toFindRockSprites"));
    _toCutRockPatternSprites = Utils::NamedSprites(Utils::ReadTexts(object, "_toCutRockPatternSprites"));
    _gemShapesSprites = Utils::NamedSprites(Utils::ReadTexts(object, "_gemShapesSprites"));
    _gemShapeNames = Utils::ReadTexts(object, "_gemShapeNames");
    _ringColorSprites = Utils::NamedSprites(Utils::ReadTexts(object, "_ringColorSprites"));
    _ringColorNames = Utils::ReadTexts(object, "_ringColorNames");
    _ringShapeSprites = Utils::NamedSprites(Utils::ReadTexts(object, "_ringShapeSprites"));
    _ringShapeNames = Utils::ReadTexts(object, "_ringShapeNames");
    _ringSprites.clear();
    for (const auto& row : Utils::ReadTextRows(object, "_ringSprites")) _ringSprites.push_back({Utils::NamedSprites(row)});
}

void RingOrderManager::JustUnlockNecklace() { _justUnlockNecklace = true; }

std::shared_ptr<Engine::Sprite> RingOrderManager::GetGemShapeSprite(RockGenerator::GemType gem_type) const {
    return At(_gemShapesSprites, static_cast<std::int32_t>(gem_type));
}
std::string RingOrderManager::GetGemShapeName(RockGenerator::GemType gem_type) const {
    return At(_gemShapeNames, static_cast<std::int32_t>(gem_type));
}
std::shared_ptr<Engine::Sprite> RingOrderManager::GetRingShapeSprite(std::int32_t ring_shape) const {
    return At(_ringShapeSprites, ring_shape);
}
std::string RingOrderManager::GetRingShapeName(std::int32_t ring_shape) const { return At(_ringShapeNames, ring_shape); }
std::shared_ptr<Engine::Sprite> RingOrderManager::GetRingMaterialSprite(std::int32_t ring_material) const {
    return At(_ringColorSprites, ring_material);
}
std::string RingOrderManager::GetRingMaterialName(std::int32_t ring_material) const {
    return At(_ringColorNames, ring_material);
}
std::shared_ptr<Engine::Sprite> RingOrderManager::GetRawRockSprite(RockGenerator::RockMaterial rock_material) const {
    return At(_toFindRockSprites, static_cast<std::int32_t>(rock_material));
}
std::shared_ptr<Engine::Sprite> RingOrderManager::GetShapePatternSrite(RockGenerator::GemType gem_type) const {
    return At(_toCutRockPatternSprites, static_cast<std::int32_t>(gem_type));
}
std::shared_ptr<Engine::Sprite> RingOrderManager::GetRingShapeSprite(std::int32_t ring_shape,
                                                                     std::int32_t ring_material) const {
    return At(At(_ringSprites, ring_shape).sprites, ring_material);
}

} // namespace Tirvane::Ringbook
