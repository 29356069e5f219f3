/*
 * Shows and closes the banner through the shared Banner() reference rather than through this, so
 * any instance can act for it.
 */
#include "backend/settings/EnvironmentCheckerBehaviour.h"

#include "engine/scene/GameObject.h"

void EnvironmentCheckerBehaviour::OnClose() {
    const auto banner = Banner();
    if (banner == nullptr) return;
    if (banner->animator != nullptr) banner->animator->SetTrigger("Close");
    // The delay leaves the "Close" animation a second to play before its object goes.
    Engine::Object::Destroy(Engine::Ref<Engine::Object>(banner->GetGameObject()), 1.0f);
}

Engine::Routine EnvironmentCheckerBehaviour::DisplayWarning() {
    co_await Engine::WaitForSecondsRealtime(1.0f);
    // Looked up after the wait, since the banner may have been closed or reset meanwhile.
    const auto banner = Banner();
    if (banner != nullptr && banner->animator != nullptr) banner->animator->SetTrigger("Show");
}

Engine::Ref<EnvironmentCheckerBehaviour>& EnvironmentCheckerBehaviour::Banner() {
    static Engine::Ref<EnvironmentCheckerBehaviour> banner;
    return banner;
}
