#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/random/Shuffler.h"
#include "game/workshop/DisplayUnit.h"
#include "game/workshop/DisplayUnitBehaviour.h"
#include "platform/localisation/LocalisedText.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Tirvane {
class AdsController;
class PlayerWallet;
} // namespace Tirvane
namespace Tirvane::WorkshopCamera {
class CameraBehaviour;
}

namespace Tirvane::Workshop {

class WorkshopAnimator;

// The store view: its five upgradable units, the first-purchase tutorial, the unit buttons and their bumps, one
// unit's pop-up and the purchase of its next level.
class WorkshopUpgraderManager : public Engine::Behaviour {
public:
    using DisplayUnit = DisplayUnits::DisplayUnit;
    using DisplayUnitBehaviour = DisplayUnits::DisplayUnitBehaviour;

    static constexpr std::string_view kSettingsPath = "Workshop/WorkshopUpgraderManager";
    // The units' assets by slot.
    static constexpr std::array<std::string_view, 5> kDisplayUnitPaths{
        "Workshop/DisplayUnits/RING_DISPLAY", "Workshop/DisplayUnits/NECKLACE_DISPLAY",
        "Workshop/DisplayUnits/VIP_LOUNGE", "Workshop/DisplayUnits/VIP_SHOWCASE", "Workshop/DisplayUnits/COUNTER"};
    // The unit of the first-purchase tutorial; its button is the one shown meanwhile.
    static constexpr std::size_t kTutoUnit = 4;

    Engine::Ref<AdsController> _adsController;
    Engine::Ref<PlayerWallet> _playerWallet;
    Engine::Ref<WorkshopCamera::CameraBehaviour> _cameraBehaviour;
    Engine::Ref<Engine::Transform> _cameraAnchor;
    Engine::Ref<WorkshopAnimator> _workshopAnimator;
    // Bool "show", trigger "bump".
    std::vector<Engine::Ref<Engine::Animator>> _showBttnAnimators;
    float _timeToShowBttns = 0.0f;
    Engine::Ref<Engine::CanvasGroup> _notificationBttn;
    // Trigger "next".
    Engine::Ref<Engine::Animator> _tutoAnimator;
    // Bools "open", "is_max_level".
    Engine::Ref<Engine::Animator> _popupAnimator;
    Engine::Ref<Platform::Localisation::LocalisedText> _displayUnitName;
    Engine::Ref<Engine::Image> _iconImg;
    Engine::Ref<Engine::Text> _currentLevelField;
    Engine::Ref<Engine::Text> _nextLevelField;
    Engine::Ref<Engine::Text> _currentBonusField;
    Engine::Ref<Engine::Text> _nextBonusField;
    Engine::Ref<Engine::Text> _maxBonusField;
    Engine::Ref<Engine::Text> _priceField;
    // Bools "cash", "rwd".
    Engine::Ref<Engine::Animator> _buyBttnsAnimator;
    // Bool "available".
    Engine::Ref<Engine::Animator> _rwdBttnAnimator;
    Engine::Ref<Engine::Animator> _cashBttnAnimator;
    // Slots: ring, necklace, VIP boost, VIP price, regular price bonus.
    std::vector<Engine::Ref<DisplayUnitBehaviour>> displayUnits;
    bool _isOpen = false;
    std::int32_t _displayUnitIndexToShowTest = 0;
    bool _tutoIsOn = false;
    bool _displayUnitOpen = false;
    std::shared_ptr<DisplayUnit> _currentOpenedUnit;
    Engine::Ref<DisplayUnitBehaviour> _currentOpenedUnitBehaviour;
    float _randomBumpDelay = 0.0f;
    // Draws with the engine's random numbers.
    std::optional<Vorbex::Tools::Extensions::Shuffler<Engine::Ref<Engine::Animator>>> _showBttnShuffler;
    float _lastBumpTime = 0.0f;
    float _openingTime = 0.0f;

    // Designer values from the asset at kSettingsPath, when there is one: {"_timeToShowBttns", "_randomBumpDelay"}.
    void Awake() override;
    void Update() override;

    void Open();
    void Close();
    Engine::Routine OpenDisplayUnit(std::int32_t index);
    void CloseDisplayUnit();
    void ClickBuyWithCash();
    void ClickBuyWithRwd();
    void LevelUp();
    void UpdateDisplayUnitPopup();
    void ToggleBttns(bool value);
    Engine::Routine ToggleBttnsRoutine(float delay);
    bool IsAnyUpgradeAvailable() const;
    bool IsTutoReady() const;
    void StartTuto();

    std::int32_t GetRingPercentSellBonus() const { return BonusOf(0); }
    std::int32_t GetNecklacePercentSellBonus() const { return BonusOf(1); }
    std::int32_t GetVipBoostBonus() const { return BonusOf(2); }
    std::int32_t GetVipPercentSellBonus() const { return BonusOf(3); }
    std::int32_t GetRegularCustomerPercentSellBonus() const { return BonusOf(4); }

    void ShowDisplayUnitTest();

private:
    std::int32_t BonusOf(std::size_t slot) const;
    bool CanBuyWithCash(DisplayUnit& unit) const;

    static Engine::Routine OpenSteps(Engine::Ref<WorkshopUpgraderManager> self, std::int32_t index);
    static Engine::Routine ShowBttnsSteps(Engine::Ref<WorkshopUpgraderManager> self, float delay);
    static Engine::Routine RewardedSteps(Engine::Ref<WorkshopUpgraderManager> self);

    Engine::Coroutine _toggleBttnsRoutine;
    Engine::Coroutine _rwdPurchase;
};

} // namespace Tirvane::Workshop
