#include "engine/animation/Animator.h"

#include "engine/log/Log.h"
#include "engine/scene/Time.h"

#include <cmath>

namespace Engine {

namespace {
template <class Map, class V>
V ValueOr(const Map& map, std::string_view name, V fallback) {
    const auto found = map.find(name);
    return found == map.end() ? fallback : found->second;
}
} // namespace

Animator::Layer* Animator::LayerAt(std::int32_t layer, std::string_view operation) {
    const std::int32_t index = layer < 0 ? 0 : layer;
    if (index >= LayerCount()) {
        Log::Warning(std::string(operation) + ": Invalid Layer Index '" + std::to_string(layer) + "'");
        return nullptr;
    }
    return &layers_[static_cast<std::size_t>(index)];
}

void Animator::Enter(AnimatorCall::Kind kind, std::string_view stateName, std::int32_t layer, float normalizedTime,
                     float duration) {
    calls_.push_back({kind, std::string(stateName), layer, normalizedTime, duration});
    Layer* target = LayerAt(layer, kind == AnimatorCall::Kind::Play ? "Animator.Play" : "Animator.CrossFade");
    if (!target) return;
    if (normalizedTime == kKeepTime) {
        if (target->state != stateName) target->normalizedTime = 0.0f;
    } else {
        target->normalizedTime = normalizedTime;
    }
    target->state = std::string(stateName);
}

void Animator::Play(std::string_view stateName, std::int32_t layer, float normalizedTime) {
    Enter(AnimatorCall::Kind::Play, stateName, layer, normalizedTime, 0.0f);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, std::int32_t layer,
                         float normalizedTimeOffset) {
    Enter(AnimatorCall::Kind::CrossFade, stateName, layer, normalizedTimeOffset, normalizedTransitionDuration);
}

void Animator::SetBool(std::string_view name, bool value) {
    calls_.push_back({AnimatorCall::Kind::SetBool, std::string(name), 0, 0.0f, value ? 1.0f : 0.0f});
    bools_[std::string(name)] = value;
}
bool Animator::GetBool(std::string_view name) const { return ValueOr(bools_, name, false); }

void Animator::SetInteger(std::string_view name, std::int32_t value) {
    calls_.push_back({AnimatorCall::Kind::SetInteger, std::string(name), 0, 0.0f, static_cast<float>(value)});
    integers_[std::string(name)] = value;
}
std::int32_t Animator::GetInteger(std::string_view name) const { return ValueOr(integers_, name, std::int32_t{0}); }

void Animator::SetFloat(std::string_view name, float value) {
    calls_.push_back({AnimatorCall::Kind::SetFloat, std::string(name), 0, 0.0f, value});
    floats_[std::string(name)] = value;
}
float Animator::GetFloat(std::string_view name) const { return ValueOr(floats_, name, 0.0f); }

void Animator::SetTrigger(std::string_view name) {
    calls_.push_back({AnimatorCall::Kind::SetTrigger, std::string(name), 0, 0.0f, 1.0f});
    triggers_[std::string(name)] = true;
}
void Animator::ResetTrigger(std::string_view name) {
    calls_.push_back({AnimatorCall::Kind::ResetTrigger, std::string(name), 0, 0.0f, 0.0f});
    triggers_[std::string(name)] = false;
}
bool Animator::IsTriggerSet(std::string_view name) const { return ValueOr(triggers_, name, false); }

void Animator::SetSpeed(float speed) {
    calls_.push_back({AnimatorCall::Kind::SetSpeed, {}, 0, 0.0f, speed});
    speed_ = speed;
}

void Animator::Rebind() {
    calls_.push_back({AnimatorCall::Kind::Rebind, {}, 0, 0.0f, 0.0f});
    for (auto& layer : layers_) {
        layer.state = layer.defaultState;
        layer.normalizedTime = 0.0f;
    }
    bools_.clear();
    integers_.clear();
    floats_.clear();
    triggers_.clear();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(std::int32_t layerIndex) const {
    if (layerIndex < 0 || layerIndex >= LayerCount()) return {};
    const Layer& layer = layers_[static_cast<std::size_t>(layerIndex)];
    return {layer.state, layer.normalizedTime, layer.state.empty() ? 0.0f : LengthOf(layer.state)};
}

void Animator::SetLayerCount(std::int32_t count) { layers_.resize(count < 1 ? 1u : static_cast<std::size_t>(count)); }

void Animator::SetDefaultState(std::int32_t layer, std::string stateName) {
    if (Layer* target = LayerAt(layer, "Animator.SetDefaultState")) {
        if (target->state.empty()) target->state = stateName;
        target->defaultState = std::move(stateName);
    }
}

void Animator::SetStateLength(std::string stateName, float seconds) { lengths_[std::move(stateName)] = seconds; }

void Animator::SetCurrentState(std::int32_t layer, std::string stateName, float normalizedTime) {
    if (Layer* target = LayerAt(layer, "Animator.SetCurrentState")) {
        target->state = std::move(stateName);
        target->normalizedTime = normalizedTime;
    }
}

float Animator::LengthOf(const std::string& stateName) const { return ValueOr(lengths_, stateName, 1.0f); }

void Animator::Update() {
    const float delta = Time::DeltaTime() * speed_;
    for (auto& layer : layers_) {
        if (layer.state.empty()) continue;
        const float length = LengthOf(layer.state);
        // A state of no length has played through at once.
        layer.normalizedTime = length > 0.0f ? layer.normalizedTime + delta / length : std::fmax(layer.normalizedTime, 1.0f);
    }
}

} // namespace Engine
