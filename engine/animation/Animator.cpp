/*
 * Plays states on layers by moving a normalised time forward, and records the requests made so
 * that they can be inspected. Play and CrossFade go through Enter, which sets a layer's state and
 * time; Update then advances each layer, collects the clip events passed on the way, and calls the
 * bound functions at the end. Parameters are kept by hashed name in one map per kind, and setting
 * them does not change any state here.
 */
#include "engine/animation/Animator.h"

#include "engine/log/Log.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace Engine {

namespace {
// Unlike the map's own operator[], this adds no entry for a missing key, so it also works on a
// const map.
template <class Map, class K, class V>
V ValueOr(const Map& map, const K& key, V fallback) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

// The names StringToHash has seen, so that requests by id are recorded with their names.
std::map<std::int32_t, std::string>& HashedNames() {
    // Shared by all animators and built on first use, so names can be hashed during static
    // initialisation too.
    static std::map<std::int32_t, std::string> names;
    return names;
}

// More loops than this in one frame are not replayed event by event.
constexpr float kMaxEventLoops = 1000.0f;
} // namespace

// The 32-bit FNV-1a hash, read as signed: "a" gives 0xE40C292C, which is -468965076.
std::int32_t Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Without the cast to unsigned, a char above 127 could be sign-extended and change the
        // upper bits as well.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    const auto id = static_cast<std::int32_t>(hash);
    // If two names share a hash the first one stays, and both then reach the same parameter.
    HashedNames().emplace(id, std::string(name));
    return id;
}

void Animator::Record(AnimatorCall::Kind kind, std::int32_t id, float value) {
    // An id that did not come from StringToHash is recorded with an empty name.
    const auto name = HashedNames().find(id);
    calls_.push_back({kind, name == HashedNames().end() ? std::string() : name->second, id, 0, 0.0f, value});
}

Animator::Layer* Animator::LayerAt(std::int32_t layer, std::string_view operation) {
    // A negative layer means layer 0 here; an index past the end warns and gives null, and the
    // callers then change nothing.
    const std::int32_t index = layer < 0 ? 0 : layer;
    if (index >= LayerCount()) {
        Log::Warning(std::string(operation) + ": Invalid Layer Index '" + std::to_string(layer) + "'");
        return nullptr;
    }
    return &layers_[static_cast<std::size_t>(index)];
}

void Animator::Enter(AnimatorCall::Kind kind, std::string_view stateName, std::int32_t layer, float normalizedTime,
                     float duration) {
    // Recorded before the layer is checked, so a request for a layer that does not exist is listed
    // too.
    calls_.push_back({kind, std::string(stateName), 0, layer, normalizedTime, duration});
    Layer* target = LayerAt(layer, kind == AnimatorCall::Kind::Play ? "Animator.Play" : "Animator.CrossFade");
    if (!target) return;
    // With kKeepTime, a state at 0.4 that is played again stays at 0.4, while a different state
    // starts from 0.
    if (normalizedTime == kKeepTime) {
        if (target->state != stateName) target->normalizedTime = 0.0f;
    } else {
        target->normalizedTime = normalizedTime;
    }
    target->state = std::string(stateName);
    // Tells the next Update to count events lying exactly on the starting time, such as one at 0.
    target->entered = true;
}

void Animator::Play(std::string_view stateName, std::int32_t layer, float normalizedTime) {
    Enter(AnimatorCall::Kind::Play, stateName, layer, normalizedTime, 0.0f);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, std::int32_t layer,
                         float normalizedTimeOffset) {
    // The state changes at once; the transition duration is only recorded.
    Enter(AnimatorCall::Kind::CrossFade, stateName, layer, normalizedTimeOffset, normalizedTransitionDuration);
}

