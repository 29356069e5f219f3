#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/texture/Sprite.h"
#include "game/crafting/RingGenerator.h"
#include "game/crafting/RockGenerator.h"
#include "game/ringbook/IJewelTypeSelector.h"
#include "game/ringbook/RingbookManager.h"
#include "game/upgrades/PhaseUpgradeManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tirvane::Ringbook {

// Decides the customer's order, preferring ring-book entries the player has not unlocked yet and can already make,
// shows it on the crafting screen and answers the per-station match checks. Orders are rebuilt at every turn from
// the book's saved masks and the unlocks; nothing of them is saved.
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

    // Phases of the marks.
    static constexpr std::int32_t kPhaseCount = 5;

    Engine::Ref<RingbookManager> _ringbookManager;
    // Unlock lists indexed by gem cut, by shape and by metal.
    Engine::Ref<Upgrades::PhaseUpgradeManager> _cuttingPhaseUpgradeManager;
    Engine::Ref<Upgrades::PhaseUpgradeManager> _moldingShapePhaseUpgradeManager;
    Engine::Ref<Upgrades::PhaseUpgradeManager> _moldingColorPhaseUpgradeManager;
    // The moulding station; told the ordered jewel type through IJewelTypeSelector.
    Engine::Ref<Engine::Behaviour> _moldingManager;
    Engine::Ref<Engine::Animator> _mainAnimator;
    // [0] ring order, [1] necklace order.
    std::vector<Engine::Ref<Engine::GameObject>> _jewelTypeHolders;
    std::vector<Engine::Ref<Engine::Image>> _finalRingRocks;
    std::vector<Engine::Ref<Engine::Image>> _finalRingRings;
    Engine::Ref<Engine::Image> _ringMaterial;
    Engine::Ref<Engine::Image> _ringShape;
    // By shape number.
    std::vector<Engine::Ref<Engine::Image>> _uiChoiceImgs;
    Engine::Ref<Engine::Image> _toFindRockImg;
    Engine::Ref<Engine::Image> _rawRockImg;
    Engine::Ref<Engine::Image> _toCutRockPatternImg;
    Engine::Ref<Engine::Image> _sharpenedRockImg;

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
    // One mark each per phase: 0 digging, 1 cutting, 2 polishing, 3 melting, 4 moulding.
    std::vector<Engine::Ref<Engine::GameObject>> _validatedComponents;
    std::vector<Engine::Ref<Engine::GameObject>> _failedComponents;
    Engine::Ref<Engine::GameObject> _regularBgSceneObject;
    Engine::Ref<Engine::GameObject> _vipBgSceneObject;
    // A record of one of the lists or an invented one; null until the first pick.
    std::shared_ptr<AvailableRingInfo> CurrentOrder;
    static const std::int32_t ShowBool;
    static const std::int32_t NextTrigger;
    std::vector<std::shared_ptr<AvailableRingInfo>> _availableRegularOrders;
    std::vector<std::shared_ptr<AvailableRingInfo>> _availableVipOrders;
    bool OrderAvailable = false;
    bool IsBookOrder = false;
    // The first necklace shape has just been unlocked: the next rebuild offers necklaces only.
    bool _justUnlockNecklace = false;
    bool isVipOrderTest = false;

    // The ordered jewel in a panel: the type part ([0] ring, [1] necklace) and the book's pictures of the gem and
    // of the jewel on every image given. The order panel and the customer's bubble show it alike.
    static void ShowOrderedJewel(const RingbookManager& book, const AvailableRingInfo& order,
                                 const std::vector<Engine::Ref<Engine::GameObject>>& jewel_type_holders,
                                 const std::vector<Engine::Ref<Engine::Image>>& rocks,
                                 const std::vector<Engine::Ref<Engine::Image>>& rings);

    // The tables from the asset at kTablesPath, when there is one.
    void Awake() override;

    // Hides the panel, every mark and the book marks of the three lists.
    void Init();
    void UpdateAvailableOrders();
    void PickRandomOrder(bool is_vip_order);
    void Show();
    void SelectNextPhase();

    // False, changing nothing, before the first pick; else whether the station's result matches the order, shown
    // by the phase's marks.
    bool CheckRockMaterial(RockGenerator::RockMaterial rock_material);
    bool CheckGemType(RockGenerator::GemType gem_type);
    bool ValidateSharpeningPhase();
    bool CheckRingMaterial(std::int32_t ring_material);
    bool CheckRingShape(std::int32_t ring_shape);
    void ToggleComponents(std::int32_t index, bool validated, bool failed);
    void CheckFinalRing();

    void JustUnlockNecklace();
    void PickRandomOrderTest();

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

private:
    bool IsValidRingShape(std::int32_t shape) const;
    std::shared_ptr<AvailableRingInfo> CreateRandomOrder() const;
    std::shared_ptr<AvailableRingInfo> CreateRandomVipOrder() const;
    std::shared_ptr<AvailableRingInfo> CreateRandomOrder(std::int32_t first_material, std::int32_t end_material) const;
    void UpdateOrder(const AvailableRingInfo& order, bool is_vip);
    bool CheckPhase(std::int32_t index, bool validated);
};

} // namespace Tirvane::Ringbook
