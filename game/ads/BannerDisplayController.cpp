/*
 * Passes the banner's shown state on to the placeholder objects, skipping null ones; Test toggles
 * them by hand.
 */
#include "game/ads/BannerDisplayController.h"

namespace Tirvane::Ui {

void BannerDisplayController::SetActive(bool status) {
    for (const auto& placeholder : _bannersPlaceholder) {
        if (placeholder != nullptr) placeholder->SetActive(status);
    }
}

void BannerDisplayController::Test() {
    SetActive(_isActive);
    _isActive = !_isActive;
}

} // namespace Tirvane::Ui
