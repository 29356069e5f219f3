/*
 * Opens and closes a pop-up through _opened, which is mirrored to the animator. Open's routine
 * waits on that flag, so it ends only after Close clears it; Buy leaves the pop-up open.
 */
#include "game/ads/NoAdsBehaviour.h"

#include "game/ads/AdsController.h"

namespace Tirvane {

Engine::Routine NoAdsBehaviour::Open() { return OpenSteps(Engine::Ref<NoAdsBehaviour>(this)); }

Engine::Routine NoAdsBehaviour::OpenSteps(Engine::Ref<NoAdsBehaviour> self) {
    self->SetOpened(true);
    co_await Engine::WaitWhile([&self] { return self->_opened; });
}

void NoAdsBehaviour::Close() { SetOpened(false); }

void NoAdsBehaviour::Buy() {
    if (_adsController != nullptr) _adsController->BuyNoAds();
}

void NoAdsBehaviour::SetOpened(bool opened) {
    _opened = opened;
    if (_popupAnimator != nullptr) _popupAnimator->SetBool("open", opened);
}

} // namespace Tirvane
