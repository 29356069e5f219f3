/*
 * Wires the click at Start; the scene name is read at each click, so a later change to
 * TargetSceneName counts.
 */
#include "foundation/ui/GoToSceneComponent.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace Vorbex::Services::DevTools::SceneNavigation::Plexa {

void GoToSceneComponent::Start() {
    Engine::Ref<Engine::Button> button = GetComponent<Engine::Button>();
    if (!button) button = GetGameObject()->AddComponent<Engine::Button>();
    // The listener captures a Ref rather than a bare this, so it can test the component before
    // using it.
    const Engine::Ref<GoToSceneComponent> self(this);
    button->OnClick().AddListener([self] {
        if (self) Engine::SceneManager::LoadScene(self->TargetSceneName, Engine::LoadSceneMode::Single);
    });
}

} // namespace Vorbex::Services::DevTools::SceneNavigation::Plexa
