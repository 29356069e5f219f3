#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What was asked of an animator, in order, for tests.
struct AnimatorCall {
    enum class Kind { Play, CrossFade, SetBool, SetInteger, SetFloat, SetTrigger, ResetTrigger, SetSpeed, Rebind };
    Kind kind = Kind::Play;
    std::string name;   // state or parameter (a parameter asked by id: its name when StringToHash made the id)
    std::int32_t id = 0; // the parameter's id
    std::int32_t layer = 0;
    float time = 0.0f;  // normalized start time (Play, CrossFade); transition duration is in `value`
    float value = 0.0f; // float value, integer value, flag (1/0), speed or transition duration
};

// The animator stand-in: states play on layers, their normalized time advancing with scaled time × speed /
// the state's length (its clip's, else scripted, else 1 s); parameters are stored by id; transitions between
// states are not simulated beyond what Play and CrossFade ask. As a state's time passes the events of its clip,
// the functions bound under their names are called (after every layer has advanced). Every request is recorded.
class Animator : public Behaviour {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;

    // Layer -1 is the base layer. With kKeepTime, a state already playing keeps its time and another one starts
    // at 0. An invalid layer is logged as a warning and ignored.
    void Play(std::string_view stateName, std::int32_t layer = -1, float normalizedTime = kKeepTime);
    // Switches at once (the fade itself is not simulated).
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, std::int32_t layer = -1,
                   float normalizedTimeOffset = kKeepTime);

    // A parameter's id: the same for a name in every run (a 32-bit FNV-1a hash of its UTF-8 bytes).
    static std::int32_t StringToHash(std::string_view name);

    void SetBool(std::string_view name, bool value);
    void SetBool(std::int32_t id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(std::int32_t id) const;
    void SetInteger(std::string_view name, std::int32_t value);
    void SetInteger(std::int32_t id, std::int32_t value);
    std::int32_t GetInteger(std::string_view name) const;
    std::int32_t GetInteger(std::int32_t id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(std::int32_t id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(std::int32_t id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(std::int32_t id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(std::int32_t id);
    bool IsTriggerSet(std::string_view name) const;
    bool IsTriggerSet(std::int32_t id) const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed);
    // Back to the start: every layer in its default state at time 0, parameters cleared.
    void Rebind();

    std::int32_t LayerCount() const { return static_cast<std::int32_t>(layers_.size()); }
    // Empty for an invalid layer.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(std::int32_t layerIndex) const;
    // The clip of the layer's current state; empty without one or for an invalid layer.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(std::int32_t layerIndex) const;

    // Where the states' clips come from; none at first.
    const std::shared_ptr<AnimationController>& Controller() const { return controller_; }
    void SetController(std::shared_ptr<AnimationController> controller) { controller_ = std::move(controller); }

    // What an animation event of that name calls; binding a name again replaces its function.
    void BindEvent(std::string functionName, std::function<void()> function);

    // Scripting, for tests and scene builders.
    void SetLayerCount(std::int32_t count);
    void SetDefaultState(std::int32_t layer, std::string stateName);
    // The length of a state without a clip.
    void SetStateLength(std::string stateName, float seconds);
    // Puts a layer into a state at a time, as if the controller had gone there; not recorded.
    void SetCurrentState(std::int32_t layer, std::string stateName, float normalizedTime);
    const std::vector<AnimatorCall>& Calls() const { return calls_; }

    void Update() override;

private:
    struct Layer {
        std::string defaultState;
        std::string state;
        float normalizedTime = 0.0f;
        // Entered since the last advance: events at the entry time itself are due.
        bool entered = true;
    };
    Layer* LayerAt(std::int32_t layer, std::string_view operation);
    void Enter(AnimatorCall::Kind kind, std::string_view stateName, std::int32_t layer, float normalizedTime,
               float duration);
    float LengthOf(const std::string& stateName) const;
    std::shared_ptr<AnimationClip> ClipOf(const std::string& stateName) const;
    void Record(AnimatorCall::Kind kind, std::int32_t id, float value);
    // The events of the clip passed from `from` to `to` (normalised time), in order of time.
    static void CollectEvents(const AnimationClip& clip, float from, float to, bool inclusive,
                              std::vector<std::string>& due);

    std::vector<Layer> layers_{Layer{}};
    std::map<std::string, float, std::less<>> lengths_;
    std::map<std::int32_t, bool> bools_;
    std::map<std::int32_t, std::int32_t> integers_;
    std::map<std::int32_t, float> floats_;
    std::map<std::int32_t, bool> triggers_;
    std::shared_ptr<AnimationController> controller_;
    std::map<std::string, std::function<void()>, std::less<>> events_;
    float speed_ = 1.0f;
    std::vector<AnimatorCall> calls_;
};

} // namespace Engine
