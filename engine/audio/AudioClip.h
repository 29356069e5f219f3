#pragma once

#include <string>
#include <utility>

namespace Engine {

// A sound: a name and a length in seconds. Created with std::make_shared, shared by the sources that play it.
class AudioClip {
public:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }

private:
    std::string name_;
    float length_ = 0.0f;
};

} // namespace Engine
