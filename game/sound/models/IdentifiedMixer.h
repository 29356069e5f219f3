/*
 * Pairs a mixer group with a string id and shares ownership of the group; a null group is stored
 * as it is.
 */
#pragma once

#include "engine/audio/AudioMixer.h"

#include <memory>
#include <string>
#include <utility>

namespace Vorbex::Services::GameTools::Sound::models {

class IdentifiedMixer {
public:
    IdentifiedMixer(std::shared_ptr<Engine::AudioMixerGroup> mixer, std::string id)
        : ID(std::move(id)), Mixer(std::move(mixer)) {}

    std::string ID;
    std::shared_ptr<Engine::AudioMixerGroup> Mixer;
};

} // namespace Vorbex::Services::GameTools::Sound::models
