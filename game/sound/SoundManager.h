#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"
#include "game/sound/VorbexAudioSource.h"
#include "game/sound/models/IdentifiedAudioClip.h"
#include "game/sound/models/IdentifiedSnapshot.h"
#include "game/sound/models/SoundType.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class Transform;
}

namespace Vorbex::Services::GameTools::Sound {

// Plays sounds and keeps the registry of those playing, by kind, with the mute flag of each kind and the active
// mixer snapshot. All of it is class-wide, lasts for the run and is never saved. Main thread only.
class SoundManager {
public:
    using Sound = Engine::Ref<VorbexAudioSource>;
    using Filter = std::function<bool(const Sound&)>;
    using EndAction = VorbexAudioSource::EndAction;

    static constexpr std::string_view AUDIO_SOURCE_IS_NOT_REGISTERED = "AUDIO SOURCE IS NOT REGISTERED";

    // None until a snapshot has been switched to.
    static std::shared_ptr<models::IdentifiedSnapshot> ActiveSnapshot();
    static bool IsFXMuted();
    static bool IsMusicMuted();

    // On a new object at that world position.
    static Sound Play(const Engine::Vector3& position, std::shared_ptr<models::IdentifiedAudioClip> audioClip,
                      std::shared_ptr<Engine::AudioMixerGroup> audioMixer, EndAction onEnd = nullptr);
    // On a new object made at the world origin and put under `parent`.
    static Sound Play(Engine::Transform* parent, std::shared_ptr<models::IdentifiedAudioClip> audioClip,
                      std::shared_ptr<Engine::AudioMixerGroup> audioMixer, EndAction onEnd = nullptr);
    // On the object of an existing audio source, which the sound's stop destroys.
    static Sound Play(const Engine::Ref<Engine::AudioSource>& audioSource, std::shared_ptr<Engine::AudioClip> audioClip,
                      models::SoundType type, EndAction onEnd = nullptr);
    static Sound Play(const Engine::Ref<Engine::AudioSource>& audioSource, models::SoundType type,
                      EndAction onEnd = nullptr);
    // Plays a prepared sound and registers it.
    static Sound Play(const Sound& sound);

    static void Stop(const Sound& audioSource);
    static Sound Pause(const Sound& audioSource);
    static void Resume(const Sound& audioSource);

    static void Stop(const Filter& filter);
    static std::vector<Sound> Pause(const Filter& filter);
    static std::vector<Sound> Resume(const Filter& filter);
    // Only the sounds change, not the flags of their kinds.
    static std::vector<Sound> Mute(const Filter& filter);
    static std::vector<Sound> UnMute(const Filter& filter);

    static void MuteMusic();
    static void MuteFX();
    static void MuteAll();
    static void UnMuteMusic();
    static void UnMuteFX();
    static void UnMuteAll();
    static void Mute(models::SoundType type);
    static void UnMute(models::SoundType type);

    static void Flush();

    static std::shared_ptr<models::IdentifiedSnapshot> ChangeSnapshot(
        std::shared_ptr<models::IdentifiedSnapshot> snapshot, float timeDelay);
    static void ChangeAudioOn(const Sound& audioSource, std::shared_ptr<models::IdentifiedAudioClip> newAudio);
    static bool IsSourceRegistered(const Sound& audioSource);

    // The registered sounds of a kind, in order of registration.
    static std::vector<Sound> GetRegisteredSounds(models::SoundType type);

    static void ResetForTests();

private:
    friend class VorbexAudioSource;

    static std::vector<Sound> AffectAllFilteredAudio(const Filter& filter, const std::function<void(Sound&)>& action);
    static void Unregister(const Sound& sound);
};

} // namespace Vorbex::Services::GameTools::Sound
