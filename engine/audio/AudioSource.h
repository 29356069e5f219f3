#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace Engine {

// One request made of an audio source, as recorded for tests.
enum class AudioSourceCall { Play, Pause, UnPause, Stop };

// Plays a clip. Headless nothing is heard: while playing, the playback time advances with the frame's unscaled
// time (the source active and enabled), and at the clip's end the source stops with its time back at 0. A pause
// keeps the time; Play starts from the beginning. Every request is recorded.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other)
        : Behaviour(other), clip_(other.clip_), mixerGroup_(other.mixerGroup_), mute_(other.mute_) {}

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return mixerGroup_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { mixerGroup_ = std::move(group); }
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }

    // Without a clip nothing plays.
    void Play();
    void Pause();
    // Only a paused source goes on.
    void UnPause();
    void Stop();

    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    // Seconds into the clip; a time set is kept within the clip.
    float Time() const { return time_; }
    void SetTime(float seconds);

    const std::vector<AudioSourceCall>& Calls() const { return calls_; }

    void Update() override;

private:
    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> mixerGroup_;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    std::vector<AudioSourceCall> calls_;
};

} // namespace Engine
