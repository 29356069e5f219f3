/*
 * Exercises playing, muting, pausing, stopping and switching of sounds against a small catalogue.
 * The fixture fills a manager component; its static calls look up clips, mixers and snapshots by
 * name, and SoundManager keeps the playing sounds registered by kind. Stopping a sound runs its
 * end action and unregisters it at once, while its object goes with the next frame, so many tests
 * step the frame loop before checking for null. Registry, mute flags and active snapshot are
 * static and must be reset around each test.
 */
#include "game/sound/SoundManager.h"

#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/sound/MuteButtonComponent.h"
#include "game/sound/SoundManagerComponent.h"
#include "tests/backend/cache/CacheFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::AudioClip;
using Engine::AudioMixerGroup;
using Engine::AudioMixerSnapshot;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
using Vorbex::Services::GameTools::Sound::MuteButtonComponent;
using Vorbex::Services::GameTools::Sound::MuteType;
using Vorbex::Services::GameTools::Sound::SoundManager;
using Vorbex::Services::GameTools::Sound::SoundManagerComponent;
using Vorbex::Services::GameTools::Sound::VorbexAudioSource;
using Vorbex::Services::GameTools::Sound::models::AudioClipsCategory;
using Vorbex::Services::GameTools::Sound::models::IdentifiedAudioClip;
using Vorbex::Services::GameTools::Sound::models::IdentifiedMixer;
using Vorbex::Services::GameTools::Sound::models::IdentifiedSnapshot;
using Vorbex::Services::GameTools::Sound::models::SoundType;
using Sound = SoundManager::Sound;

// A catalogue like the sound sample's: one music clip, two effects, one mixer group per kind and two snapshots;
// frames of 0.1 s.
class SoundManagerTest : public BackendTests::CacheFixture {
protected:
    // Ten frames make one second, the length of the "Drum" clip.
    static constexpr double kFrame = 0.1;

    void SetUp() override {
        CacheFixture::SetUp();
        // Before the manager is created, so it does not start with sounds or flags from an earlier
        // test.
        ResetSound();

        auto object = GameObject::Create("Sounds");
        // Away from the origin, so a sound placed at the manager can be told from one left at the
        // default position.
        object->GetTransform()->SetPosition(Vector3(4, 5, 6));
        manager = object->AddComponent<SoundManagerComponent>();
        // A category is looked up by its second argument. Drum and Bell are given no kind and
        // count as effects.
        manager->AudioClips = {
            std::make_shared<AudioClipsCategory>(
                std::vector{std::make_shared<IdentifiedAudioClip>(Clip("theme", 10), "Theme", SoundType::Music)},
                "Music"),
            std::make_shared<AudioClipsCategory>(
                std::vector{std::make_shared<IdentifiedAudioClip>(Clip("drum", 1), "Drum"),
                            std::make_shared<IdentifiedAudioClip>(Clip("bell", 2), "Bell")},
                "Fx"),
        };
        musicGroup = std::make_shared<AudioMixerGroup>("MusicGroup");
        // "Empty" has an id but no group behind it, for the case where the lookup succeeds and
        // there is still nothing to play through.
        manager->Mixers = {std::make_shared<IdentifiedMixer>(musicGroup, "Music"),
                           std::make_shared<IdentifiedMixer>(std::make_shared<AudioMixerGroup>("FxGroup"), "Fx"),
                           std::make_shared<IdentifiedMixer>(nullptr, "Empty")};
        // Kept in a field so that a test can read the transitions it recorded.
        calm = std::make_shared<AudioMixerSnapshot>("Calm");
        manager->Snapshots = {std::make_shared<IdentifiedSnapshot>(calm, "Calm"),
                              std::make_shared<IdentifiedSnapshot>(std::make_shared<AudioMixerSnapshot>("Loud"),
                                                                   "Loud")};
    }

    void TearDown() override {
        // In reverse of SetUp(): the sound state goes first, while the base fixture is still up.
        ResetSound();
        CacheFixture::TearDown();
    }

    static void ResetSound() {
        SoundManager::ResetForTests();
        SoundManagerComponent::ResetForTests();
    }

