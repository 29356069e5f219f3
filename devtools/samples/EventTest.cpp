#include "devtools/samples/EventTest.h"

#include "engine/log/Log.h"
#include "foundation/events/EventDispatcher.h"

namespace {
using Vorbex::Services::DevTools::Event::ComponentListenerRef;
using Vorbex::Services::DevTools::Event::EventDispatcher;
} // namespace

void EventTest::Start() {
    // A listener of its own: the subscription ends with this object.
    listener_ = GetGameObject()->AddComponent<ComponentListenerRef>();
    EventDispatcher::Listen<CustomEvent>(
        listener_, kEventName, [](CustomEvent event) { Engine::Log::Info(event.Message); },
        [](CustomEvent event) { return event.ShouldTrigger; });
}
