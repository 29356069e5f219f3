#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/ClickEvent.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Tirvane {
class AdsController;
}

namespace Tirvane::Vip {

// The VIP meter: every sale fills it, and passing its end makes the next customer a VIP one. The saved values are
// the truth; the shown progress trails them during the count-up after each sale.
class VipManager : public Engine::Behaviour {
public:
    static constexpr std::string_view kSettingsPath = "Vip/VipManager";
    static constexpr const char* kIsVipReadyKey = "IS_VIP_READY";
    static constexpr const char* kCurrentVipProgressKey = "CURRENT_VIP_PROGRESS";
    static constexpr std::int32_t MAX_VALUE = 100;

    Engine::Ref<AdsController> _adsController;
    std::int32_t _boostValue = 0;
    // Triggers "show", "show_boost", "show_continue", "hide".
    Engine::Ref<Engine::Animator> _mainAnimator;
    // Bool "show".
    Engine::Ref<Engine::Animator> _sideBarAnimator;
    Engine::Ref<Engine::Text> _valuePerRingField;
    Engine::Ref<Engine::Text> _boostValueField;
    std::vector<Engine::Ref<Engine::Text>> _progressField;
    std::vector<Engine::Ref<Engine::Slider>> _progressSlider;
    float _delayBeforeSliding = 0.0f;
    float _duration = 1.0f;
    std::shared_ptr<Ui::ClickEvent> _buyVipBoostClickEvent;
    std::shared_ptr<Ui::ClickEvent> _skipVipBoostClickEvent;
    std::shared_ptr<Ui::ClickEvent> _continueClickEvent;
    // Bool "available".
    std::vector<Engine::Ref<Engine::Animator>> _rwdBttns;
    bool _enableDebug = false;
    std::int32_t _debugEarnValue = 0;
    bool _debugAlwaysVip = false;
    float _elapsed = 0.0f;
    float _shownVipProgress = 0.0f;

    // Designer values from the asset at kSettingsPath, when there is one:
    // {"_boostValue", "_delayBeforeSliding", "_duration", "_debugEarnValue"}.
    void Awake() override;
    void Update() override;

    // Read by stations and orders that hold no instance.
    static bool IsVipReady();
    static void SetIsVipReady(bool value);
    static std::int32_t CurrentVipProgress();
    static void SetCurrentVipProgress(std::int32_t value);

    void Init();
    void Hide();
    void ShowIf();
    void AddProgress(std::int32_t earned_xp);
    Engine::Routine AddVipProgress(std::int32_t value, bool offer_more);
    Engine::Routine Earn(std::int32_t earned_xp);
    void LoseVip();
    void TESTEarn();

private:
    static Engine::Routine PanelSteps(Engine::Ref<VipManager> self, std::int32_t value, bool offer_more);
    static Engine::Routine CountUp(Engine::Ref<VipManager> self, std::int32_t amount);
};

} // namespace Tirvane::Vip
