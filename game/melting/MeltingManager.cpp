/*
 * Runs the melting step. StartStuff resets the state and waits for the ratio to fill, while Update
 * moves the gem, hands the pointer flags to HoldToFill and shows the ratio on the bowl. Init must
 * come first, since it supplies the gem StartStuff builds the smoother from.
 */
#include "game/melting/MeltingManager.h"

#include "game/crafting/HoldToFill.h"
#include "game/molding/MoldingManager.h"

#include <cstddef>

namespace Tirvane::Melting {

void MeltingManager::Init(const std::vector<Engine::Ref<Engine::GameObject>>& parameters) {
    _moldingColorPhaseUpgradeManager->Init();
    _elapsed = 0.0f;
    _rock = parameters.at(0);
    SelectRingMaterial(currentSelectedRingMaterial_);
    _moldingColorPhaseUpgradeManager->Toggle(currentSelectedRingMaterial_);
}

Engine::Routine MeltingManager::StartStuff() {
    _currentRatio = 0.0f;
    _running = true;
    _molded = _overUi = _pushed = false;
    _rockPositionSmoother.emplace(_rock->GetTransform(), _rockSmoothTime);
    // Speed zero, because Update places the animation itself from the ratio.
    _bowlAnimator->SetSpeed(0.0f);
    if (_tooltipController) _tooltipController->Show("Melt the ingots", 3);
    co_await HoldToFill::UntilFull(_currentRatio);

    _goodFx->Play();
    _molded = true;
    // _running stays set during this wait, so Update still moves the gem to its anchor.
    co_await HoldToFill::WhileHeld();
    _running = false;
}

void MeltingManager::SelectRingMaterial(std::int32_t index) {
    currentSelectedRingMaterial_ = index;
    // An index outside the list hides every ingot.
    for (std::size_t i = 0; i < _ingotsSceneObjects.size(); ++i)
        _ingotsSceneObjects[i]->SetActive(static_cast<std::int32_t>(i) == index);
    _moldingManager->SelectRingMaterial(index);
}

void MeltingManager::OnEnterUi() { _overUi = true; }

void MeltingManager::OnExitUi() { _overUi = false; }

void MeltingManager::Update() {
    if (!_running) return;
    _rockPositionSmoother->Update(_rockAnchor->Position());
    HoldToFill::Step(_overUi, _pushed, _elapsed, _currentRatio, _duration);
    _bowlAnimator->Play(kMeltState, 0, _currentRatio);
}

} // namespace Tirvane::Melting
