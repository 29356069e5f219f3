#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/sound/SoundManager.h"
#include "game/sound/models/AudioClipsCategory.h"
#include "game/sound/models/IdentifiedMixer.h"
#include "game/sound/models/IdentifiedSnapshot.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Transform;
}

namespace Vorbex::Services::GameTools::Sound {

// The scene's sound catalogue (clips by category and id, mixer groups and snapshots by id) and the name-based
// sound operations. The operations are class-wide and read the catalogue of the component last created; they
// need one in the scene.
class SoundManagerComponent : public Engine::Behaviour {
public:
    static constexpr std::string_view INVALID_AUDIO_MIXER_ID_ERROR = "INVALID AUDIO MIXER ID";
    static constexpr std::string_view INVALID_AUDIO_SNAPSHOT_ID_ERROR = "INVALID AUDIO SNAPSHOT ID";
    static constexpr std::string_view INVALID_AUDIO_CLIP_KEY_ERROR = "INVALID AUDIO CLIP KEY";
    static constexpr std::string_view INVALID_AUDIO_CLIP_ID_ERROR = "INVALID AUDIO CLIP ID";

    static Engine::Ref<SoundManagerComponent> Instance();

    // None after a warning when the mixer group or the category is unknown. Without a position, the sound plays
    // where Instance is.
    static SoundManager::Sound Play(const std::string& audioClipCategory,
                                    const std::optional<std::string>& audioClipID = std::nullopt,
                                    const Engine::Transform* position = nullptr,
                                    const std::optional<std::string>& audioMixerGroupID = std::nullopt);

    // None for an unknown category. In a category of several clips, no id draws one and an unknown id throws
    // INVALID_AUDIO_CLIP_ID_ERROR; a category of one clip answers it whatever the id.
    static std::shared_ptr<models::IdentifiedAudioClip> GetIdentifiedClip(const std::string& key,
                                                                          const std::optional<std::string>& ID);
    static std::shared_ptr<models::IdentifiedMixer> GetIdentifiedMixer(const std::string& ID);
    static std::shared_ptr<models::IdentifiedSnapshot> GetIdentifiedSnapshot(const std::string& ID);

    static void Stop(const SoundManager::Sound& sound);
    static void Stop(const SoundManager::Filter& filter);
    static SoundManager::Sound Pause(const SoundManager::Sound& sound);
    static void Resume(const SoundManager::Sound& playedSound);
    static void MuteAll();
    static void MuteMusic();
    static void MuteFX();
    static void UnMuteAll();
    static void UnMuteMusic();
    static void UnMuteFX();

    // None, changing nothing, after a warning for an unknown id.
    static std::shared_ptr<models::IdentifiedSnapshot> ChangeSnapshot(const std::string& ID, std::int32_t timeDelay);
    static void ChangeAudioOn(const SoundManager::Sound& audioSource, const std::string& newAudioCatégory,
                              const std::optional<std::string>& newAudioId);

    void Awake() override;
    void Update() override;

    static void ResetForTests();

    bool MusicIsMuted = false;
    bool FXIsMuted = false;
    std::vector<std::shared_ptr<models::IdentifiedMixer>> Mixers;
    std::vector<std::shared_ptr<models::IdentifiedSnapshot>> Snapshots;
    std::vector<std::shared_ptr<models::AudioClipsCategory>> AudioClips;

private:
    void RefreshMuteMirrors();
};

} // namespace Vorbex::Services::GameTools::Sound
