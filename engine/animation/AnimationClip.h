#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// A call an animation makes as it plays: the function bound under `functionName` on the animator, when the
// state's normalised time passes `time` (0 the clip's start, 1 its end).
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

// An animation of a state: a name, a length in seconds and its events. Created with std::make_shared, shared by
// the controllers that use it.
class AnimationClip {
public:
    AnimationClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    // A looping clip's events come again on every loop; a clip that does not loop makes them once per play.
    bool IsLooping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }

    void AddEvent(AnimationEvent event) { events_.push_back(std::move(event)); }
    const std::vector<AnimationEvent>& Events() const { return events_; }

private:
    std::string name_;
    float length_ = 0.0f;
    bool looping_ = false;
    std::vector<AnimationEvent> events_;
};

// A clip playing on a layer and its weight in the blend (the stand-in plays one clip at a time: 1).
struct AnimatorClipInfo {
    std::shared_ptr<AnimationClip> clip;
    float weight = 1.0f;
};

} // namespace Engine
