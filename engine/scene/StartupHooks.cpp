#include "engine/scene/StartupHooks.h"

#include "engine/scene/detail/World.h"

#include <utility>

namespace Engine {

void StartupHooks::Register(StartupPhase phase, Hook hook) {
    if (!hook) return;
    auto& hooks = Detail::TheWorld().startupHooks;
    (phase == StartupPhase::BeforeSceneLoad ? hooks.beforeSceneLoad : hooks.afterSceneLoad)
        .push_back(std::move(hook));
}

namespace Detail {

void RunStartupHooks(StartupPhase phase) {
    auto& hooks = TheWorld().startupHooks;
    bool& ran = phase == StartupPhase::BeforeSceneLoad ? hooks.beforeRan : hooks.afterRan;
    if (ran) return;
    ran = true;
    // Taken out first: a hook may register more, which then never run.
    auto due = std::move(phase == StartupPhase::BeforeSceneLoad ? hooks.beforeSceneLoad : hooks.afterSceneLoad);
    for (auto& hook : due) Guarded(hook);
}

} // namespace Detail
} // namespace Engine
