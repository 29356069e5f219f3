#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/texture/Sprite.h"
#include "game/sound/MuteType.h"

#include <memory>

namespace Vorbex::Services::GameTools::Sound {

// A button image that mutes music, effects or both, and shows whether they are muted.
class MuteButtonComponent : public Engine::Behaviour {
public:
    void Update() override;

    // Bound to the button.
    void OnClick();
    void Mute();
    void UnMute();

    MuteType ActiveMute = MuteType::All;
    bool IsMute = false;
    std::shared_ptr<Engine::Sprite> MuteSoundImage;
    std::shared_ptr<Engine::Sprite> UnMuteSoundImage;

private:
    void RefreshImage();
};

} // namespace Vorbex::Services::GameTools::Sound
