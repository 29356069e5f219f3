#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/texture/RenderTexture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class VideoSource { VideoClip, Url };
enum class VideoAspectRatio { NoScaling, FitVertically, FitHorizontally, FitInside, FitOutside, Stretch };
enum class VideoAudioOutputMode { None, AudioSource, Direct, APIOnly };

// One request made of a video player, as recorded for tests.
enum class VideoPlayerCall { Stop, Prepare, Play, Pause };

// Plays a video into a render target. Headless nothing is decoded or drawn: the player keeps what it was set to
// and records what it was asked. Prepare completes a few frames later (PrepareFrames, while the player is active
// and enabled), or only when a test calls FinishPreparing when preparation is held; Play on an unprepared player
// prepares it first, and PlayOnAwake plays at the player's first frame. Stop ends playback and forgets the
// preparation. Main-thread use.
class VideoPlayer : public Behaviour {
public:
    VideoSource Source() const { return source_; }
    void SetSource(VideoSource source) { source_ = source; }
    const std::string& Url() const { return url_; }
    void SetUrl(std::string url) { url_ = std::move(url); }
    bool IsLooping() const { return looping_; }
    void SetIsLooping(bool looping) { looping_ = looping; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    VideoAspectRatio AspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(VideoAspectRatio ratio) { aspectRatio_ = ratio; }
    VideoAudioOutputMode AudioOutputMode() const { return audioOutputMode_; }
    void SetAudioOutputMode(VideoAudioOutputMode mode) { audioOutputMode_ = mode; }
    // Per audio track, for the direct output; tracks are unmuted until set.
    bool GetDirectAudioMute(std::uint16_t track) const;
    void SetDirectAudioMute(std::uint16_t track, bool mute);
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }
    std::int64_t Frame() const { return frame_; }
    void SetFrame(std::int64_t frame) { frame_ = frame < 0 ? 0 : frame; }

    void Prepare();
    bool IsPrepared() const { return prepared_; }
    bool IsPreparing() const { return preparing_; }
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }

    // Completes a preparation under way at once (a held one included).
    void FinishPreparing();
    const std::vector<VideoPlayerCall>& Calls() const { return calls_; }

    // Frames from Prepare to prepared for players that start preparing from now on (2 by default); a negative
    // count holds every preparation until FinishPreparing.
    static void SetPrepareFrames(int frames);
    static int PrepareFrames();
    static void ResetForTests();

    void Start() override;
    void Update() override;

private:
    void StartPreparing();

    VideoSource source_ = VideoSource::VideoClip;
    std::string url_;
    bool looping_ = false;
    bool playOnAwake_ = true;
    VideoAspectRatio aspectRatio_ = VideoAspectRatio::FitVertically;
    VideoAudioOutputMode audioOutputMode_ = VideoAudioOutputMode::AudioSource;
    std::vector<std::uint16_t> mutedTracks_;
    std::shared_ptr<RenderTexture> targetTexture_;
    std::int64_t frame_ = 0;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool playWhenPrepared_ = false;
    int framesLeft_ = 0;
    std::vector<VideoPlayerCall> calls_;
};

} // namespace Engine
