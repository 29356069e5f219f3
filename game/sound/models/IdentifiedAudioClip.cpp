/*
 * Builds catalogue clips and describes them as text. The shorter constructor hands over to the
 * longer one with the kind FX, so the members are set in one place.
 */
#include "game/sound/models/IdentifiedAudioClip.h"

#include <utility>

namespace Vorbex::Services::GameTools::Sound::models {

const char* ToString(SoundType type) {
    switch (type) {
    case SoundType::FX: return "FX";
    case SoundType::Music: return "Music";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Unknown";
}

IdentifiedAudioClip::IdentifiedAudioClip(std::shared_ptr<Engine::AudioClip> audioClip, std::string id)
    : IdentifiedAudioClip(std::move(audioClip), std::move(id), SoundType::FX) {}

IdentifiedAudioClip::IdentifiedAudioClip(std::shared_ptr<Engine::AudioClip> audioClip, std::string id,
                                         SoundType type)
    : ID(std::move(id)), Type(type), AudioClip(std::move(audioClip)) {}

std::string IdentifiedAudioClip::ToString() const {
    // The qualifier is needed: a plain ToString here would find this member, which takes no
    // argument.
    return "ID: " + ID + "\nType: " + models::ToString(Type) + "\nAudioClip: " +
           (AudioClip ? AudioClip->Name() : std::string("null"));
}

} // namespace Vorbex::Services::GameTools::Sound::models
