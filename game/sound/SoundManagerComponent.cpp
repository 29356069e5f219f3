/*
 * Turns category, clip, mixer and snapshot ids into the objects SoundManager works with, then
 * hands the work over to it. The lookups read the lists of the component in the instance slot,
 * which Awake fills, so Awake must have run before them. Stopping, pausing, resuming and muting
 * need no component and pass straight through. The two public mute fields are copies of
 * SoundManager's flags, refreshed in Awake and Update; writing to them mutes nothing.
 */
#include "game/sound/SoundManagerComponent.h"

#include "engine/math/RandomGenerator.h"
#include "engine/scene/Transform.h"
#include "foundation/log/DovixLog.h"

#include <stdexcept>

namespace Vorbex::Services::GameTools::Sound {

using Services::UI::Orlacon::DovixLog;

namespace {

Engine::Ref<SoundManagerComponent>& InstanceSlot() {
    static Engine::Ref<SoundManagerComponent> instance;
    return instance;
}

// The first match wins when ids repeat, and null entries are skipped.
template <class Entry>
std::shared_ptr<Entry> FirstWithId(const std::vector<std::shared_ptr<Entry>>& entries, const std::string& id) {
    for (const auto& entry : entries) {
        if (entry && entry->ID == id) return entry;
    }
    return nullptr;
}

} // namespace

Engine::Ref<SoundManagerComponent> SoundManagerComponent::Instance() { return InstanceSlot(); }

void SoundManagerComponent::Awake() {
    // A later Awake replaces the earlier component, whose lists are then no longer read by the
    // lookups.
    InstanceSlot() = Engine::Ref<SoundManagerComponent>(this);
    RefreshMuteMirrors();
}

void SoundManagerComponent::Update() { RefreshMuteMirrors(); }

void SoundManagerComponent::RefreshMuteMirrors() {
    MusicIsMuted = SoundManager::IsMusicMuted();
    FXIsMuted = SoundManager::IsFXMuted();
}

SoundManager::Sound SoundManagerComponent::Play(const std::string& audioClipCategory,
                                                const std::optional<std::string>& audioClipID,
                                                const Engine::Transform* position,
                                                const std::optional<std::string>& audioMixerGroupID) {
    std::shared_ptr<Engine::AudioMixerGroup> mixerGroup;
    // Resolved before the clip, so an unknown mixer id ends the call before a clip is drawn or an
    // unknown clip id can throw. Without an id the group stays null and Init sets no output group.
    if (audioMixerGroupID) {
        const auto mixer = GetIdentifiedMixer(*audioMixerGroupID);
        if (!mixer || !mixer->Mixer) {
            DovixLog::LogWarning(INVALID_AUDIO_MIXER_ID_ERROR);
            return nullptr;
        }
        mixerGroup = mixer->Mixer;
    }
    auto clip = GetIdentifiedClip(audioClipCategory, audioClipID);
    if (!clip) {
        DovixLog::LogWarning(INVALID_AUDIO_CLIP_KEY_ERROR);
        return nullptr;
    }
    // The position is read once, so the sound does not follow the transform if it moves later.
    const Engine::Transform* where = position ? position : Instance()->GetTransform();
    return SoundManager::Play(where->Position(), std::move(clip), std::move(mixerGroup));
}

std::shared_ptr<models::IdentifiedAudioClip> SoundManagerComponent::GetIdentifiedClip(
    const std::string& key, const std::optional<std::string>& ID) {
    const auto category = FirstWithId(Instance()->AudioClips, key);
    if (!category) return nullptr;
    const auto& clips = category->AudioClips;
    if (clips.size() > 1) {
        if (!ID) {
            Engine::RandomGenerator random;
            // The drawn number is used directly as an index: with three clips the call is Next(3),
            // and 0, 1 and 2 are the valid results.
            return clips[static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(clips.size())))];
        }
        if (auto clip = FirstWithId(clips, *ID)) return clip;
        throw std::runtime_error(std::string(INVALID_AUDIO_CLIP_ID_ERROR));
    }
    // For a category without clips, at() throws std::out_of_range, whereas an unknown category
    // answers null above.
    return clips.at(0);
}

std::shared_ptr<models::IdentifiedMixer> SoundManagerComponent::GetIdentifiedMixer(const std::string& ID) {
    return FirstWithId(Instance()->Mixers, ID);
}

std::shared_ptr<models::IdentifiedSnapshot> SoundManagerComponent::GetIdentifiedSnapshot(const std::string& ID) {
    return FirstWithId(Instance()->Snapshots, ID);
}

void SoundManagerComponent::Stop(const SoundManager::Sound& sound) { SoundManager::Stop(sound); }
void SoundManagerComponent::Stop(const SoundManager::Filter& filter) { SoundManager::Stop(filter); }
SoundManager::Sound SoundManagerComponent::Pause(const SoundManager::Sound& sound) {
    return SoundManager::Pause(sound);
}
void SoundManagerComponent::Resume(const SoundManager::Sound& playedSound) { SoundManager::Resume(playedSound); }
void SoundManagerComponent::MuteAll() { SoundManager::MuteAll(); }
void SoundManagerComponent::MuteMusic() { SoundManager::MuteMusic(); }
void SoundManagerComponent::MuteFX() { SoundManager::MuteFX(); }
void SoundManagerComponent::UnMuteAll() { SoundManager::UnMuteAll(); }
void SoundManagerComponent::UnMuteMusic() { SoundManager::UnMuteMusic(); }
void SoundManagerComponent::UnMuteFX() { SoundManager::UnMuteFX(); }

std::shared_ptr<models::IdentifiedSnapshot> SoundManagerComponent::ChangeSnapshot(const std::string& ID,
                                                                                  std::int32_t timeDelay) {
    auto snapshot = GetIdentifiedSnapshot(ID);
    if (!snapshot) {
        DovixLog::LogWarning(INVALID_AUDIO_SNAPSHOT_ID_ERROR);
        return nullptr;
    }
    return SoundManager::ChangeSnapshot(std::move(snapshot), static_cast<float>(timeDelay));
}

void SoundManagerComponent::ChangeAudioOn(const SoundManager::Sound& audioSource,
                                          const std::string& newAudioCatégory,
                                          const std::optional<std::string>& newAudioId) {
    // Found before the sound is touched, so an unknown category leaves it playing its old clip. An
    // unknown id in a category of several clips throws out of this method, also before any change.
    auto clip = GetIdentifiedClip(newAudioCatégory, newAudioId);
    if (!clip) {
        DovixLog::LogWarning(INVALID_AUDIO_CLIP_KEY_ERROR);
        return;
    }
    SoundManager::ChangeAudioOn(audioSource, std::move(clip));
}

// Empties only the instance slot; SoundManager's registry and flags have their own reset.
void SoundManagerComponent::ResetForTests() { InstanceSlot() = nullptr; }

} // namespace Vorbex::Services::GameTools::Sound
