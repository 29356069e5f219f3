#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "monetization/ads/BannerBackgroundBehaviour.h"

#include <vector>

namespace Tirvane::Ui {

// Keeps the room the banner takes free while the ads service shows it.
class BannerDisplayController : public Vorbex::Services::Monetization::Ads::BannerBackgroundBehaviour {
public:
    std::vector<Engine::Ref<Engine::GameObject>> _bannersPlaceholder;
    bool _isActive = false;

    void SetActive(bool status) override;
    // Switches the placeholders to _isActive, then flips it.
    void Test();
};

} // namespace Tirvane::Ui
