#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/texture/Sprite.h"
#include "game/crafting/RingGenerator.h"
#include "game/crafting/RockGenerator.h"
#include "game/ringbook/RingbookManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tirvane::Ringbook {

// Decides and shows the customer's order; here the order record, the picture and name tables of the choices and
// the necklace preference.
class RingOrderManager : public Engine::Behaviour {
public:
    // One order.
    class AvailableRingInfo {
    public:
        // Never set by the game.
        std::shared_ptr<Engine::Sprite> customerSprite;
        // The ring-book page the order comes from; empty for an invented order.
        std::string pageName;
        RockGenerator::RockMaterial rockMaterial = RockGenerator::RockMaterial::AMETHYST;
        RockGenerator::GemType gemType = RockGenerator::GemType::CUSHION;
        std::int32_t ringShape = -1;
        std::int32_t ringMaterial = 0;
        RingGenerator::JewelType jewelType = RingGenerator::JewelType::RING;

        // "RUBY OVAL 2 1": material, cut, shape, metal.
        std::string ToString() const;
    };

    // Names by number: {"_toFindRockSprites", "_toCutRockPatternSprites", "_gemShapesSprites", "_gemShapeNames",
    // "_ringColorSprites", "_ringColorNames", "_ringShapeSprites", "_ringShapeNames"} lists, and "_ringSprites"
    // with a list of metal pictures per shape.
    static constexpr std::string_view kTablesPath = "Ringbook/RingOrderTables";

    // By rock material.
    std::vector<std::shared_ptr<Engine::Sprite>> _toFindRockSprites;
    // By gem cut.
    std::vector<std::shared_ptr<Engine::Sprite>> _toCutRockPatternSprites;
    std::vector<std::shared_ptr<Engine::Sprite>> _gemShapesSprites;
    std::vector<std::string> _gemShapeNames;
    // By metal.
    std::vector<std::shared_ptr<Engine::Sprite>> _ringColorSprites;
    std::vector<std::string> _ringColorNames;
    // By shape.
    std::vector<std::shared_ptr<Engine::Sprite>> _ringShapeSprites;
    std::vector<std::string> _ringShapeNames;
    std::vector<RingbookManager::RingSprite> _ringSprites;
    // The first necklace shape has just been unlocked.
    bool _justUnlockNecklace = false;

    // The ordered jewel in a panel: the type part ([0] ring, [1] necklace) and the book's pictures of the gem and
    // of the jewel on every image given. The order panel and the customer's bubble show it alike.
    static void ShowOrderedJewel(const RingbookManager& book, const AvailableRingInfo& order,
                                 const std::vector<Engine::Ref<Engine::GameObject>>& jewel_type_holders,
                                 const std::vector<Engine::Ref<Engine::Image>>& rocks,
                                 const std::vector<Engine::Ref<Engine::Image>>& rings);

    // The tables from the asset at kTablesPath, when there is one.
    void Awake() override;

    void JustUnlockNecklace();

    std::shared_ptr<Engine::Sprite> GetGemShapeSprite(RockGenerator::GemType gem_type) const;
    std::string GetGemShapeName(RockGenerator::GemType gem_type) const;
    std::shared_ptr<Engine::Sprite> GetRingShapeSprite(std::int32_t ring_shape) const;
    std::string GetRingShapeName(std::int32_t ring_shape) const;
    std::shared_ptr<Engine::Sprite> GetRingMaterialSprite(std::int32_t ring_material) const;
    std::string GetRingMaterialName(std::int32_t ring_material) const;
    std::shared_ptr<Engine::Sprite> GetRawRockSprite(RockGenerator::RockMaterial rock_material) const;
    std::shared_ptr<Engine::Sprite> GetShapePatternSrite(RockGenerator::GemType gem_type) const;
    // The shape's picture in that metal.
    std::shared_ptr<Engine::Sprite> GetRingShapeSprite(std::int32_t ring_shape, std::int32_t ring_material) const;
};

} // namespace Tirvane::Ringbook
