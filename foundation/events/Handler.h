/*
 * Ties one callback to a listener and an id, so that an event can be delivered to the listener's
 * action.
 */
#pragma once

#include "foundation/events/EventValue.h"
#include "foundation/events/HandlerId.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace Vorbex::Services::DevTools::Event {

class Handler : public HandlerId {
public:
    using Action = std::function<void(const EventValue&)>;

    // Leaves HandlerAction empty; calling an empty std::function throws std::bad_function_call, so
    // test it first.
    Handler(ListenerHandle listener, std::int32_t id) : HandlerId(std::move(listener), id) {}
    Handler(ListenerHandle listener, Action action, std::int32_t id)
        : HandlerId(std::move(listener), id), HandlerAction(std::move(action)) {}

    Action HandlerAction;
};

} // namespace Vorbex::Services::DevTools::Event
