#pragma once

#include "engine/animation/AnimationClip.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// An animator's state machine as far as clips go: which clip each state plays.
class AnimationController {
public:
    explicit AnimationController(std::string name = {}) : name_(std::move(name)) {}
    virtual ~AnimationController() = default;

    const std::string& Name() const { return name_; }

    // The clip the state plays; null for a state without one.
    virtual std::shared_ptr<AnimationClip> ClipOf(std::string_view stateName) const;
    // Every clip the states play, once each, in the order the states were given their clips.
    virtual std::vector<std::shared_ptr<AnimationClip>> AnimationClips() const;

    // Scripting, for tests and scene builders: the state plays this clip.
    void SetStateClip(std::string stateName, std::shared_ptr<AnimationClip> clip);

private:
    std::string name_;
    std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> states_;
};

// A controller over another whose clips it replaces: the base's states play the replacement of their clip when
// there is one.
class AnimationOverrideController : public AnimationController {
public:
    using ClipPair = std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>;

    explicit AnimationOverrideController(std::shared_ptr<AnimationController> base);

    const std::shared_ptr<AnimationController>& Base() const { return base_; }
    std::size_t OverridesCount() const { return base_ ? base_->AnimationClips().size() : 0; }

    // One pair per clip of the base, in its order: the base clip and its replacement (null when none).
    void GetOverrides(std::vector<ClipPair>& overrides) const;
    // Each pair whose first clip is one of the base's sets that clip's replacement (null restores it); other
    // pairs are ignored. Recorded.
    void ApplyOverrides(const std::vector<ClipPair>& overrides);
    std::size_t ApplyCount() const { return applyCount_; }

    std::shared_ptr<AnimationClip> ClipOf(std::string_view stateName) const override;
    std::vector<std::shared_ptr<AnimationClip>> AnimationClips() const override;

private:
    std::shared_ptr<AnimationClip> Replaced(const std::shared_ptr<AnimationClip>& clip) const;

    std::shared_ptr<AnimationController> base_;
    std::map<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>> replacements_;
    std::size_t applyCount_ = 0;
};

} // namespace Engine
