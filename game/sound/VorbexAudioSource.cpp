/*
 * Runs one sound from its start to the destruction of its game object. Init supplies the source
 * and clip and must come before Play, which starts the source and a repeating check that calls
 * Stop once the clip has run out. Whether the check, a caller or the object's destruction ends the
 * sound, the way out is Stop, which unregisters it, runs the end callback and destroys the object
 * if that is not already under way.
 */
#include "game/sound/VorbexAudioSource.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/sound/SoundManager.h"

#include <utility>

namespace Vorbex::Services::GameTools::Sound {

using DevTools::Seconds;
using DevTools::Sequence;

namespace {

// How often a playing sound checks whether its clip has run out.
constexpr float kEndCheckSeconds = 0.33f;

const char* Flag(bool value) { return value ? "True" : "False"; }

} // namespace

VorbexAudioSource::VorbexAudioSource(Engine::Ref<Engine::AudioSource> audioSource, models::SoundType type,
                                     const std::string& id) {
    Init(std::move(audioSource), type, id);
}

void VorbexAudioSource::Init(std::shared_ptr<models::IdentifiedAudioClip> audioClip,
                             std::shared_ptr<Engine::AudioMixerGroup> audioMixer,
                             Engine::Ref<Engine::AudioSource> audioSource, EndAction onEnd) {
    AudioSource = audioSource ? std::move(audioSource) : GetGameObject()->AddComponent<Engine::AudioSource>();
    AudioSource->SetClip(audioClip ? audioClip->AudioClip : nullptr);
    // SoundManager later uses this as the object's name: a mixer group named "Main" and a clip id
    // "tap" give "VorbexAudioSource_Maintap".
    ID = "VorbexAudioSource_";
    if (audioMixer) {
        AudioSource->SetOutputAudioMixerGroup(audioMixer);
        ID += audioMixer->Name();
    }
    if (audioClip) ID += audioClip->ID;
    Clip = std::move(audioClip);
    OnEnd = std::move(onEnd);
    isPaused_ = false;
    isStopped_ = false;
}

void VorbexAudioSource::Init(Engine::Ref<Engine::AudioSource> audioSource, models::SoundType type,
                             const std::string& /*id*/) {
    AudioSource = std::move(audioSource);
    const auto& clip = AudioSource ? AudioSource->Clip() : nullptr;
    Clip = std::make_shared<models::IdentifiedAudioClip>(clip, "Clip_" + (clip ? clip->Name() : std::string()), type);
}

void VorbexAudioSource::Play() {
    if (AudioSource) AudioSource->Play();
    // The check made by an earlier Play is kept, so a replay or a replaced clip does not add a
    // second one.
    if (_stopSequence) return;
    _stopSequence = Sequence::Create();
    // Holds a reference, not the bare pointer, so that a check firing after the component is gone
    // can find null and return.
    _stopSequence->AddAction([self = Engine::Ref<VorbexAudioSource>(this)] {
        VorbexAudioSource* sound = self.Get();
        if (!sound || sound->isStopped_) return;
        // A paused source keeps its time, so only a clip that ran out (or a source gone) ends the sound.
        const Engine::AudioSource* source = sound->AudioSource.Get();
        if (!source || (source->Time() == 0.0f && !source->IsPlaying())) sound->Stop();
    });
    // The end is noticed at the next check, not at once: a clip of 1 second is found finished at
    // about 1.32 seconds, the fourth interval.
    _stopSequence->RunRepeat(-1, Seconds(0), Seconds(kEndCheckSeconds));
}

void VorbexAudioSource::Stop() {
    if (isStopped_) return;
    // Set before the rest, because OnEnd or the object's destruction can lead back into Stop; the
    // flag makes those calls return, so OnEnd does not run twice.
    isStopped_ = true;
    const Engine::Ref<VorbexAudioSource> self(this);
    // Done before OnEnd, so a callback that asks for the registered sounds no longer finds this
    // one.
    SoundManager::Unregister(self);
    if (_stopSequence && _stopSequence->IsRunning()) _stopSequence->StopNow();
    if (AudioSource) AudioSource->Stop();
    if (OnEnd) OnEnd(self);
    if (!destroying_) Engine::Object::Destroy(Engine::Ref<Engine::Object>(GetGameObject()));
}

void VorbexAudioSource::Pause() {
    if (isPaused_) return;
    isPaused_ = true;
    if (AudioSource) AudioSource->Pause();
}

void VorbexAudioSource::Resume() {
    if (isPaused_) {
        isPaused_ = false;
        if (AudioSource) AudioSource->UnPause();
    } else if (AudioSource && !AudioSource->IsPlaying()) {
        // Reached when the source is neither paused nor playing, so it is started again instead of
        // unpaused.
        Play();
    }
}

void VorbexAudioSource::Mute() {
    if (AudioSource) AudioSource->SetMute(true);
    isMuted_ = true;
}

void VorbexAudioSource::UnMute() {
    if (AudioSource) AudioSource->SetMute(false);
    isMuted_ = false;
}

void VorbexAudioSource::Replace(std::shared_ptr<models::IdentifiedAudioClip> newAudio) {
    if (AudioSource) {
        AudioSource->Stop();
        AudioSource->SetClip(newAudio ? newAudio->AudioClip : nullptr);
    }
    // ID and OnEnd stay as they were, so the callback given for the first clip runs when the new
    // one ends.
    Clip = std::move(newAudio);
    Play();
}

std::string VorbexAudioSource::ToString() const {
    return "ID: " + ID + "\nAudioSource: " + (AudioSource ? AudioSource->ToString() : std::string("null")) +
           "\nClip: " + (Clip ? Clip->ToString() : std::string("null")) + "\nIsPaused: " + Flag(isPaused_) +
           "\nIsStopped: " + Flag(isStopped_) + "\nOnEnd: " + (OnEnd ? "set" : "null");
}

void VorbexAudioSource::OnDestroy() {
    // Destroyed some other way: the same stop, without destroying the object a second time.
    destroying_ = true;
    Stop();
}

} // namespace Vorbex::Services::GameTools::Sound
