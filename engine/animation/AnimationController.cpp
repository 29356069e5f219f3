/*
 * Maps state names to clips and lets an override controller swap those clips without changing its
 * base. The base class searches its own list of states; the override asks its base first and
 * passes the answer through Replaced. Replacements are keyed by the base's clip, not by state, so
 * one replacement serves all states that play that clip.
 */
#include "engine/animation/AnimationController.h"

#include <algorithm>

namespace Engine {

// Null comes back both for an unknown state and for a state whose clip was set to null.
std::shared_ptr<AnimationClip> AnimationController::ClipOf(std::string_view stateName) const {
    const auto found = std::find_if(states_.begin(), states_.end(),
                                    [stateName](const auto& state) { return state.first == stateName; });
    return found == states_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<AnimationClip>> AnimationController::AnimationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const auto& [state, clip] : states_) {
        // Clips are compared by pointer: states playing A, B and A again give A, B.
        if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
    }
    return clips;
}

void AnimationController::SetStateClip(std::string stateName, std::shared_ptr<AnimationClip> clip) {
    const auto found = std::find_if(states_.begin(), states_.end(),
                                    [&stateName](const auto& state) { return state.first == stateName; });
    // A state given a new clip keeps its place in the list, and so its place in the clip order.
    if (found != states_.end()) {
        found->second = std::move(clip);
    } else {
        states_.emplace_back(std::move(stateName), std::move(clip));
    }
}

// The base class is built before base_, so the name is read before the pointer is moved away.
AnimationOverrideController::AnimationOverrideController(std::shared_ptr<AnimationController> base)
    : AnimationController(base ? base->Name() + " (Override)" : std::string()), base_(std::move(base)) {}

void AnimationOverrideController::GetOverrides(std::vector<ClipPair>& overrides) const {
    overrides.clear();
    if (!base_) return;
    for (const auto& clip : base_->AnimationClips()) {
        const auto found = replacements_.find(clip);
        overrides.emplace_back(clip, found == replacements_.end() ? nullptr : found->second);
    }
}

void AnimationOverrideController::ApplyOverrides(const std::vector<ClipPair>& overrides) {
    // Counted even when there is no base or no pair applies.
    ++applyCount_;
    if (!base_) return;
    const auto clips = base_->AnimationClips();
    for (const auto& [original, replacement] : overrides) {
        // The key must be the base's own clip; a replacement given as the key is skipped. With
        // duplicate pairs the later one wins.
        if (!original || std::find(clips.begin(), clips.end(), original) == clips.end()) continue;
        if (replacement) {
            replacements_[original] = replacement;
        } else {
            replacements_.erase(original);
        }
    }
}

// Looks up one step only: with A to B and B to C, A gives B, not C.
std::shared_ptr<AnimationClip> AnimationOverrideController::Replaced(const std::shared_ptr<AnimationClip>& clip) const {
    if (!clip) return clip;
    const auto found = replacements_.find(clip);
    return found == replacements_.end() ? clip : found->second;
}

std::shared_ptr<AnimationClip> AnimationOverrideController::ClipOf(std::string_view stateName) const {
    return base_ ? Replaced(base_->ClipOf(stateName)) : nullptr;
}

std::vector<std::shared_ptr<AnimationClip>> AnimationOverrideController::AnimationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    if (!base_) return clips;
    // One entry per base clip in the base's order, so positions match the pairs of GetOverrides.
    for (const auto& clip : base_->AnimationClips()) clips.push_back(Replaced(clip));
    return clips;
}

} // namespace Engine