    // The length is in seconds.
    static std::shared_ptr<AudioClip> Clip(const std::string& name, float length) {
        return std::make_shared<AudioClip>(name, length);
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(kFrame);
    }
    // A sound that counts its end calls.
    Sound PlayCounted(const std::string& category, const std::optional<std::string>& id, int& ends) {
        Sound sound = SoundManagerComponent::Play(category, id);
        // Set after Play() has returned, which is early enough because no frame has run in
        // between. The counter is captured by reference and has to outlive the sound.
        sound->OnEnd = [&ends](Ref<VorbexAudioSource>) { ++ends; };
        return sound;
    }
    // Searches the whole log, so a test expecting the same warning twice has to clear the log in
    // between.
    bool Warned(const std::string& message) const { return log->HasLine(Engine::LogType::Warning, message); }

    Ref<SoundManagerComponent> manager;
    std::shared_ptr<AudioMixerGroup> musicGroup;
    std::shared_ptr<AudioMixerSnapshot> calm;
};

TEST_F(SoundManagerTest, ClipLookupByCategoryAndId) {
    // One clip answers whatever is asked.
    for (const std::optional<std::string>& id : {std::optional<std::string>(), std::optional<std::string>("Theme"),
                                                 std::optional<std::string>("Nothing like it")}) {
        EXPECT_EQ(SoundManagerComponent::GetIdentifiedClip("Music", id)->ID, "Theme");
    }
    EXPECT_EQ(SoundManagerComponent::GetIdentifiedClip("Fx", "Bell")->ID, "Bell");
    // Without an id the category may answer with either of its clips, so both are accepted.
    const auto drawn = SoundManagerComponent::GetIdentifiedClip("Fx", std::nullopt);
    EXPECT_TRUE(drawn->ID == "Drum" || drawn->ID == "Bell");
    // Caught by hand because the message matters as well as the throw.
    try {
        SoundManagerComponent::GetIdentifiedClip("Fx", "Theme");
        ADD_FAILURE() << "an id the category lacks was answered";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "INVALID AUDIO CLIP ID");
    }
    // Category names are case-sensitive. An unknown category gives null, whereas an unknown id in
    // a category of several clips throws.
    EXPECT_EQ(SoundManagerComponent::GetIdentifiedClip("music", std::nullopt), nullptr);
    EXPECT_EQ(SoundManagerComponent::GetIdentifiedMixer("Fx")->Mixer->Name(), "FxGroup");
    EXPECT_EQ(SoundManagerComponent::GetIdentifiedSnapshot("Nope"), nullptr);
}

TEST_F(SoundManagerTest, PlayByNameMakesANamedRegisteredSoundWhereTheManagerIs) {
    // The mixer's group name comes between the prefix and the clip id: "VorbexAudioSource_" +
    // "MusicGroup" + "Theme". The drum below has no mixer, so its name has no middle part.
    Sound music = SoundManagerComponent::Play("Music", std::nullopt, nullptr, "Music");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->ID, "VorbexAudioSource_MusicGroupTheme");
    EXPECT_EQ(music->GetGameObject()->Name(), music->ID);
    EXPECT_EQ(music->AudioSource->OutputAudioMixerGroup(), musicGroup);
    EXPECT_TRUE(music->AudioSource->IsPlaying());
    EXPECT_EQ(music->GetTransform()->Position(), Vector3(4, 5, 6));

    auto spot = GameObject::Create("Spot");
    spot->GetTransform()->SetPosition(Vector3(1, 2, 3));
    // A given transform takes the place of the manager's position.
    Sound drum = SoundManagerComponent::Play("Fx", "Drum", spot->GetTransform());
    EXPECT_EQ(drum->ID, "VorbexAudioSource_Drum");
    EXPECT_EQ(drum->GetTransform()->Position(), Vector3(1, 2, 3));

    // The registry is split by the clip's kind, so each list holds one of the two sounds.
    EXPECT_EQ(SoundManager::GetRegisteredSounds(SoundType::Music), std::vector<Sound>{music});
    EXPECT_EQ(SoundManager::GetRegisteredSounds(SoundType::FX), std::vector<Sound>{drum});
    // Registering again adds nothing.
    SoundManager::Play(drum);
    EXPECT_EQ(SoundManager::GetRegisteredSounds(SoundType::FX).size(), 1u);
}

