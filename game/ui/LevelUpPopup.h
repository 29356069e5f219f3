#pragma once

#include "engine/scene/Ref.h"
#include "game/ui/UnlockPopup.h"
#include "platform/localisation/LocalisedText.h"

#include <string>

namespace Tirvane::Ui {

// Announces a new shop level and what it unlocks.
class LevelUpPopup : public UnlockPopup {
public:
    Engine::Ref<Platform::Localisation::LocalisedText> _unlockName;

    // Shows the levels, the picture and the name term (an empty term shows nothing), then waits for Close.
    Engine::Routine Open(std::int32_t ding_level, std::shared_ptr<Engine::Sprite> new_unlock_sprite,
                         std::string unlock_name);
};

} // namespace Tirvane::Ui
