/*
 * Plays a one second clip on an AudioSource and checks how its position moves under play, pause,
 * stop and the end of the clip, then checks what mixer snapshots record. The source is advanced by
 * FrameLoop::Step, so its time changes only between the calls a test makes. The fixture resets the
 * loop on both sides of each test.
 */
#include "engine/audio/AudioSource.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Engine;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTests();
        source = GameObject::Create("sound")->AddComponent<AudioSource>();
        source->SetClip(std::make_shared<AudioClip>("Drum", 1.0f));
    }
    void TearDown() override { FrameLoop::ResetForTests(); }
    Ref<AudioSource> source;
};

TEST_F(AudioSourceTest, TimeAdvancesWithUnscaledTimeAndAPauseKeepsIt) {
    Time::SetTimeScale(0.0f); // a paused game still plays its sounds
    source->Play();
    FrameLoop::Step(0.25);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.25f);

    // The step while paused adds nothing, so the time continues from 0.25 and reaches 0.5 after
    // UnPause.
    source->Pause();
    FrameLoop::Step(0.25);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.25f);
    source->UnPause();
    FrameLoop::Step(0.25);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);

    // Play starts again from the beginning.
    source->Play();
    EXPECT_EQ(source->Time(), 0.0f);
    using C = AudioSourceCall;
    // Calls are recorded in order, including the Play made while the source was already playing.
    EXPECT_EQ(source->Calls(), (std::vector<C>{C::Play, C::Pause, C::UnPause, C::Play}));
}

TEST_F(AudioSourceTest, AtTheClipsEndTheSourceStopsWithItsTimeBackAtZero) {
    source->Play();
    FrameLoop::Step(0.6);
    // The two steps total 1.2 seconds against a clip of 1, so the end falls inside the second
    // step.
    FrameLoop::Step(0.6);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    // UnPause only continues a paused source.
    source->UnPause();
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);

    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying()); // nothing to play
}

TEST(AudioMixerTest, SnapshotsRecordTheirTransitions) {
    AudioMixerSnapshot snapshot("Paused");
    const AudioMixerGroup group("Fx");
    snapshot.TransitionTo(2.0f);
    snapshot.TransitionTo(0.0f);
    // Each transition is kept with its duration in call order, and a duration of zero is recorded
    // like any other.
    EXPECT_EQ(snapshot.Transitions(), (std::vector<float>{2.0f, 0.0f}));
    EXPECT_EQ(group.Name(), "Fx");
}

} // namespace
