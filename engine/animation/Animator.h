#pragma once

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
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
    std::string name;   // state or parameter; empty for SetSpeed and Rebind
    std::int32_t layer = 0;
    float time = 0.0f;  // normalized start time (Play, CrossFade); transition duration is in `value`
    float value = 0.0f; // float value, integer value, flag (1/0), speed or transition duration
};

// The animator stand-in: states play on layers, their normalized time advancing with scaled time × speed /
// the state's length (1 s unless scripted); parameters are stored; transitions between states are not
// simulated beyond what Play and CrossFade ask. Every request is recorded.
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

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, std::int32_t value);
    std::int32_t GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed);
    // Back to the start: every layer in its default state at time 0, parameters cleared.
    void Rebind();

    std::int32_t LayerCount() const { return static_cast<std::int32_t>(layers_.size()); }
    // Empty for an invalid layer.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(std::int32_t layerIndex) const;

    // Scripting, for tests and scene builders.
    void SetLayerCount(std::int32_t count);
    void SetDefaultState(std::int32_t layer, std::string stateName);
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
    };
    Layer* LayerAt(std::int32_t layer, std::string_view operation);
    void Enter(AnimatorCall::Kind kind, std::string_view stateName, std::int32_t layer, float normalizedTime,
               float duration);
    float LengthOf(const std::string& stateName) const;

    std::vector<Layer> layers_{Layer{}};
    std::map<std::string, float, std::less<>> lengths_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, std::int32_t, std::less<>> integers_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> triggers_;
    float speed_ = 1.0f;
    std::vector<AnimatorCall> calls_;
};

} // namespace Engine
