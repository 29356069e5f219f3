#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "monetization/crosspromotion/CrossPromotionMediasView.h"

namespace System::Collections::Generic {

// A framed view with the application's name; the square video format also shows the ad mark and the logo.
class CrossPromotionSquare : public Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionMediasView {
public:
    Engine::Ref<Engine::GameObject> whiteContainer;
    Engine::Ref<Engine::Text> gameTitle;
    Engine::Ref<Engine::Behaviour> shadow;
    Engine::Ref<Engine::GameObject> adIcon;
    Engine::Ref<Engine::GameObject> vorbexLogoBackground;

protected:
    void BeforeLoadingCrossPromo() override;
    void AfterCrossPromoIsLoaded() override;
};

} // namespace System::Collections::Generic
