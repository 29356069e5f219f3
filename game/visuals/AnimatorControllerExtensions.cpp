/*
 * Runs callbacks when animator clips end and swaps clips in override controllers.
 * OnNextClipFinished waits on the main-thread executor, frame by frame, for a different clip and
 * then hands over to OnClipFinished, which turns the clip's length into a timed Sequence. The end
 * is thus a matter of elapsed time, not of an animator event. The replacing functions take the
 * controller's pairs out, edit that list and apply it back.
 */
#include "game/visuals/AnimatorControllerExtensions.h"

#include "engine/scene/Routine.h"
#include "foundation/sequence/Sequence.h"
#include "foundation/threading/MainThreadExecutor.h"

using Vorbex::Services::DevTools::Seconds;
using Vorbex::Services::DevTools::Sequence;
using Vorbex::Tools::Plexa::MainThreadExecutor;

namespace {

using ClipPair = AnimatorControllerExtensions::ClipPair;

std::shared_ptr<Engine::AnimationClip> CurrentClip(const Engine::Ref<Engine::Animator>& anim, std::int32_t layer) {
    if (!anim) return nullptr;
    const auto info = AnimatorControllerExtensions::GetCurrentClipInfo(*anim, layer);
    return info ? info->clip : nullptr;
}

// The pointer leads into pairs and holds only until that vector reallocates. Pairs without a base
// clip are passed over.
ClipPair* FirstNamed(std::vector<ClipPair>& pairs, std::string_view name) {
    for (auto& pair : pairs) {
        if (pair.first && pair.first->Name() == name) return &pair;
    }
    return nullptr;
}

// Takes its arguments by value because it goes on after the caller has returned.
Engine::Routine WaitForNextClip(Engine::Ref<Engine::Animator> anim, std::int32_t layer, std::function<void()> a) {
    const auto first = CurrentClip(anim, layer);
    if (!first) co_return;
    std::shared_ptr<Engine::AnimationClip> clip;
    // Clips are compared by identity, so the same clip looping or restarting does not end the
    // wait. Holding the first one as a shared pointer keeps its address from being reused by a new
    // clip.
    while (!clip || clip == first) {
        co_await Engine::WaitForNextFrame();
        // Without this exit a destroyed animator would yield null clips from then on and the loop
        // would never end.
        if (!anim) co_return;
        clip = CurrentClip(anim, layer);
    }
    AnimatorControllerExtensions::OnClipFinished(anim, layer, std::move(a));
}

} // namespace

std::shared_ptr<Engine::AnimationClip>
AnimatorControllerExtensions::AnimationClipOverrides::Get(std::string_view name) const {
    for (const auto& pair : *this) {
        if (pair.first && pair.first->Name() == name) return pair.second;
    }
    return nullptr;
}

void AnimatorControllerExtensions::AnimationClipOverrides::Set(std::string_view name,
                                                               std::shared_ptr<Engine::AnimationClip> clip) {
    if (auto* pair = FirstNamed(*this, name)) pair->second = std::move(clip);
}

void AnimatorControllerExtensions::OnNextClipFinished(const Engine::Ref<Engine::Animator>& anim,
                                                      std::function<void()> a) {
    OnNextClipFinished(anim, 0, std::move(a));
}

void AnimatorControllerExtensions::OnNextClipFinished(const Engine::Ref<Engine::Animator>& anim, std::int32_t layer,
                                                      std::function<void()> a) {
    // On the executor, so the wait outlives whoever asked.
    MainThreadExecutor::initPlexaThread(false);
    const auto executor = MainThreadExecutor::instance();
    // Without an executor the request is dropped and the callback is not called.
    if (!executor) return;
    executor->StartCoroutine(WaitForNextClip(anim, layer, std::move(a)));
}

void AnimatorControllerExtensions::OnClipFinished(const Engine::Ref<Engine::Animator>& anim, std::function<void()> a) {
    OnClipFinished(anim, 0, std::move(a));
}

void AnimatorControllerExtensions::OnClipFinished(const Engine::Ref<Engine::Animator>& anim, std::int32_t layer,
                                                  std::function<void()> a) {
    const auto clip = CurrentClip(anim, layer);
    if (!clip) return;
    // The wait is the whole length, whatever part has played: a 2-second clip caught at 1.5
    // seconds still waits 2.
    Sequence::Run(std::move(a), Seconds(clip->Length()));
}

std::optional<Engine::AnimatorClipInfo> AnimatorControllerExtensions::GetCurrentClipInfo(const Engine::Animator& anim,
                                                                                        std::int32_t layer) {
    auto clips = anim.GetCurrentAnimatorClipInfo(layer);
    if (clips.empty()) return std::nullopt;
    // Only the first clip counts when the layer reports several.
    return clips.front();
}

std::shared_ptr<Engine::AnimationOverrideController>
AnimatorControllerExtensions::GetOverrideController(const std::shared_ptr<Engine::AnimationController>& ac) {
    return std::make_shared<Engine::AnimationOverrideController>(ac);
}

void AnimatorControllerExtensions::ReplaceAnimationBy(Engine::AnimationOverrideController& aoc, std::string_view name,
                                                      std::shared_ptr<Engine::AnimationClip> clip) {
    std::vector<ClipPair> pairs;
    aoc.GetOverrides(pairs);
    if (auto* pair = FirstNamed(pairs, name)) pair->second = std::move(clip);
    aoc.ApplyOverrides(pairs);
}

void AnimatorControllerExtensions::ReplaceAllAnimationsBy(Engine::AnimationOverrideController& aoc,
                                                          std::shared_ptr<Engine::AnimationClip> clip) {
    std::vector<ClipPair> pairs;
    aoc.GetOverrides(pairs);
    // Copied, not moved, since the pairs share the one clip; a null clip leaves them all without a
    // replacement.
    for (auto& pair : pairs) pair.second = clip;
    aoc.ApplyOverrides(pairs);
}

void AnimatorControllerExtensions::ReplaceAllAnimationsBy(
    Engine::AnimationOverrideController& aoc,
    const std::vector<std::pair<std::string, std::shared_ptr<Engine::AnimationClip>>>& clips) {
    std::vector<ClipPair> pairs;
    aoc.GetOverrides(pairs);
    // Entries apply in order, so of two with the same name the later one stays.
    for (const auto& [name, clip] : clips) {
        if (auto* pair = FirstNamed(pairs, name)) pair->second = clip;
    }
    aoc.ApplyOverrides(pairs);
}
