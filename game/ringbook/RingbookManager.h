#pragma once

#include "engine/camera/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/texture/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/crafting/RockGenerator.h"
#include "game/ringbook/RingAnchorBehaviour.h"
#include "game/ringbook/RingPageData.h"
#include "game/ringbook/RingSlotBehaviour.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Platform::Localisation {
class LocalisedText;
}

namespace Tirvane {
class PlayerWallet;
class JewelGenerator;
} // namespace Tirvane

namespace Tirvane::Ringbook {

// The ring book: pages of jewels the player unlocks by crafting book orders, collects in the book view, and
// whose completed pages pay their reward once. It also owns the picture tables that the order panel, the tooltip
// and the customers share.
class RingbookManager : public Engine::Behaviour {
public:
    // One gem cut: a picture per rock material.
    struct GemSprite {
        std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    };
    // One jewel shape: a picture per metal.
    struct RingSprite {
        std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    };

    // {"_gemSprites": [[names by rock material] by gem cut], "_ringSprites": [[names by metal] by shape]}
    static constexpr std::string_view kSpritesPath = "Ringbook/RingbookSprites";
    // {"_ringPageDatas": [resources paths of the pages, in book order]}
    static constexpr std::string_view kPagesPath = "Ringbook/RingbookPages";

    std::vector<std::shared_ptr<RingPageData>> _ringPageDatas;
    Engine::Ref<PlayerWallet> _playerWallet;
    Engine::Ref<JewelGenerator> _jewelGenerator;
    std::vector<Engine::Ref<RingSlotBehaviour>> ringSlotBehaviours;
    std::vector<Engine::Ref<RingAnchorBehaviour>> _ringSlots;
    Engine::Ref<Engine::Camera> _mainCamera;
    Engine::Ref<Engine::CanvasGroup> _bookCanvasGroup;
    Engine::Ref<Engine::Camera> _bookCamera;
    Engine::Ref<Platform::Localisation::LocalisedText> _titleField;
    std::vector<Engine::Ref<Engine::Text>> _priceFields;
    Engine::Ref<Engine::Text> _currentCollectedRingCountField;
    Engine::Ref<Engine::Text> _pageNumber;
    // [0] previous page, [1] next page.
    std::vector<Engine::Ref<Engine::GameObject>> _arrows;
    // [0] page not complete, [1] page ready to collect, [2] page collected.
    std::vector<Engine::Ref<Engine::GameObject>> _collectBttns;
    Engine::Ref<Engine::GameObject> _notificationBttn;
    Engine::Ref<Engine::ParticleSystem> _collectFx;
    std::vector<GemSprite> _gemSprites;
    std::vector<RingSprite> _ringSprites;
    std::vector<Engine::Ref<Engine::GameObject>> _instanciatedRings;
    std::int32_t _currentPageIndex = 0;
    // Entries unlocked and not collected yet.
    std::int32_t _unlockedRingCount = 0;
    std::int32_t ringToUnlockIndex = 0;
    std::int32_t ringToCollectIndex = 0;

    // The tables and pages from their assets, when there are any; then the entries waiting to be collected are
    // counted from the saved masks.
    void Awake() override;
    void Update() override;

    // After a book order's craft: unlocks the first entry, in book order, equal to the jewel.
    void AddRing(const Engine::Ref<Engine::GameObject>& created_ring);
    void OpenBook();
    void CloseBook();
    void NextPage();
    void PreviousPage();
    void CollectPage();
    void OnClickCollect(std::int32_t index);
    void OnClickUnlock(std::int32_t index);
    void CollectRing();
    // Every entry of every page unlocked and collected; bits only.
    void UnlockAll();
    // The collect bit of every collectable entry of every page; bits only.
    void AutoCollectRings();
    void SetRing(const RingData& ring_data, const Engine::Ref<Engine::Transform>& anchor);

    void SetupPageRings(std::int32_t index);
    void UpdatePageInfo(std::int32_t index);
    void UpdateArrows();

    std::shared_ptr<Engine::Sprite> GetGemSprite(RockGenerator::GemType gem_type,
                                                 RockGenerator::RockMaterial rock_material) const;
    std::shared_ptr<Engine::Sprite> GetRingSprite(std::int32_t ring_shape, std::int32_t ring_material) const;

private:
    RingPageData& CurrentPage() const;
    Engine::Ref<RingSlotBehaviour> Slot(std::size_t index) const;
};

} // namespace Tirvane::Ringbook
