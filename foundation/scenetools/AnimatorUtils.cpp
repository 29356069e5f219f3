#include "foundation/scenetools/AnimatorUtils.h"

namespace Vorbex::Tools::Extensions {

Engine::Routine AnimatorUtils::PlayAndWaitAnimationEnd(Engine::Ref<Engine::Animator> animator, std::string stateName,
                                                       std::int32_t layerIndex) {
    animator->Play(stateName, layerIndex, 0.0f);
    co_await Engine::NextFrame{};
    // A named wait: g++ 12 mishandles a temporary with captures inside a co_await expression.
    Engine::WaitUntil ended([animator, stateName, layerIndex] {
        const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layerIndex);
        return !info.IsName(stateName) || info.normalizedTime >= 1.0f;
    });
    co_await ended;
}

} // namespace Vorbex::Tools::Extensions
