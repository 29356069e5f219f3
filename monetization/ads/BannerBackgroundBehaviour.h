#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace Vorbex::Services::Monetization::Ads {

// The picture behind the banner, shown while the ads service shows the banner. The game derives its banner
// placeholder from it and overrides SetActive.
class BannerBackgroundBehaviour : public Engine::Behaviour {
public:
    // Set in the scene; on another object than this component's, since that object is switched on and off.
    Engine::Ref<Engine::Image> Background;

    // The scene's one background (a derived component counts), found again once the held one is destroyed; null
    // when the loaded scenes have none.
    static Engine::Ref<BannerBackgroundBehaviour> Instance();

    // Switches the object carrying Background on (true) or off (false).
    virtual void SetActive(bool status);

    void Awake() override;

    static void ResetForTests();

private:
    static Engine::Ref<BannerBackgroundBehaviour>& _instance();
};

} // namespace Vorbex::Services::Monetization::Ads
