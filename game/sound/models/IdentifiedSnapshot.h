#pragma once

#include "engine/audio/AudioMixer.h"

#include <memory>
#include <string>
#include <utility>

namespace Vorbex::Services::GameTools::Sound::models {

// Shares ownership of the snapshot, so it lives at least as long as this entry; a null one is
// stored as it is.
class IdentifiedSnapshot {
public:
    IdentifiedSnapshot(std::shared_ptr<Engine::AudioMixerSnapshot> snapshot, std::string id)
        : ID(std::move(id)), Snapshot(std::move(snapshot)) {}

    std::string ID;
    std::shared_ptr<Engine::AudioMixerSnapshot> Snapshot;
};

} // namespace Vorbex::Services::GameTools::Sound::models
