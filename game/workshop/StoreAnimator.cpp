/*
 * Wires the level-up animation's two events, at Awake, to handlers that exchange whatever models
 * toHide and toShow hold at that moment and play the effect; without an animator nothing is bound.
 */
#include "game/workshop/StoreAnimator.h"

#include "engine/animation/Animator.h"

namespace Tirvane::Workshop {

void StoreAnimator::Awake() {
    const auto animator = GetComponent<Engine::Animator>();
    if (!animator) return;
    const Engine::Ref<StoreAnimator> self(this);
    animator->BindEvent("Swap", [self] {
        if (self) self->Swap();
    });
    animator->BindEvent("PlayFx", [self] {
        if (self) self->PlayFx();
    });
}

void StoreAnimator::Swap() {
    if (toHide) toHide->SetActive(false);
    if (toShow) toShow->SetActive(true);
}

void StoreAnimator::PlayFx() {
    if (_upgradeFx) _upgradeFx->Play();
}

} // namespace Tirvane::Workshop
