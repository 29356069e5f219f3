/*
 * Runs the player as a set of flags. Prepare or Play starts a countdown, Update lowers it, and
 * FinishPreparing marks the player prepared and starts it if a Play was waiting. Each request is
 * recorded before it acts, so a Play that has to prepare first records only Play. The countdown's
 * length is one setting shared by all players.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr int kDefaultPrepareFrames = 2;

int& PrepareFramesSetting() {
    static int frames = kDefaultPrepareFrames;
    return frames;
}

} // namespace

bool VideoPlayer::GetDirectAudioMute(std::uint16_t track) const {
    return std::find(mutedTracks_.begin(), mutedTracks_.end(), track) != mutedTracks_.end();
}

void VideoPlayer::SetDirectAudioMute(std::uint16_t track, bool mute) {
    const auto found = std::find(mutedTracks_.begin(), mutedTracks_.end(), track);
    if (mute && found == mutedTracks_.end()) mutedTracks_.push_back(track);
    if (!mute && found != mutedTracks_.end()) mutedTracks_.erase(found);
}

void VideoPlayer::StartPreparing() {
    // A repeated request neither restarts the countdown nor undoes a finished preparation.
    if (prepared_ || preparing_) return;
    preparing_ = true;
    framesLeft_ = PrepareFramesSetting();
    if (framesLeft_ == 0) FinishPreparing();
}

void VideoPlayer::Prepare() {
    calls_.push_back(VideoPlayerCall::Prepare);
    StartPreparing();
}

void VideoPlayer::Play() {
    calls_.push_back(VideoPlayerCall::Play);
    paused_ = false;
    if (prepared_) {
        playing_ = true;
        return;
    }
    playWhenPrepared_ = true;
    StartPreparing();
}

void VideoPlayer::Pause() {
    calls_.push_back(VideoPlayerCall::Pause);
    // A preparation under way goes on, but its end no longer starts playback.
    playWhenPrepared_ = false;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    calls_.push_back(VideoPlayerCall::Stop);
    playing_ = false;
    paused_ = false;
    playWhenPrepared_ = false;
    // With this cleared, FinishPreparing does nothing until a new preparation starts.
    preparing_ = false;
    prepared_ = false;
    frame_ = 0;
}

void VideoPlayer::FinishPreparing() {
    if (!preparing_) return;
    preparing_ = false;
    prepared_ = true;
    if (playWhenPrepared_) {
        playWhenPrepared_ = false;
        playing_ = true;
    }
}

void VideoPlayer::Start() {
    if (playOnAwake_) Play();
}

void VideoPlayer::Update() {
    if (!preparing_ || framesLeft_ < 0) return;
    // With 2 frames set, the first update leaves 1 and the second finishes.
    if (--framesLeft_ <= 0) FinishPreparing();
}

void VideoPlayer::SetPrepareFrames(int frames) { PrepareFramesSetting() = frames; }
int VideoPlayer::PrepareFrames() { return PrepareFramesSetting(); }
void VideoPlayer::ResetForTests() { PrepareFramesSetting() = kDefaultPrepareFrames; }

} // namespace Engine
