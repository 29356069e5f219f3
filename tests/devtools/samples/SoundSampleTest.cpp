// The sound test scene over a catalogue of its names: "Music" (one clip) and "Fx" (with "Drum"), mixer groups
// "Music" and "Fx", snapshots "TEST" and "MUTE".

#include "devtools/samples/testSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundManagerComponent.h"
#include "tests/backend/cache/CacheFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using Engine::AudioClip;
using Engine::AudioMixerGroup;
using Engine::AudioMixerSnapshot;
using Engine::LogType;
using Vorbex::Services::GameTools::Sound::SoundManager;
using Vorbex::Services::GameTools::Sound::SoundManagerComponent;
using Vorbex::Services::GameTools::Sound::models::AudioClipsCategory;
using Vorbex::Services::GameTools::Sound::models::IdentifiedAudioClip;
using Vorbex::Services::GameTools::Sound::models::IdentifiedMixer;
using Vorbex::Services::GameTools::Sound::models::IdentifiedSnapshot;
using Vorbex::Services::GameTools::Sound::models::SoundType;

// Puts a SoundManagerComponent with a small catalogue and the testSound sample on one object, then
// presses the sample's buttons as plain calls. Time moves only when a test runs RunFor(), so
// everything between two such calls happens at one instant. The sample and the manager keep static
// state, which is reset around every test.
class SoundSample : public BackendTests::CacheFixture {
protected:
    // Length of a step in seconds. An ending can therefore be seen up to a tenth of a second late,
    // and the tests leave far more room than that.
    static constexpr double kFrame = 0.1;

    void SetUp() override {
        CacheFixture::SetUp();
        ResetSound();
        auto object = Engine::GameObject::Create("Sounds");
        auto manager = object->AddComponent<SoundManagerComponent>();
        // The lengths, in seconds, set the waits in the tests: 3 for the theme, 1 for the drum.
        // "Music" holds a single clip so that changing the audio has one possible outcome, while
        // "Fx" holds two so that playing "Drum" shows a choice by name.
        manager->AudioClips = {
            std::make_shared<AudioClipsCategory>(
                std::vector{std::make_shared<IdentifiedAudioClip>(Clip("theme", 3), "Theme", SoundType::Music)},
                "Music"),
            std::make_shared<AudioClipsCategory>(
                std::vector{std::make_shared<IdentifiedAudioClip>(Clip("drum", 1), "Drum"),
                            std::make_shared<IdentifiedAudioClip>(Clip("bell", 2), "Bell")},
                "Fx"),
        };
        manager->Mixers = {std::make_shared<IdentifiedMixer>(musicGroup, "Music"),
                           std::make_shared<IdentifiedMixer>(fxGroup, "Fx")};
        manager->Snapshots = {std::make_shared<IdentifiedSnapshot>(testSnapshot, "TEST"),
                              std::make_shared<IdentifiedSnapshot>(muteSnapshot, "MUTE")};
        // Added last, once the manager beside it has its clips, mixers and snapshots.
        sample = object->AddComponent<testSound>();
    }
    void TearDown() override {
        // Reset before the base class takes down what it set up, the reverse of the order in
        // SetUp().
        ResetSound();
        CacheFixture::TearDown();
    }
    // The played sounds, mute flags and active snapshot are static, so without this a muted or
    // still playing sound would carry over into the next test.
    static void ResetSound() {
        testSound::ResetForTests();
        SoundManager::ResetForTests();
        SoundManagerComponent::ResetForTests();
    }
    static std::shared_ptr<AudioClip> Clip(const std::string& name, float length) {
        return std::make_shared<AudioClip>(name, length);
    }
    // Steps whole frames until the unscaled clock reaches the end, so it can overshoot by part of
    // a frame. RunFor(1) takes about ten steps, perhaps one more through rounding.
    static void RunFor(double seconds) {
        const double end = Engine::Time::UnscaledTime() + seconds;
        while (Engine::Time::UnscaledTime() < end) Engine::FrameLoop::Step(kFrame);
    }
    // Counts exact matches, so that a test can tell an ending logged once from one logged twice.
    std::size_t Lines(const std::string& message) const {
        std::size_t count = 0;
        for (const auto& line : log->Lines(LogType::Log)) count += line.message == message ? 1 : 0;
        return count;
    }
    // For lines that go on after a known beginning, where an exact match would need the full text.
    bool LoggedStartingWith(const std::string& prefix) const {
        for (const auto& line : log->Lines(LogType::Log))
            if (line.message.starts_with(prefix)) return true;
        return false;
    }

