#pragma once

#include "foundation/events/EventValue.h"
#include "foundation/events/Handler.h"
#include "foundation/events/ListenerHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Vorbex::Services::DevTools::Event {

// A string-keyed publish and subscribe bus. Handlers run in registration order, each with the value converted to
// its type (see EventValue); a handler stops receiving once its listener reports itself disposed. Handlers
// registered while an event is being delivered are reached in the same delivery. Main thread only.
class EventDispatcher {
public:
    // Returns the handler's id: 1 for the first of the process, never reused.
    template <class T>
    static std::int32_t Listen(ListenerHandle listener, const std::string& eventName, std::function<void(T)> action,
                               std::function<bool(T)> filter = {}) {
        const std::int32_t id = GetId();
        Handler::Action deliver = [action = std::move(action), filter = std::move(filter)](const EventValue& value) {
            T converted = value.To<T>();
            if (!filter || filter(converted)) action(std::move(converted));
        };
        AddHandler(eventName, std::make_shared<Handler>(std::move(listener), std::move(deliver), id));
        return id;
    }

    // A conversion error or an exception from a handler leaves Trigger; the later handlers do not run.
    static void Trigger(const std::string& eventName, const EventValue& eventValue = {});

    // -1: the name has no handler list; -2: no handler with that id in it; 1: removed (and the name too, when it
    // was the last).
    static std::int32_t Unlisten(const std::string& eventName, std::int32_t idHandler);

    static void ResetForTests();

private:
    static std::int32_t GetId();
    static void AddHandler(const std::string& eventName, std::shared_ptr<Handler> handler);
};

} // namespace Vorbex::Services::DevTools::Event