TEST_F(SoundManagerTest, UnknownMixerOrCategoryWarnsAndPlaysNothing) {
    struct Case {
        const char* category;
        std::optional<std::string> mixer;
        const char* warning;
    };
    // The second row finds its mixer but no group in it, and must be refused just like an unknown
    // id.
    const Case cases[] = {
        {"Music", "Nope", "INVALID AUDIO MIXER ID"},
        {"Music", "Empty", "INVALID AUDIO MIXER ID"},
        {"Voices", std::nullopt, "INVALID AUDIO CLIP KEY"},
    };
    for (const Case& c : cases) {
        // The first two cases expect the same text, so without this the second would find the
        // first one's warning.
        log->Clear();
        EXPECT_FALSE(SoundManagerComponent::Play(c.category, std::nullopt, nullptr, c.mixer)) << c.category;
        EXPECT_TRUE(Warned(c.warning)) << c.category;
    }
    // The mixer is refused before the sound is registered, so a failed call leaves nothing behind.
    EXPECT_TRUE(SoundManager::GetRegisteredSounds(SoundType::Music).empty());
}

TEST_F(SoundManagerTest, AMutedKindAppliesToSoundsPlayedLaterUntilUnmuted) {
    SoundManagerComponent::MuteMusic();
    // The component's own flags are read after a frame; the sounds below are checked without one.
    Frames(1);
    EXPECT_TRUE(manager->MusicIsMuted);
    EXPECT_FALSE(manager->FXIsMuted);

    Sound music = SoundManagerComponent::Play("Music", std::nullopt);
    Sound drum = SoundManagerComponent::Play("Fx", "Drum");
    EXPECT_TRUE(music->IsMuted());
    // The sound's flag and that of the audio source under it have to agree, after muting as after
    // unmuting.
    EXPECT_TRUE(music->AudioSource->Mute());
    EXPECT_FALSE(drum->IsMuted());

    // Reaches sounds that are already playing, not just later ones.
    SoundManagerComponent::UnMuteMusic();
    EXPECT_FALSE(music->IsMuted());
    EXPECT_FALSE(music->AudioSource->Mute());
    EXPECT_FALSE(SoundManager::IsMusicMuted());

    SoundManagerComponent::MuteAll();
    EXPECT_TRUE(music->IsMuted());
    EXPECT_TRUE(drum->IsMuted());
    // Lifts one half of MuteAll(): the music stays muted.
    SoundManagerComponent::UnMuteFX();
    EXPECT_TRUE(music->IsMuted());
    EXPECT_FALSE(drum->IsMuted());

    // A filter mutes sounds only: the next effect still plays aloud.
    SoundManager::Mute([](const Sound& sound) { return sound->Clip->Type == SoundType::FX; });
    EXPECT_TRUE(drum->IsMuted());
    EXPECT_FALSE(SoundManager::IsFXMuted());
    EXPECT_FALSE(SoundManagerComponent::Play("Fx", "Bell")->IsMuted());
}

TEST_F(SoundManagerTest, AClipThatEndsStopsItsSoundOnceWithinTheWatcherPeriod) {
    int ends = 0;
    Sound drum = PlayCounted("Fx", "Drum", ends); // one second long
    // A separate ref to the object, to see that it is destroyed along with the sound.
    Ref<GameObject> object(drum->GetGameObject());
    double endedAt = -1;
    // Runs well past the end of the clip, so that a second end call would be counted.
    while (static_cast<double>(Engine::Time::UnscaledTime()) < 3.0) {
        Frames(1);
        if (ends > 0 && endedAt < 0) endedAt = static_cast<double>(Engine::Time::UnscaledTime());
    }
    EXPECT_EQ(ends, 1);
    EXPECT_GE(endedAt, 1.0);
    // The end is noticed by a periodic check, not at the exact moment: 1 s of clip, up to 0.33 s
    // until the check and two frames of slack give 1.53 s at the latest.
    EXPECT_LE(endedAt, 1.0 + 0.33 + 2 * kFrame);
    EXPECT_EQ(object, nullptr);
    EXPECT_FALSE(SoundManager::IsSourceRegistered(drum));
}

TEST_F(SoundManagerTest, APausedSoundKeepsItsTimeAndIsNotEnded) {
    int ends = 0;
    Sound drum = PlayCounted("Fx", "Drum", ends);
    Frames(5);
    SoundManagerComponent::Pause(drum);
    const float time = drum->AudioSource->Time();
    // Three seconds, three times the clip's length: a paused source is not playing, yet must not
    // be taken for one that has ended.
    Frames(30);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(drum->IsPaused());
    // Exact equality is meant, as the time must not move at all during the pause.
    EXPECT_EQ(drum->AudioSource->Time(), time);

    SoundManagerComponent::Resume(drum);
    EXPECT_FALSE(drum->IsPaused());
    EXPECT_TRUE(drum->AudioSource->IsPlaying());
    EXPECT_EQ(drum->AudioSource->Time(), time);

    // Resuming a sound that is not paused plays it again from the start.
    Frames(2);
    SoundManagerComponent::Resume(drum);
    // The two frames before had moved the time on, so zero shows a restart.
    EXPECT_EQ(drum->AudioSource->Time(), 0.0f);
    EXPECT_TRUE(SoundManager::IsSourceRegistered(drum));
}