// Overloads by name hash it and call the one by id, so both ways reach the same value.
void Animator::SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
void Animator::SetBool(std::int32_t id, bool value) {
    Record(AnimatorCall::Kind::SetBool, id, value ? 1.0f : 0.0f);
    bools_[id] = value;
}
bool Animator::GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
bool Animator::GetBool(std::int32_t id) const { return ValueOr(bools_, id, false); }

void Animator::SetInteger(std::string_view name, std::int32_t value) { SetInteger(StringToHash(name), value); }
void Animator::SetInteger(std::int32_t id, std::int32_t value) {
    Record(AnimatorCall::Kind::SetInteger, id, static_cast<float>(value));
    integers_[id] = value;
}
std::int32_t Animator::GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
std::int32_t Animator::GetInteger(std::int32_t id) const { return ValueOr(integers_, id, std::int32_t{0}); }

void Animator::SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
void Animator::SetFloat(std::int32_t id, float value) {
    Record(AnimatorCall::Kind::SetFloat, id, value);
    floats_[id] = value;
}
float Animator::GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
float Animator::GetFloat(std::int32_t id) const { return ValueOr(floats_, id, 0.0f); }

void Animator::SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
void Animator::SetTrigger(std::int32_t id) {
    Record(AnimatorCall::Kind::SetTrigger, id, 1.0f);
    // Update does not use triggers up: one stays set until ResetTrigger or Rebind.
    triggers_[id] = true;
}
void Animator::ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
void Animator::ResetTrigger(std::int32_t id) {
    Record(AnimatorCall::Kind::ResetTrigger, id, 0.0f);
    triggers_[id] = false;
}
bool Animator::IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
bool Animator::IsTriggerSet(std::int32_t id) const { return ValueOr(triggers_, id, false); }

void Animator::SetSpeed(float speed) {
    calls_.push_back({AnimatorCall::Kind::SetSpeed, {}, 0, 0, 0.0f, speed});
    speed_ = speed;
}

