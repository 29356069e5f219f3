#pragma once

#include "game/sound/models/IdentifiedAudioClip.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vorbex::Services::GameTools::Sound::models {

// The clips designers group under one key ("Music", "Fx").
class AudioClipsCategory {
public:
    AudioClipsCategory(std::vector<std::shared_ptr<IdentifiedAudioClip>> audioClips, std::string id)
        : ID(std::move(id)), AudioClips(std::move(audioClips)) {}

    std::string ID;
    std::vector<std::shared_ptr<IdentifiedAudioClip>> AudioClips;
};

} // namespace Vorbex::Services::GameTools::Sound::models
