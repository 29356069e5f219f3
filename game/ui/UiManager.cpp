/*
 * Runs the workshop interface: tutorial hands on an idle timer, panel states and the bars.
 * StartCrafting turns the timer on and ShowEndGame turns it off; in between, Update adds up idle
 * time and ShowTuto shows the hand of the current phase. _firstCraft decides whether a phase
 * change shows its hand at once or leaves that to the timer.
 */
#include "game/ui/UiManager.h"

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "game/utils/AssetFields.h"

#include <cstddef>

namespace Tirvane::Ui {

namespace {
constexpr float kPanelFade = 0.1f;
}

void UiManager::Awake() {
    const auto object = Utils::LoadAssetObject(kSettingsPath);
    if (object && object->Has("_timeToShowTuto")) _timeToShowTuto = object->Get("_timeToShowTuto")->AsFloat();
}

void UiManager::Update() {
    if (!_crafting) return;
    if (Engine::Input::GetMouseButton(0)) {
        _tutoWatchElapsed = 0.0f;
        HideTuto();
    }
    // From 0 with a limit of 5 and frames of 0.5 s, ten idle frames reach 5.0 and the eleventh
    // shows the hand, as the comparison is strict.
    _tutoWatchElapsed += Engine::Time::DeltaTime();
    if (_tutoWatchElapsed > _timeToShowTuto) {
        // Must come before ShowTuto, which would otherwise return early and show nothing.
        _firstCraft = true;
        ShowTuto(_currentPhase);
    }
}

void UiManager::ShowTuto(std::int32_t index) {
    _tutoWatchElapsed = 0.0f;
    // Recorded even when the hand stays hidden, so that the timer later shows the right one.
    _currentPhase = index;
    if (!_firstCraft) return;
    for (std::size_t i = 0; i < _tutoAnimators.size(); ++i)
        _tutoAnimators[i]->GetGameObject()->SetActive(static_cast<std::int32_t>(i) == index);
}

void UiManager::HideTuto() {
    for (auto& hand : _tutoAnimators) hand->GetGameObject()->SetActive(false);
}

void UiManager::ToggleNextBg() { _bgAnimator->SetTrigger("next"); }

void UiManager::CrossFade(std::string_view state_name, float normalized_transition_duration) {
    _mainAnimator->CrossFade(state_name, normalized_transition_duration);
}

void UiManager::PlayIdle() { CrossFade("idle", kPanelFade); }
void UiManager::PlayStart() { CrossFade("start", kPanelFade); }

void UiManager::StartCrafting() { _crafting = true; }

void UiManager::ShowEndGame() {
    // In the next craft, hands wait for the idle delay until one has been shown.
    _firstCraft = false;
    _clicked = false;
    _crafting = false;
}

void UiManager::ClickToContinue() { _clicked = true; }

void UiManager::ShowBars(bool shown) {
    _xpBarAnimator->SetBool("show_xp", shown);
    _xpBarAnimator->SetBool("show_money", shown);
}

void UiManager::SellRing() { ShowBars(true); }
void UiManager::SoldRing() { ShowBars(false); }
void UiManager::OpenStore() { ShowBars(true); }
void UiManager::CloseStore() { ShowBars(false); }

} // namespace Tirvane::Ui
