#pragma once

#include "engine/promise/Promise.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "monetization/crosspromotion/CrossPromotionModel.h"

#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// What shows one prepared promotion and sends the player to its store page.
class ICrossPromotionUIManager {
public:
    using ModelPtr = std::shared_ptr<CrossPromotionModel>;

    virtual ~ICrossPromotionUIManager() = default;

    virtual Engine::Promise<ModelPtr> ShowCrossPromo(const std::string& crossPromoId) = 0;
    virtual void HideCrossPromo() = 0;

    // With a resume overlay: shows it and stops the game's time. Sends the click-tracking GET (its reply is not
    // read) and opens the application's store page.
    void ClickGoToStore(const ModelPtr& promotedApplication, const std::optional<std::string>& creativeId,
                        const Engine::Ref<Engine::GameObject>& resumeOverlay);

protected:
    ICrossPromotionUIManager() = default;
};

} // namespace Vorbex::Services::MetaGame::CrossPromotion
