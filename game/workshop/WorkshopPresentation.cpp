/*
 * Moves the store scene through named animator states, object swaps and camera travel.
 * WorkshopAnimator sends each of its state changes through Show, StoreAnimator answers the
 * animation events it binds in Awake, and CameraBehaviour eases its own transform toward the last
 * target given to SetTarget. The three don't call one another.
 */
#include "game/workshop/CameraBehaviour.h"
#include "game/workshop/StoreAnimator.h"
#include "game/workshop/WorkshopAnimator.h"

namespace Tirvane::Workshop {

void WorkshopAnimator::Show(std::string_view state) {
    if (_workshopAnimator) _workshopAnimator->CrossFade(state, kFadeDuration);
}

void WorkshopAnimator::HideAll() { Show("idle"); }
void WorkshopAnimator::ShowHome(bool is_vip) { Show(is_vip ? "playVIP" : "play"); }
void WorkshopAnimator::TrySell() { Show("sell"); }
void WorkshopAnimator::ShowStore() { Show("shop"); }

void WorkshopAnimator::StartStoreTuto() {
    Show("shop_tuto");
    _tutoIsOn = true;
}

void WorkshopAnimator::ShowBook() { Show("idle"); }
void WorkshopAnimator::CloseBook() { Show("shop"); }

void WorkshopAnimator::CloseStore(bool is_vip) {
    ShowHome(is_vip);
    _tutoIsOn = false;
}

void StoreAnimator::Awake() {
    const auto animator = GetComponent<Engine::Animator>();
    if (!animator) return;
    // The callbacks test this Ref before use, so an event that fires once the component is gone
    // does nothing.
    const Engine::Ref<StoreAnimator> self(this);
    animator->BindEvent("Swap", [self] {
        if (self) self->Swap();
    });
    animator->BindEvent("PlayFx", [self] {
        if (self) self->PlayFx();
    });
}

void StoreAnimator::Swap() {
    // Hiding comes first, so if both fields name the same object it ends up active.
    if (toHide) toHide->SetActive(false);
    if (toShow) toShow->SetActive(true);
}

void StoreAnimator::PlayFx() {
    if (_upgradeFx) _upgradeFx->Play();
}

} // namespace Tirvane::Workshop

namespace Tirvane::WorkshopCamera {

void CameraBehaviour::SetTarget(const Engine::Ref<Engine::Transform>& target) {
    Follow(target, _positionSmoothTime, _rotationSmoothTime);
}

void CameraBehaviour::SetTarget(const Engine::Ref<Engine::Transform>& target, float smooth_time) {
    Follow(target, smooth_time, smooth_time);
}

void CameraBehaviour::Follow(const Engine::Ref<Engine::Transform>& target, float position_time,
                             float rotation_time) {
    _targetTransform = target;
    const Engine::Ref<Engine::Transform> own(GetTransform());
    // New smoothers replace the old ones on each call, so the new times apply from the next
    // Update.
    _positionSmoother.emplace(own, position_time);
    _rotationSmoother.emplace(own, rotation_time);
}

void CameraBehaviour::Update() {
    // Nothing moves until the first Follow has set the target and both smoothers.
    if (!_targetTransform || !_positionSmoother || !_rotationSmoother) return;
    _positionSmoother->Update(_targetTransform->Position());
    _rotationSmoother->Update(_targetTransform->EulerAngles());
}

} // namespace Tirvane::WorkshopCamera