// Returns layers to their default states and forgets parameter values. Speed, bound functions,
// state lengths and the recorded calls stay.
void Animator::Rebind() {
    calls_.push_back({AnimatorCall::Kind::Rebind, {}, 0, 0, 0.0f, 0.0f});
    for (auto& layer : layers_) {
        layer.state = layer.defaultState;
        layer.normalizedTime = 0.0f;
        layer.entered = true;
    }
    bools_.clear();
    integers_.clear();
    floats_.clear();
    triggers_.clear();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(std::int32_t layerIndex) const {
    // Here a negative index is out of range, not layer 0, and gives an empty answer without a
    // warning.
    if (layerIndex < 0 || layerIndex >= LayerCount()) return {};
    const Layer& layer = layers_[static_cast<std::size_t>(layerIndex)];
    return {layer.state, layer.normalizedTime, layer.state.empty() ? 0.0f : LengthOf(layer.state)};
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(std::int32_t layerIndex) const {
    if (layerIndex < 0 || layerIndex >= LayerCount()) return {};
    const Layer& layer = layers_[static_cast<std::size_t>(layerIndex)];
    if (layer.state.empty()) return {};
    auto clip = ClipOf(layer.state);
    if (!clip) return {};
    return {AnimatorClipInfo{std::move(clip), 1.0f}};
}

void Animator::BindEvent(std::string functionName, std::function<void()> function) {
    events_[std::move(functionName)] = std::move(function);
}

// There is at least one layer: a count of 0 or less gives 1. Shrinking drops the upper layers with
// their states.
void Animator::SetLayerCount(std::int32_t count) { layers_.resize(count < 1 ? 1u : static_cast<std::size_t>(count)); }

void Animator::SetDefaultState(std::int32_t layer, std::string stateName) {
    if (Layer* target = LayerAt(layer, "Animator.SetDefaultState")) {
        // A layer with no state yet takes the default as its current one. The name is copied here
        // because the next line moves it.
        if (target->state.empty()) target->state = stateName;
        target->defaultState = std::move(stateName);
    }
}

void Animator::SetStateLength(std::string stateName, float seconds) { lengths_[std::move(stateName)] = seconds; }

// Places a layer directly, without recording a call as Play would.
void Animator::SetCurrentState(std::int32_t layer, std::string stateName, float normalizedTime) {
    if (Layer* target = LayerAt(layer, "Animator.SetCurrentState")) {
        target->state = std::move(stateName);
        target->normalizedTime = normalizedTime;
        target->entered = true;
    }
}

std::shared_ptr<AnimationClip> Animator::ClipOf(const std::string& stateName) const {
    return controller_ ? controller_->ClipOf(stateName) : nullptr;
}

// The clip's length comes first, then the one given to SetStateLength, then 1 second.
float Animator::LengthOf(const std::string& stateName) const {
    if (const auto clip = ClipOf(stateName)) return clip->Length();
    return ValueOr(lengths_, stateName, 1.0f);
}

void Animator::CollectEvents(const AnimationClip& clip, float from, float to, bool inclusive,
                             std::vector<std::string>& due) {
    // A time that stood still or ran backwards passes no events, except that a state just entered
    // can still meet one exactly at its time.
    if (!(to > from) && !(inclusive && to == from)) return;
    // The start is left out unless the state was just entered: going 0.4, 0.5, 0.6, an event at
    // 0.5 comes only in the first step.
    auto passes = [&](float at) { return (inclusive ? at >= from : at > from) && at <= to; };
    std::vector<const AnimationEvent*> events;
    for (const auto& event : clip.Events()) events.push_back(&event);
    // A stable sort keeps events of equal time in the order they were added; sorting pointers
    // leaves the clip's own list alone.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
    if (!clip.IsLooping()) {
        for (const AnimationEvent* event : events) {
            if (passes(std::clamp(event->time, 0.0f, 1.0f))) due.push_back(event->functionName);
        }
        return;
    }
    // Each loop shifts the events by 1. From 0.8 to 2.3, an event at 0.25 is tried at 0.25, 1.25
    // and 2.25, and the last two pass.
    const float first = std::floor(from);
    const float last = std::min(std::floor(to), first + kMaxEventLoops);
    for (float loop = first; loop <= last; loop += 1.0f) {
        for (const AnimationEvent* event : events) {
            if (passes(loop + std::clamp(event->time, 0.0f, 1.0f))) due.push_back(event->functionName);
        }
    }
}

void Animator::Update() {
    const float delta = Time::DeltaTime() * speed_;
    // Holds copies of the names, so a called function may change states or clips without
    // disturbing the list.
    std::vector<std::string> due;
    for (auto& layer : layers_) {
        if (layer.state.empty()) continue;
        // Dividing by the length turns seconds into normalised time: 0.5 s of a 2 s clip adds
        // 0.25. The time is not wrapped at 1, so its whole part counts the loops.
        const float length = LengthOf(layer.state);
        const float before = layer.normalizedTime;
        // A state of no length has played through at once.
        layer.normalizedTime = length > 0.0f ? layer.normalizedTime + delta / length : std::fmax(layer.normalizedTime, 1.0f);
        if (const auto clip = ClipOf(layer.state); clip && !clip->Events().empty())
            CollectEvents(*clip, before, layer.normalizedTime, layer.entered, due);
        // Cleared even for a state without events, so a starting time is included only once per
        // entry.
        layer.entered = false;
    }
    // Called once every layer has moved on: a function may play another state.
    for (const auto& name : due) {
        // Looked up at the moment of the call, so a function bound by an earlier event of this
        // frame is found.
        const auto found = events_.find(name);
        if (found == events_.end() || !found->second) {
            Log::Warning("Animation event '" + name + "' has no function bound on the animator of '" + Name() + "'");
            continue;
        }
        // An exception is logged and the loop goes on, so one failing function does not keep the
        // later events from being called.
        try {
            found->second();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

} // namespace Engine
