#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/sound/VorbexAudioSource.h"

// The sound manager's test scene: plays the music and a drum, and drives the played music, the mutes and the
// mixer snapshots by name.
class testSound : public Engine::Behaviour {
public:
    using Sound = Engine::Ref<Vorbex::Services::GameTools::Sound::VorbexAudioSource>;

    void PlayMusic();
    void PlayFx();
    void Stop();
    void Pause();
    void Resume();
    void ChangeAudio();
    void MuteAll();
    void MuteMusic();
    void MuteFx();
    void UnMuteAll();
    void UnMuteMusic();
    void UnMuteFx();
    void ChangeSnapshotToTest();
    void ChangeSnapshotToMute();

    static Sound playedMusic;
    static Sound playedFx;

    static void ResetForTests();
};
