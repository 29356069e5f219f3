#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/texture/Sprite.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tirvane::Upgrades {
class PhaseUpgradeManager;
}
namespace Tirvane::Ui {
class LevelUpPopup;
class NecklaceUnlockPopup;
} // namespace Tirvane::Ui
namespace Tirvane::Ringbook {
class RingOrderManager;
}

namespace Tirvane {

// The game's own money and shop experience. The saved values are the truth and are written at once; the shown
// ones trail them during the count-up that follows an earning.
class PlayerWallet : public Engine::Behaviour {
public:
    static constexpr std::string_view kSettingsPath = "Workshop/PlayerWallet";
    static constexpr const char* kMoneyKey = "PLAYER_MONEY";
    static constexpr const char* kXpKey = "SHOP_XP";
    static constexpr const char* kLevelKey = "SHOP_LEVEL";
    static constexpr const char* kNecklaceKey = "UNLOCKED_NECKLACE";
    // The level GoMaxLevel takes the shop to.
    static constexpr std::int32_t kMaxLevel = 25;

    Engine::Ref<Upgrades::PhaseUpgradeManager> _cuttingPhaseUpgradeManager;
    Engine::Ref<Upgrades::PhaseUpgradeManager> _moldingShapePhaseUpgradeManager;
    Engine::Ref<Upgrades::PhaseUpgradeManager> _moldingColorPhaseUpgradeManager;
    Engine::Ref<Ui::LevelUpPopup> _levelUpPopup;
    Engine::Ref<Ui::NecklaceUnlockPopup> _necklaceUnlockPopup;
    Engine::Ref<Ringbook::RingOrderManager> _ringOrderManager;
    Engine::Ref<Engine::Text> _cashField;
    Engine::Ref<Engine::Text> _xpField;
    Engine::Ref<Engine::Text> _levelField;
    Engine::Ref<Engine::Slider> _xpSlider;
    // Bool "ding" while counting up.
    Engine::Ref<Engine::Animator> _xpAnimator;
    float _duration = 1.0f;
    float _elapsed = 0.0f;
    std::vector<std::int32_t> _dingList;
    std::int32_t _shownShopLevel = 0;
    float _shownShopXp = 0.0f;
    float _shownShopMoney = 0.0f;
    std::int32_t _testToEarn = 0;
    std::int32_t cashToAdd = 0;
    float _cashValue = 0.0f;
    float _velocity = 0.0f;

    // Designer values from the asset at kSettingsPath, when there is one: {"_duration", "_testToEarn", "cashToAdd"}.
    void Awake() override;
    void Update() override;

    std::int32_t CurrentPlayerMoney() const;
    void SetCurrentPlayerMoney(std::int32_t value);
    std::int32_t CurrentShopXp() const;
    void SetCurrentShopXp(std::int32_t value);
    std::int32_t CurrentShopLevel() const;
    void SetCurrentShopLevel(std::int32_t value);
    bool UnlockedNecklace() const;
    void SetUnlockedNecklace(bool value);

    void Init();
    static std::int32_t GetXpToNextLevel(std::int32_t current_level);

    Engine::Routine Earn(std::int32_t value);
    Engine::Routine EarnRoutine(std::int32_t earnings);
    void AddCash(std::int32_t value);
    bool CanSpendMoney(std::int32_t value) const;
    void SpendMoney(std::int32_t value);
    // True once, for the first level whose shape unlock is a necklace.
    bool IsFirstNecklaceUnlock(std::int32_t level);
    static bool IsNotNecklace(std::int32_t type_value);
    // What the level unlocks, the later list winning (gem cut, then shape, then metal); the metal or -1.
    std::int32_t GetUnlockInfos(std::int32_t level, std::shared_ptr<Engine::Sprite>& sprite, std::string& name) const;
    // Earns what leads from the current level to kMaxLevel (nothing at or above it).
    void GoMaxLevel();
    void TestEarn();
    void AddCashTest();

private:
    static Engine::Routine EarnSteps(Engine::Ref<PlayerWallet> self, std::int32_t value);
    static Engine::Routine CountUp(Engine::Ref<PlayerWallet> self, std::int32_t earnings);
};

} // namespace Tirvane
