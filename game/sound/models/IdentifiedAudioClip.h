#pragma once

#include "engine/audio/AudioClip.h"
#include "game/sound/models/SoundType.h"

#include <memory>
#include <string>

namespace Vorbex::Services::GameTools::Sound::models {

// A catalogue clip: the engine clip with the id designers look it up by and its kind.
class IdentifiedAudioClip {
public:
    IdentifiedAudioClip(std::shared_ptr<Engine::AudioClip> audioClip, std::string id);
    IdentifiedAudioClip(std::shared_ptr<Engine::AudioClip> audioClip, std::string id, SoundType type);

    std::string ToString() const;

    std::string ID;
    SoundType Type = SoundType::FX;
    std::shared_ptr<Engine::AudioClip> AudioClip;
};

} // namespace Vorbex::Services::GameTools::Sound::models
