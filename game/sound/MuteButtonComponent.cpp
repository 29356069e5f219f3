/*
 * Keeps a button's muted state and picture in step with SoundManager's flags. Update reads the
 * flags again each time, so a mute made elsewhere shows here too, while a click switches the
 * chosen kinds and redraws at once.
 */
#include "game/sound/MuteButtonComponent.h"

#include "engine/ui/Image.h"
#include "game/sound/SoundManager.h"

namespace Vorbex::Services::GameTools::Sound {

void MuteButtonComponent::Update() {
    switch (ActiveMute) {
    case MuteType::Music: IsMute = SoundManager::IsMusicMuted(); break;
    case MuteType::FX: IsMute = SoundManager::IsFXMuted(); break;
    // Counts as muted only when both kinds are: with music muted and effects audible, IsMute is
    // false and the next click mutes both.
    case MuteType::All: IsMute = SoundManager::IsMusicMuted() && SoundManager::IsFXMuted(); break;
    }
    RefreshImage();
}

void MuteButtonComponent::OnClick() {
    if (IsMute) {
        UnMute();
    } else {
        Mute();
    }
}

void MuteButtonComponent::Mute() {
    switch (ActiveMute) {
    case MuteType::Music: SoundManager::MuteMusic(); break;
    case MuteType::FX: SoundManager::MuteFX(); break;
    case MuteType::All: SoundManager::MuteAll(); break;
    }
    IsMute = true;
    RefreshImage();
}

void MuteButtonComponent::UnMute() {
    switch (ActiveMute) {
    case MuteType::Music: SoundManager::UnMuteMusic(); break;
    case MuteType::FX: SoundManager::UnMuteFX(); break;
    case MuteType::All: SoundManager::UnMuteAll(); break;
    }
    IsMute = false;
    RefreshImage();
}

void MuteButtonComponent::RefreshImage() {
    // The picture shown is named for what the next click does, not for the current state.
    if (auto image = GetComponent<Engine::Image>()) image->SetSprite(IsMute ? UnMuteSoundImage : MuteSoundImage);
}

} // namespace Vorbex::Services::GameTools::Sound
