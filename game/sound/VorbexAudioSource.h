#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "foundation/sequence/Sequence.h"
#include "game/sound/models/IdentifiedAudioClip.h"

#include <functional>
#include <memory>
#include <string>

namespace Vorbex::Services::GameTools::Sound {

// One playing sound: its engine source, what it plays, and a watcher that ends the sound once the clip has run
// out. Lives from its play to its stop; stopping destroys its object.
class VorbexAudioSource : public Engine::Behaviour {
public:
    using EndAction = std::function<void(Engine::Ref<VorbexAudioSource>)>;

    VorbexAudioSource() = default;
    VorbexAudioSource(Engine::Ref<Engine::AudioSource> audioSource, models::SoundType type, const std::string& id);
    // A playing sound has one object; copies of it are not made.
    VorbexAudioSource(const VorbexAudioSource&) = delete;

    // Without an audio source, one is added to this object.
    void Init(std::shared_ptr<models::IdentifiedAudioClip> audioClip,
              std::shared_ptr<Engine::AudioMixerGroup> audioMixer, Engine::Ref<Engine::AudioSource> audioSource,
              EndAction onEnd);
    // Plays what the audio source already holds; `id` is not used.
    void Init(Engine::Ref<Engine::AudioSource> audioSource, models::SoundType type, const std::string& id);

    void Play();
    // At most once: leaves the registry, calls OnEnd, destroys the object.
    void Stop();
    void Pause();
    // A paused sound goes on; one that is not playing starts again.
    void Resume();
    void Mute();
    void UnMute();
    void Replace(std::shared_ptr<models::IdentifiedAudioClip> newAudio);

    bool IsPaused() const { return isPaused_; }
    bool IsStopped() const { return isStopped_; }
    bool IsMuted() const { return isMuted_; }

    std::string ToString() const override;
    void OnDestroy() override;

    std::string ID;
    Engine::Ref<Engine::AudioSource> AudioSource;
    std::shared_ptr<models::IdentifiedAudioClip> Clip;

private:
    bool isPaused_ = false;
    bool isStopped_ = false;
    bool isMuted_ = false;
    std::shared_ptr<DevTools::Sequence> _stopSequence;
    bool destroying_ = false;

public:
    EndAction OnEnd;
};

} // namespace Vorbex::Services::GameTools::Sound