TEST_F(SoundManagerTest, StoppingEndsASoundOnceWhicheverWayItComes) {
    int ends = 0;
    Sound drum = PlayCounted("Fx", "Drum", ends);
    SoundManagerComponent::Stop(drum);
    // The object still exists until the next frame, so the stopped sound can be asked about its
    // state.
    EXPECT_TRUE(drum->IsStopped());
    EXPECT_FALSE(SoundManager::IsSourceRegistered(drum));
    EXPECT_EQ(ends, 1);
    // The second call finds the sound unregistered: it warns and does not run the end action
    // again.
    SoundManagerComponent::Stop(drum);
    EXPECT_TRUE(Warned("AUDIO SOURCE IS NOT REGISTERED"));
    Frames(1);
    EXPECT_EQ(drum, nullptr);
    EXPECT_EQ(ends, 1);

    // Destroying the object stops the sound too.
    int musicEnds = 0;
    Sound music = PlayCounted("Music", std::nullopt, musicEnds);
    // Takes effect with the next frame, hence the step before the checks.
    Engine::Object::Destroy(Ref<Engine::Object>(music->GetGameObject()));
    Frames(1);
    EXPECT_EQ(musicEnds, 1);
    EXPECT_TRUE(SoundManager::GetRegisteredSounds(SoundType::Music).empty());
    // One second, longer than the watcher's period, so a late second end call would show.
    Frames(10);
    EXPECT_EQ(musicEnds, 1);
}

TEST_F(SoundManagerTest, FlushStopsEverySoundOfBothKinds) {
    int ends = 0;
    std::vector<Sound> sounds = {PlayCounted("Music", std::nullopt, ends), PlayCounted("Fx", "Drum", ends),
                                 PlayCounted("Fx", "Bell", ends)};
    // An end action that stops another sound during the walk changes nothing.
    sounds[0]->OnEnd = [&ends, &sounds](Ref<VorbexAudioSource>) {
        ++ends;
        // Stops the bell from within the music's end action, while Flush() is still at work.
        // Flush() must cope with a sound that is already stopped.
        sounds[2]->Stop();
    };
    SoundManager::Flush();
    // One end each for music, drum and bell; the bell must not be counted again when the walk gets
    // to it.
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(SoundManager::GetRegisteredSounds(SoundType::Music).empty());
    EXPECT_TRUE(SoundManager::GetRegisteredSounds(SoundType::FX).empty());
    Frames(1);
    for (const Sound& sound : sounds) EXPECT_EQ(sound, nullptr);
}

TEST_F(SoundManagerTest, AnUnregisteredSoundWarnsOnPauseAndIsIgnoredSilentlyOnResume) {
    auto object = GameObject::Create("Loose");
    // Added and initialised by hand, without Play(), so it is never registered.
    Sound loose = object->AddComponent<VorbexAudioSource>();
    loose->Init(std::make_shared<IdentifiedAudioClip>(Clip("x", 1), "X"), nullptr, nullptr, nullptr);

    SoundManagerComponent::Pause(loose);
    EXPECT_TRUE(Warned("AUDIO SOURCE IS NOT REGISTERED"));
    EXPECT_FALSE(loose->IsPaused());
    // Clears the pause warning, so that a count of zero proves Resume() logged nothing.
    log->Clear();
    SoundManagerComponent::Resume(loose);
    EXPECT_EQ(log->Count(), 0u);
    EXPECT_FALSE(loose->AudioSource->IsPlaying());
}

