#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine {

// A group of a mixer that sources play into.
class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

// A stored state of a mixer's settings. Headless nothing is mixed: each transition asked is recorded with its
// duration in seconds.
class AudioMixerSnapshot {
public:
    explicit AudioMixerSnapshot(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

    void TransitionTo(float timeToReach) { transitions_.push_back(timeToReach); }
    const std::vector<float>& Transitions() const { return transitions_; }

private:
    std::string name_;
    std::vector<float> transitions_;
};

} // namespace Engine
