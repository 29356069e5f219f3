#include "backend/settings/EnvironmentCheckerBehaviour.h"

#include "backend/settings/EnvironmentChecker.h"
#include "engine/scene/GameObject.h"

void EnvironmentCheckerBehaviour::OnClose() {
    const auto banner = EnvironmentChecker::environmentCheckerBehaviour();
    if (banner == nullptr) return;
    if (banner->animator != nullptr) banner->animator->SetTrigger("Close");
    Engine::Object::Destroy(Engine::Ref<Engine::Object>(banner->GetGameObject()), 1.0f);
}

Engine::Routine EnvironmentCheckerBehaviour::DisplayWarning() {
    co_await Engine::WaitForSecondsRealtime(1.0f);
    const auto banner = EnvironmentChecker::environmentCheckerBehaviour();
    if (banner != nullptr && banner->animator != nullptr) banner->animator->SetTrigger("Show");
}
