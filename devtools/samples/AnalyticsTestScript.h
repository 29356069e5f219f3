#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace Dovix::Template::Analytics {

// The analytics test scene: starts the analytics centre and sends one report of each kind, then tells on `text`
// whether all went through.
class AnalyticsTestScript : public Engine::Behaviour {
public:
    void Start() override;

    // Optional.
    Engine::Ref<Engine::Text> text;
};

} // namespace Dovix::Template::Analytics
