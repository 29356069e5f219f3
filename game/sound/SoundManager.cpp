/*
 * Starts sounds, files each playing one in a list by kind, and lets callers pause, resume, mute or
 * stop them singly or by filter. The Play overloads that take a clip or a source build a
 * VorbexAudioSource and end in Play(const Sound&), which applies the kind's mute flag and
 * registers the sound. A sound leaves the registry through Unregister, which its own Stop calls,
 * so a sound that runs out and one stopped from here take the same way out. Registry, mute flags
 * and active snapshot sit in one State object.
 */
#include "game/sound/SoundManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/log/DovixLog.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Vorbex::Services::GameTools::Sound {

using models::SoundType;
using Services::UI::Orlacon::DovixLog;

namespace {

using SoundList = std::vector<SoundManager::Sound>;

struct State {
    std::shared_ptr<models::IdentifiedSnapshot> activeSnapshot;
    // Both kinds start unmuted; operator[] adds a false entry for a kind the map lacks, so such a
    // kind reads as unmuted.
    std::map<SoundType, bool> mutedType{{SoundType::Music, false}, {SoundType::FX, false}};
    // Lists by kind, in the order the kinds were first played.
    std::vector<std::pair<SoundType, SoundList>> activeSounds;
};

// Built at the first call, so it does not depend on the order in which static objects of different
// source files are initialized.
State& GetState() {
    static State state;
    return state;
}

// Null until ListOf has made a list for the kind; a list that has been emptied stays and is still
// found.
SoundList* FindList(SoundType type) {
    for (auto& [kind, list] : GetState().activeSounds) {
        if (kind == type) return &list;
    }
    return nullptr;
}

// Adding a list can move the others in memory, so a pointer from FindList or ListHolding must not
// be used after this call.
SoundList& ListOf(SoundType type) {
    if (SoundList* list = FindList(type)) return *list;
    return GetState().activeSounds.emplace_back(type, SoundList{}).second;
}

// Searches the lists of all kinds, not just the one the sound's clip names, so the answer does not
// depend on its current clip.
SoundList* ListHolding(const SoundManager::Sound& sound) {
    for (auto& [kind, list] : GetState().activeSounds) {
        if (std::find(list.begin(), list.end(), sound) != list.end()) return &list;
    }
    return nullptr;
}

void Remove(SoundList& list, const SoundManager::Sound& sound) {
    const auto it = std::find(list.begin(), list.end(), sound);
    if (it != list.end()) list.erase(it);
}

void AddOnce(SoundList& list, const SoundManager::Sound& sound) {
    if (std::find(list.begin(), list.end(), sound) == list.end()) list.push_back(sound);
}

void NotRegistered() { DovixLog::LogWarning(SoundManager::AUDIO_SOURCE_IS_NOT_REGISTERED); }

// Passes no audio source to Init, which therefore adds one to the object. Position or parent must
// be set before this call, because the sound starts inside it.
SoundManager::Sound PlayOnNewObject(Engine::Ref<Engine::GameObject> object,
                                    std::shared_ptr<models::IdentifiedAudioClip> audioClip,
                                    std::shared_ptr<Engine::AudioMixerGroup> audioMixer,
                                    SoundManager::EndAction onEnd) {
    auto sound = object->AddComponent<VorbexAudioSource>();
    sound->Init(std::move(audioClip), std::move(audioMixer), nullptr, std::move(onEnd));
    return SoundManager::Play(sound);
}

} // namespace

std::shared_ptr<models::IdentifiedSnapshot> SoundManager::ActiveSnapshot() { return GetState().activeSnapshot; }
bool SoundManager::IsFXMuted() { return GetState().mutedType[SoundType::FX]; }
bool SoundManager::IsMusicMuted() { return GetState().mutedType[SoundType::Music]; }

SoundManager::Sound SoundManager::Play(const Engine::Vector3& position,
                                       std::shared_ptr<models::IdentifiedAudioClip> audioClip,
                                       std::shared_ptr<Engine::AudioMixerGroup> audioMixer, EndAction onEnd) {
    auto object = Engine::GameObject::Create();
    object->GetTransform()->SetPosition(position);
    return PlayOnNewObject(object, std::move(audioClip), std::move(audioMixer), std::move(onEnd));
}

