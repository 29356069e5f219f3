#pragma once

#include "devtools/samples/MyClass.h"
#include "engine/scene/Behaviour.h"

#include <optional>
#include <string>

// The saved-data test scene: saves and reads records, pushes and pulls them, and then writes enough, and late
// enough, to set off the store's own pushes.
class datacacheTest : public Engine::Behaviour {
public:
    void Start() override;

private:
    // The record saved under key, none when there is none; printed as a log line shows it.
    static std::optional<MyClass> Read(const std::string& key);
    static std::string Text(const std::optional<MyClass>& value);
    static void OnPushed();
    static void OnPulled();
};