    // Kept as fields so that the tests can compare the very objects given to the manager, not just
    // their names.
    std::shared_ptr<AudioMixerGroup> musicGroup = std::make_shared<AudioMixerGroup>("MusicGroup");
    std::shared_ptr<AudioMixerGroup> fxGroup = std::make_shared<AudioMixerGroup>("FxGroup");
    std::shared_ptr<AudioMixerSnapshot> testSnapshot = std::make_shared<AudioMixerSnapshot>("Test");
    std::shared_ptr<AudioMixerSnapshot> muteSnapshot = std::make_shared<AudioMixerSnapshot>("Mute");
    Engine::Ref<testSound> sample;
};

TEST_F(SoundSample, TheMusicIsKeptDrivenByTheButtonsAndEndsOnce) {
    sample->PlayMusic();
    // Kept in a local because the static reads null once the sound has ended.
    const auto music = testSound::playedMusic;
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(SoundManager::IsSourceRegistered(music));
    EXPECT_EQ(music->Clip->ID, "Theme");
    EXPECT_EQ(music->AudioSource->OutputAudioMixerGroup(), musicGroup);
    EXPECT_TRUE(LoggedStartingWith("PLAYED SOUND Music →" + music->ToString()));

    RunFor(1);
    sample->Pause();
    EXPECT_TRUE(music->IsPaused());
    // One second played and five paused make six, twice the theme's three, so a pause that let the
    // clock run on would have logged the ending by now.
    RunFor(5);
    EXPECT_EQ(Lines("ONEND Music"), 0u) << "a paused sound does not end";
    sample->Resume();
    EXPECT_FALSE(music->IsPaused());
    sample->ChangeAudio();
    EXPECT_EQ(music->Clip->ID, "Theme") << "the category's one clip again";
    EXPECT_TRUE(music->AudioSource->IsPlaying());

    // Four seconds cover the whole three-second theme, even if the change of audio started it from
    // the beginning.
    RunFor(4);
    EXPECT_EQ(Lines("ONEND Music"), 1u);
    EXPECT_EQ(testSound::playedMusic, nullptr) << "the ended sound's object is gone";
    // One more second shows that the ending is not logged again.
    RunFor(1);
    EXPECT_EQ(Lines("ONEND Music"), 1u);
}

TEST_F(SoundSample, TheDrumPlaysOnTheFxGroupAndStopEndsTheMusic) {
    sample->PlayFx();
    ASSERT_NE(testSound::playedFx, nullptr);
    EXPECT_EQ(testSound::playedFx->Clip->ID, "Drum");
    EXPECT_EQ(testSound::playedFx->AudioSource->OutputAudioMixerGroup(), fxGroup);
    EXPECT_TRUE(LoggedStartingWith("PLAYED SOUND →" + testSound::playedFx->ToString()));

    sample->PlayMusic();
    // Stop logs the ending within the call: the next check runs no frame. The drum needs none of
    // this, as its one second runs out in the wait below.
    sample->Stop();
    EXPECT_EQ(Lines("ONEND Music"), 1u);
    RunFor(2);
    EXPECT_EQ(Lines("ONEND FX"), 1u);
}

TEST_F(SoundSample, MuteButtonsMapOneToOneAndSnapshotsTakeFifteenSeconds) {
    sample->PlayMusic();
    // A button and the two mute states expected after it is pressed.
    struct Press {
        void (testSound::*button)();
        bool music;
        bool fx;
    };
    // The presses build on each other, so their order matters. After MuteAll both are muted,
    // UnMuteFx then leaves the music muted alone, and UnMuteAll clears that too.
    const Press presses[] = {
        {&testSound::MuteMusic, true, false}, {&testSound::UnMuteMusic, false, false},
        {&testSound::MuteFx, false, true},    {&testSound::UnMuteFx, false, false},
        {&testSound::MuteAll, true, true},    {&testSound::UnMuteFx, true, false},
        {&testSound::UnMuteAll, false, false}};
    for (std::size_t i = 0; i < std::size(presses); ++i) {
        ((*sample).*presses[i].button)();
        EXPECT_EQ(SoundManager::IsMusicMuted(), presses[i].music) << i;
        EXPECT_EQ(SoundManager::IsFXMuted(), presses[i].fx) << i;
        // The playing music must follow the music flag and ignore the effects one. No frame runs
        // in this loop, so the theme cannot end and leave playedMusic null.
        EXPECT_EQ(testSound::playedMusic->IsMuted(), presses[i].music) << i;
    }

    sample->ChangeSnapshotToTest();
    // The active snapshot changes at the press, without waiting for the fifteen seconds, which are
    // only the length passed to the transition.
    EXPECT_EQ(SoundManager::ActiveSnapshot()->ID, "TEST");
    sample->ChangeSnapshotToMute();
    EXPECT_EQ(SoundManager::ActiveSnapshot()->ID, "MUTE");
    // One entry each: going to "MUTE" must not start a second transition on "TEST".
    EXPECT_THAT(testSnapshot->Transitions(), ElementsAre(15.0f));
    EXPECT_THAT(muteSnapshot->Transitions(), ElementsAre(15.0f));
}

} // namespace