SoundManager::Sound SoundManager::Play(Engine::Transform* parent,
                                       std::shared_ptr<models::IdentifiedAudioClip> audioClip,
                                       std::shared_ptr<Engine::AudioMixerGroup> audioMixer, EndAction onEnd) {
    auto object = Engine::GameObject::Create();
    object->GetTransform()->SetParent(parent, true);
    return PlayOnNewObject(object, std::move(audioClip), std::move(audioMixer), std::move(onEnd));
}

SoundManager::Sound SoundManager::Play(const Engine::Ref<Engine::AudioSource>& audioSource,
                                       std::shared_ptr<Engine::AudioClip> audioClip, SoundType type,
                                       EndAction onEnd) {
    // The clip has to be on the source first: the overload called next reads it back to build the
    // record.
    audioSource->SetClip(std::move(audioClip));
    return Play(audioSource, type, std::move(onEnd));
}

SoundManager::Sound SoundManager::Play(const Engine::Ref<Engine::AudioSource>& audioSource, SoundType type,
                                       EndAction onEnd) {
    const auto& clip = audioSource->Clip();
    // A source without a clip still gets a record, so Play files the sound under the caller's type
    // instead of falling back to FX.
    auto record = std::make_shared<models::IdentifiedAudioClip>(clip, clip ? clip->Name() : std::string(), type);
    auto sound = audioSource->GetGameObject()->AddComponent<VorbexAudioSource>();
    // The null mixer group leaves the output group already set on the source unchanged.
    sound->Init(std::move(record), nullptr, audioSource, std::move(onEnd));
    return Play(sound);
}

SoundManager::Sound SoundManager::Play(const Sound& sound) {
    sound->GetGameObject()->SetName(sound->ID);
    const SoundType type = sound->Clip ? sound->Clip->Type : SoundType::FX;
    // Muted before it starts, so a sound of a muted kind is not heard for a moment first.
    if (GetState().mutedType[type]) sound->Mute();
    sound->Play();
    // A sound with nothing to play has already stopped itself and stays out of the registry.
    if (!sound->IsStopped()) AddOnce(ListOf(type), sound);
    return sound;
}

// A stopped sound is no longer listed, so stopping it a second time only logs the warning.
void SoundManager::Stop(const Sound& audioSource) {
    if (!IsSourceRegistered(audioSource)) {
        NotRegistered();
        return;
    }
    if (!audioSource->IsStopped()) audioSource->Stop();
    // The sound's own Stop has already done this; the call matters for one that was marked stopped
    // while still listed.
    Unregister(audioSource);
}

// Answers its argument in either case, so the result does not tell whether the sound was paused.
SoundManager::Sound SoundManager::Pause(const Sound& audioSource) {
    if (!IsSourceRegistered(audioSource)) {
        NotRegistered();
        return audioSource;
    }
    audioSource->Pause();
    return audioSource;
}

void SoundManager::Resume(const Sound& audioSource) {
    if (!IsSourceRegistered(audioSource)) return;
    if (audioSource->IsPaused()) {
        audioSource->Resume();
    } else {
        // Going through Play again reapplies the kind's mute flag, and AddOnce keeps the sound
        // from being listed twice.
        Play(audioSource);
    }
}

// Sounds come back kind by kind in registry order. Each is added to the result before its action
// runs, and empty references are skipped before the filter sees them, so a filter may dereference
// its argument without a check.
std::vector<SoundManager::Sound> SoundManager::AffectAllFilteredAudio(const Filter& filter,
                                                                      const std::function<void(Sound&)>& action) {
    // A copy: stopping a sound takes it out of the registry while it is walked.
    const auto registry = GetState().activeSounds;
    std::vector<Sound> affected;
    for (const auto& [kind, list] : registry) {
        for (Sound sound : list) {
            if (!sound || !filter(sound)) continue;
            affected.push_back(sound);
            action(sound);
        }
    }
    return affected;
}

