/*
 * Runs a playback clock beside two flags, playing_ and paused_, that are never both true. Play,
 * Pause, UnPause and Stop log themselves first, so a request that changes nothing still shows in
 * Calls().
 */
#include "engine/audio/AudioSource.h"

#include "engine/scene/Time.h"

#include <algorithm>

namespace Engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again must not interrupt it.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Play() {
    calls_.push_back(AudioSourceCall::Play);
    time_ = 0.0f;
    paused_ = false;
    playing_ = clip_ != nullptr;
}

void AudioSource::Pause() {
    calls_.push_back(AudioSourceCall::Pause);
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void AudioSource::UnPause() {
    calls_.push_back(AudioSourceCall::UnPause);
    if (!paused_) return;
    paused_ = false;
    playing_ = clip_ != nullptr;
}

void AudioSource::Stop() {
    calls_.push_back(AudioSourceCall::Stop);
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::SetTime(float seconds) {
    const float length = clip_ ? clip_->Length() : 0.0f;
    // std::clamp needs its upper bound no lower than the lower one, hence the max.
    time_ = std::clamp(seconds, 0.0f, std::max(0.0f, length));
}

void AudioSource::Update() {
    if (!playing_) return;
    time_ += Time::UnscaledDeltaTime();
    if (!clip_ || time_ >= clip_->Length()) {
        playing_ = false;
        time_ = 0.0f;
    }
}

} // namespace Engine
