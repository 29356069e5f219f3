#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Tirvane::Ui {

// The workshop's main interface: its animator, the tutorial hands of the crafting phases, the money and
// experience bars and the background.
class UiManager : public Engine::Behaviour {
public:
    // {"_timeToShowTuto": seconds}
    static constexpr std::string_view kSettingsPath = "Workshop/UiManager";

    Engine::Ref<Engine::Animator> _mainAnimator;
    // One hand per crafting phase, by phase index.
    std::vector<Engine::Ref<Engine::Animator>> _tutoAnimators;
    float _timeToShowTuto = 5.0f;
    // Bools "show_xp" and "show_money".
    Engine::Ref<Engine::Animator> _xpBarAnimator;
    // Trigger "next".
    Engine::Ref<Engine::Animator> _bgAnimator;
    // Hands show at once: the first craft after the scene loads, and the rest of a craft once one was shown.
    bool _firstCraft = true;
    bool _clicked = false;
    bool _crafting = false;
    float _tutoWatchElapsed = 0.0f;
    std::int32_t _currentPhase = 0;

    // _timeToShowTuto from the asset at kSettingsPath, when there is one.
    void Awake() override;
    // While crafting: holding the pointer hides the hands; after _timeToShowTuto seconds without, the hand of the
    // current phase shows.
    void Update() override;

    void ShowTuto(std::int32_t index);
    void HideTuto();
    void ToggleNextBg();
    void CrossFade(std::string_view state_name, float normalized_transition_duration);
    void PlayIdle();
    void PlayStart();
    void StartCrafting();
    void ShowEndGame();
    void ClickToContinue();
    void SellRing();
    void SoldRing();
    void OpenStore();
    void CloseStore();

private:
    void ShowBars(bool shown);
};

} // namespace Tirvane::Ui
