#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "monetization/crosspromotion/CrossPromotionModel.h"

#include <memory>

namespace Vorbex::Services::MetaGame::HubApps {

// One row of the hub: an application's icon and a button that sends the player to it.
class AppLineBehaviour : public Engine::Behaviour {
public:
    // Once the icon has loaded: shows it and adds a click handler that reports "HUB_APP_CLICKED" and opens the
    // application's click link in the browser. Each call adds one more handler. Nothing happens when the row is
    // gone by then or the icon cannot be loaded (reported as an unhandled failure).
    void Init(const std::shared_ptr<CrossPromotion::CrossPromotionModel>& model);

    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Button> button;
};

} // namespace Vorbex::Services::MetaGame::HubApps
