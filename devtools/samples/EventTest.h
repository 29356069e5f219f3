#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "foundation/events/ComponentListenerRef.h"

#include <string>

// The event-bus test scene's listener: logs the message of every "trigger" event that asks to be shown.
class EventTest : public Engine::Behaviour {
public:
    struct CustomEvent {
        bool ShouldTrigger = false;
        std::string Message;
    };

    static constexpr const char* kEventName = "trigger";

    void Start() override;

private:
    Engine::Ref<Vorbex::Services::DevTools::Event::ComponentListenerRef> listener_;
};
