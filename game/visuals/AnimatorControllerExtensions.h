#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Waiting for animator clips to end, and replacing the clips of a state machine.
class AnimatorControllerExtensions {
public:
    using ClipPair = Engine::AnimationOverrideController::ClipPair;

    // Base clips and their replacements, reached by the base clip's name.
    class AnimationClipOverrides : public std::vector<ClipPair> {
    public:
        explicit AnimationClipOverrides(std::size_t capacity) { reserve(capacity); }

        // The replacement in the first pair whose base clip has that name; null when none has.
        std::shared_ptr<Engine::AnimationClip> Get(std::string_view name) const;
        // Nothing happens when no pair's base clip has that name.
        void Set(std::string_view name, std::shared_ptr<Engine::AnimationClip> clip);
    };

    // Waits for the layer's clip to give way to another (frames without a clip do not count), then calls `a`
    // once that clip has played its full length. Nothing is called when no clip plays at the start.
    static void OnNextClipFinished(const Engine::Ref<Engine::Animator>& anim, std::function<void()> a);
    static void OnNextClipFinished(const Engine::Ref<Engine::Animator>& anim, std::int32_t layer,
                                   std::function<void()> a);
    // Calls `a` after the full length of the clip playing now; nothing when none plays.
    static void OnClipFinished(const Engine::Ref<Engine::Animator>& anim, std::function<void()> a);
    static void OnClipFinished(const Engine::Ref<Engine::Animator>& anim, std::int32_t layer,
                               std::function<void()> a);
    static std::optional<Engine::AnimatorClipInfo> GetCurrentClipInfo(const Engine::Animator& anim,
                                                                      std::int32_t layer);

    static std::shared_ptr<Engine::AnimationOverrideController>
    GetOverrideController(const std::shared_ptr<Engine::AnimationController>& ac);
    static void ReplaceAnimationBy(Engine::AnimationOverrideController& aoc, std::string_view name,
                                   std::shared_ptr<Engine::AnimationClip> clip);
    static void ReplaceAllAnimationsBy(Engine::AnimationOverrideController& aoc,
                                       std::shared_ptr<Engine::AnimationClip> clip);
    static void
    ReplaceAllAnimationsBy(Engine::AnimationOverrideController& aoc,
                           const std::vector<std::pair<std::string, std::shared_ptr<Engine::AnimationClip>>>& clips);
};
