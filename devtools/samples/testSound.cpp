/*
 * PlayMusic and PlayFx ask the sound manager for a sound and keep it in a static reference. Stop,
 * Pause, Resume and ChangeAudio then act on the music reference, so they follow whichever music
 * was played last; the mutes and snapshots go to the manager without it.
 */
#include "devtools/samples/testSound.h"

#include "engine/log/Log.h"
#include "foundation/log/LogText.h"
#include "game/sound/SoundManagerComponent.h"

#include <optional>

namespace {
using Vorbex::Services::GameTools::Sound::SoundManagerComponent;
using Vorbex::Services::GameTools::Sound::VorbexAudioSource;
using Vorbex::Services::UI::Orlacon::LogText;

constexpr int kSnapshotDelay = 15;
} // namespace

// Static, so all components of this type share the two references, and they outlast the component
// that set them.
testSound::Sound testSound::playedMusic;
testSound::Sound testSound::playedFx;

void testSound::PlayMusic() {
    playedMusic = SoundManagerComponent::Play("Music", std::nullopt, nullptr, "Music");
    // Play may give no sound; the end callback is then skipped, but the log line below is still
    // written.
    if (playedMusic != nullptr) {
        playedMusic->OnEnd = [](Engine::Ref<VorbexAudioSource>) { Engine::Log::Info("ONEND Music"); };
    }
    Engine::Log::Info("PLAYED SOUND Music →" + LogText::Of(playedMusic));
}

void testSound::PlayFx() {
    playedFx = SoundManagerComponent::Play("Fx", "Drum", nullptr, "Fx");
    if (playedFx != nullptr) {
        playedFx->OnEnd = [](Engine::Ref<VorbexAudioSource>) { Engine::Log::Info("ONEND FX"); };
    }
    Engine::Log::Info("PLAYED SOUND →" + LogText::Of(playedFx));
}

// The reference is kept after stopping, so later calls still pass the same sound until PlayMusic
// replaces it.
void testSound::Stop() { SoundManagerComponent::Stop(playedMusic); }
void testSound::Pause() { SoundManagerComponent::Pause(playedMusic); }
void testSound::Resume() { SoundManagerComponent::Resume(playedMusic); }
void testSound::ChangeAudio() { SoundManagerComponent::ChangeAudioOn(playedMusic, "Music", std::nullopt); }

void testSound::MuteAll() { SoundManagerComponent::MuteAll(); }
void testSound::MuteMusic() { SoundManagerComponent::MuteMusic(); }
void testSound::MuteFx() { SoundManagerComponent::MuteFX(); }
void testSound::UnMuteAll() { SoundManagerComponent::UnMuteAll(); }
void testSound::UnMuteMusic() { SoundManagerComponent::UnMuteMusic(); }
void testSound::UnMuteFx() { SoundManagerComponent::UnMuteFX(); }

void testSound::ChangeSnapshotToTest() { SoundManagerComponent::ChangeSnapshot("TEST", kSnapshotDelay); }
void testSound::ChangeSnapshotToMute() { SoundManagerComponent::ChangeSnapshot("MUTE", kSnapshotDelay); }

// Only forgets the two references; it asks the manager to stop nothing.
void testSound::ResetForTests() {
    playedMusic = Sound();
    playedFx = Sound();
}