TEST_F(SoundManagerTest, SnapshotsSwitchByIdAndAnUnknownIdKeepsTheActiveOne) {
    EXPECT_EQ(SoundManager::ActiveSnapshot(), nullptr);
    const auto switched = SoundManagerComponent::ChangeSnapshot("Calm", 2);
    ASSERT_TRUE(switched);
    EXPECT_EQ(switched->ID, "Calm");
    // The snapshot records the transition time it was handed, here 2.
    EXPECT_EQ(calm->Transitions(), std::vector<float>{2.0f});
    EXPECT_EQ(SoundManager::ActiveSnapshot(), switched);

    EXPECT_EQ(SoundManagerComponent::ChangeSnapshot("Storm", 1), nullptr);
    EXPECT_TRUE(Warned("INVALID AUDIO SNAPSHOT ID"));
    EXPECT_EQ(SoundManager::ActiveSnapshot(), switched);
}

TEST_F(SoundManagerTest, ChangingWhatASoundPlaysMovesItToTheNewKind) {
    Sound drum = SoundManagerComponent::Play("Fx", "Drum");
    // Mutes the drum while it still counts as an effect, to see what becomes of that after the
    // move.
    SoundManagerComponent::MuteFX();
    SoundManagerComponent::ChangeAudioOn(drum, "Music", std::nullopt);
    EXPECT_EQ(drum->Clip->ID, "Theme");
    EXPECT_EQ(drum->AudioSource->Clip()->Name(), "theme");
    EXPECT_TRUE(drum->AudioSource->IsPlaying());
    // The id keeps the name from the first play, although the clip is now the theme.
    EXPECT_EQ(drum->ID, "VorbexAudioSource_Drum");
    // The sound brings its muted state along, even though music itself is not muted.
    EXPECT_TRUE(drum->IsMuted());
    EXPECT_TRUE(SoundManager::GetRegisteredSounds(SoundType::FX).empty());
    EXPECT_EQ(SoundManager::GetRegisteredSounds(SoundType::Music), std::vector<Sound>{drum});

    // An unknown category must leave the sound with the clip it has.
    SoundManagerComponent::ChangeAudioOn(drum, "Voices", std::nullopt);
    EXPECT_TRUE(Warned("INVALID AUDIO CLIP KEY"));
    EXPECT_EQ(drum->Clip->ID, "Theme");
}

TEST_F(SoundManagerTest, ASoundOnAnExistingAudioSourceDestroysThatSourcesObjectWhenItStops) {
    auto speaker = GameObject::Create("Speaker");
    auto source = speaker->AddComponent<Engine::AudioSource>();
    // This overload takes a bare clip and uses its name as the id. The sound joins the speaker's
    // own object, which is why stopping it destroys the speaker too.
    Sound sound = SoundManager::Play(source, Clip("horn", 1), SoundType::Music);
    EXPECT_EQ(sound->GetGameObject(), speaker.Get());
    EXPECT_EQ(sound->AudioSource, source);
    EXPECT_EQ(sound->ID, "VorbexAudioSource_horn");
    EXPECT_EQ(sound->Clip->Type, SoundType::Music);
    SoundManager::Stop(sound);
    Frames(1);
    EXPECT_EQ(speaker, nullptr);
}

TEST_F(SoundManagerTest, TheMuteButtonTogglesItsKindAndShowsIt) {
    auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    // Two different sprites, so the checks can tell which one the button shows.
    const auto muteImage = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 4, 4), Engine::Vector2(0.5f, 0.5f));
    const auto unMuteImage = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 2, 2), Engine::Vector2(0.5f, 0.5f));
    auto object = GameObject::Create("MuteButton");
    auto image = object->AddComponent<Engine::Image>();
    auto button = object->AddComponent<MuteButtonComponent>();
    button->ActiveMute = MuteType::All;
    button->MuteSoundImage = muteImage;
    button->UnMuteSoundImage = unMuteImage;

    button->OnClick();
    EXPECT_TRUE(SoundManager::IsMusicMuted());
    EXPECT_TRUE(SoundManager::IsFXMuted());
    // While muted, the button shows the unmute image, the action that the next click performs.
    EXPECT_EQ(image->GetSprite(), unMuteImage);
    button->OnClick();
    EXPECT_FALSE(SoundManager::IsMusicMuted() || SoundManager::IsFXMuted());
    EXPECT_EQ(image->GetSprite(), muteImage);

    // Each frame it follows the flags: both kinds muted for All.
    SoundManager::MuteMusic();
    Frames(1);
    EXPECT_FALSE(button->IsMute);
    SoundManager::MuteFX();
    Frames(1);
    EXPECT_TRUE(button->IsMute);
    EXPECT_EQ(image->GetSprite(), unMuteImage);
}

} // namespace
