/*
 * Builds the warning banner in code for STAGE builds and does nothing for the others. The banner's
 * component is published through the reference shared with EnvironmentCheckerBehaviour, where the
 * delayed "Show" and the later "Close" look it up.
 */
#include "backend/settings/EnvironmentChecker.h"

#include "engine/scene/GameObject.h"

using Vorbex::Services::Nimbrel::WorkspaceSettings;

void EnvironmentChecker::CheckEnv() { CheckEnv(WorkspaceSettings::GetEnvironment()); }

void EnvironmentChecker::CheckEnv(WorkspaceSettings::ENVIRONMENT builtFor) {
    if (builtFor != WorkspaceSettings::ENVIRONMENT::STAGE) return;
    // Our resources hold settings texts, not scene objects: the banner template is put together here.
    auto holder = Engine::GameObject::Create(std::string(kTemplatePath.substr(kTemplatePath.rfind('/') + 1)));
    auto banner = holder->AddComponent<EnvironmentCheckerBehaviour>();
    banner->animator = holder->AddComponent<Engine::Animator>();
    environmentCheckerBehaviour() = banner;
    Engine::Object::DontDestroyOnLoad(Engine::Ref<Engine::Object>(holder));
    // This second component only runs the coroutine. Its own animator stays unset, because
    // DisplayWarning works on the component published above.
    const auto runner = holder->AddComponent<EnvironmentCheckerBehaviour>();
    runner->StartCoroutine(EnvironmentCheckerBehaviour::DisplayWarning());
}

Engine::Ref<EnvironmentCheckerBehaviour>& EnvironmentChecker::environmentCheckerBehaviour() {
    return EnvironmentCheckerBehaviour::Banner();
}

void EnvironmentChecker::ResetForTests() { environmentCheckerBehaviour() = nullptr; }