void SoundManager::Stop(const Filter& filter) {
    AffectAllFilteredAudio(filter, [](Sound& sound) { sound->Stop(); });
}
std::vector<SoundManager::Sound> SoundManager::Pause(const Filter& filter) {
    return AffectAllFilteredAudio(filter, [](Sound& sound) { sound->Pause(); });
}
std::vector<SoundManager::Sound> SoundManager::Resume(const Filter& filter) {
    return AffectAllFilteredAudio(filter, [](Sound& sound) { sound->Resume(); });
}
std::vector<SoundManager::Sound> SoundManager::Mute(const Filter& filter) {
    return AffectAllFilteredAudio(filter, [](Sound& sound) { sound->Mute(); });
}
std::vector<SoundManager::Sound> SoundManager::UnMute(const Filter& filter) {
    return AffectAllFilteredAudio(filter, [](Sound& sound) { sound->UnMute(); });
}

void SoundManager::MuteMusic() { Mute(SoundType::Music); }
void SoundManager::MuteFX() { Mute(SoundType::FX); }
void SoundManager::MuteAll() {
    MuteFX();
    MuteMusic();
}
void SoundManager::UnMuteMusic() { UnMute(SoundType::Music); }
void SoundManager::UnMuteFX() { UnMute(SoundType::FX); }
void SoundManager::UnMuteAll() {
    UnMuteFX();
    UnMuteMusic();
}

// The flag covers sounds played later, the filter those already registered; both are needed for
// the whole kind to fall silent.
void SoundManager::Mute(SoundType type) {
    GetState().mutedType[type] = true;
    Mute([type](const Sound& sound) { return sound->Clip && sound->Clip->Type == type; });
}

// Also unmutes sounds of this kind that were muted one by one through a filter.
void SoundManager::UnMute(SoundType type) {
    GetState().mutedType[type] = false;
    UnMute([type](const Sound& sound) { return sound->Clip && sound->Clip->Type == type; });
}

// Each sound goes through its own Stop, so end callbacks run and objects are destroyed. A sound
// started by such a callback is not in the copy being walked and survives. Mute flags and the
// active snapshot stay.
void SoundManager::Flush() {
    Stop([](const Sound&) { return true; });
}

std::shared_ptr<models::IdentifiedSnapshot> SoundManager::ChangeSnapshot(
    std::shared_ptr<models::IdentifiedSnapshot> snapshot, float timeDelay) {
    if (snapshot && snapshot->Snapshot) snapshot->Snapshot->TransitionTo(timeDelay);
    // Recorded at once, though the transition may still be running. A null snapshot is recorded
    // too, after which ActiveSnapshot answers none.
    GetState().activeSnapshot = snapshot;
    return snapshot;
}

void SoundManager::ChangeAudioOn(const Sound& audioSource, std::shared_ptr<models::IdentifiedAudioClip> newAudio) {
    // Read before Replace overwrites Clip. A Music sound given an FX clip leaves the Music list
    // and joins the end of the FX list.
    const SoundType oldType = audioSource->Clip ? audioSource->Clip->Type : SoundType::FX;
    if (newAudio && newAudio->Type != oldType) {
        // The removal comes before ListOf, which may add a list and leave this pointer dangling.
        if (SoundList* old = FindList(oldType)) Remove(*old, audioSource);
        AddOnce(ListOf(newAudio->Type), audioSource);
    }
    audioSource->Replace(std::move(newAudio));
}

bool SoundManager::IsSourceRegistered(const Sound& audioSource) { return ListHolding(audioSource) != nullptr; }

std::vector<SoundManager::Sound> SoundManager::GetRegisteredSounds(SoundType type) {
    const SoundList* list = FindList(type);
    // A copy, so the caller can stop the sounds while walking it.
    return list ? *list : std::vector<Sound>{};
}

// Does nothing for a sound in no list, so repeated calls are harmless. Emptied lists stay, which
// keeps each kind's place in the order.
void SoundManager::Unregister(const Sound& sound) {
    for (auto& [kind, list] : GetState().activeSounds) Remove(list, sound);
}

// Drops the entries without stopping their sounds or running their end callbacks.
void SoundManager::ResetForTests() { GetState() = State{}; }

} // namespace Vorbex::Services::GameTools::Sound
