#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "monetization/crosspromotion/CROSSPROMOTION_FORMAT.h"
#include "monetization/crosspromotion/CrossPromotionModel.h"

#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// A place in a scene that shows the current promotion of its format while it is enabled, and sends the player to
// the store on a tap. Warnings tell why nothing is shown.
class CrossPromotionMediasView : public Engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    void SetLocation(std::string newLocation) { location = std::move(newLocation); }
    // For buttons.
    void GoToStore();
    void ClickToResume();

    CROSSPROMOTION_FORMAT crossPromoFormat = CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434;
    // Shows the shared render texture.
    Engine::Ref<Engine::Behaviour> videoContainer;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::GameObject> resumeOverlay;
    std::string location;
    std::shared_ptr<CrossPromotionModel> PromotedApplication;
    std::optional<std::string> _crossPromoId;

protected:
    virtual void BeforeLoadingCrossPromo() {}
    virtual void AfterCrossPromoIsLoaded() {}
};

} // namespace Vorbex::Services::MetaGame::CrossPromotion
