/*
 * Maps the workshop's views to state names of one animator, so two views may share a state, as the
 * open book and the hidden workshop share "idle".
 */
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
    // Stays set through later view changes until CloseStore, or the workshop manager directly,
    // clears it.
    _tutoIsOn = true;
}

void WorkshopAnimator::ShowBook() { Show("idle"); }
void WorkshopAnimator::CloseBook() { Show("shop"); }

void WorkshopAnimator::CloseStore(bool is_vip) {
    ShowHome(is_vip);
    _tutoIsOn = false;
}

} // namespace Tirvane::Workshop
