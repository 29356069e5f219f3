/*
 * Drives video players frame by frame and checks when they become prepared, playing, paused or
 * stopped. Preparation is simulated by counting frame loop steps against a static setting, so no
 * video file or real time is involved. That setting and the frame loop are shared by all players,
 * and the fixture therefore resets both around each test.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Engine;
using ::testing::ElementsAre;

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTests();
        VideoPlayer::ResetForTests();
    }
    void TearDown() override {
        FrameLoop::ResetForTests();
        VideoPlayer::ResetForTests();
    }
    static Ref<VideoPlayer> Player() {
        auto player = GameObject::Create("video")->AddComponent<VideoPlayer>();
        // Turned off before the first frame, or the player would start by itself and disturb tests
        // that begin with Prepare or Play.
        player->SetPlayOnAwake(false);
        return player;
    }
    static void Frame() { FrameLoop::Step(1.0 / 60.0); }
};

TEST_F(VideoPlayerTest, APreparationCompletesAfterTheChosenFramesOrWhenReleased) {
    // Two frames must not be enough; the third completes the preparation.
    VideoPlayer::SetPrepareFrames(3);
    const auto player = Player();
    player->Prepare();
    Frame();
    Frame();
    EXPECT_TRUE(player->IsPreparing());
    EXPECT_FALSE(player->IsPrepared());
    Frame();
    EXPECT_TRUE(player->IsPrepared());

    // A negative count holds the preparation open however many frames pass, until FinishPreparing
    // releases it.
    VideoPlayer::SetPrepareFrames(-1);
    const auto held = Player();
    held->Prepare();
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(held->IsPrepared());
    held->FinishPreparing();
    EXPECT_TRUE(held->IsPrepared());
}

TEST_F(VideoPlayerTest, PlayPreparesFirstPausingKeepsThePreparationAndStopForgetsIt) {
    const auto player = Player();
    player->Play();
    // Play on an unprepared player starts the preparation and is remembered, so playback begins
    // once enough frames have passed.
    EXPECT_FALSE(player->IsPlaying());
    Frame();
    Frame();
    EXPECT_TRUE(player->IsPlaying());
    // A frame other than 0 makes it visible that Pause keeps the position while Stop rewinds it.
    player->SetFrame(42);
    player->Pause();
    EXPECT_TRUE(player->IsPaused());
    EXPECT_TRUE(player->IsPrepared());
    EXPECT_EQ(player->Frame(), 42);
    player->Stop();
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_EQ(player->Frame(), 0);
    // Only the calls made by the test are listed; the preparation that Play started on its own
    // isn't.
    EXPECT_THAT(player->Calls(),
                ElementsAre(VideoPlayerCall::Play, VideoPlayerCall::Pause, VideoPlayerCall::Stop));
}

TEST_F(VideoPlayerTest, PlayOnAwakePlaysAtTheFirstFrameAndTracksAreMutedOneByOne) {
    VideoPlayer::SetPrepareFrames(0);
    // Created without the Player helper, which would switch play on awake off.
    const auto player = GameObject::Create("video")->AddComponent<VideoPlayer>();
    EXPECT_FALSE(player->IsPlaying());
    // Even with no preparation frames, the start waits for the first step.
    Frame();
    EXPECT_TRUE(player->IsPlaying());

    player->SetDirectAudioMute(1, true);
    EXPECT_TRUE(player->GetDirectAudioMute(1));
    EXPECT_FALSE(player->GetDirectAudioMute(0));
    player->SetDirectAudioMute(1, false);
    EXPECT_FALSE(player->GetDirectAudioMute(1));
}

} // namespace
