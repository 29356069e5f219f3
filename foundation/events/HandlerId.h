/*
 * Pairs an id with the handle of the listener it belongs to, and answers GetId for the handler
 * types built on it.
 */
#pragma once

#include "foundation/events/IHandler.h"
#include "foundation/events/ListenerHandle.h"

#include <cstdint>
#include <utility>

namespace Vorbex::Services::DevTools::Event {

class HandlerId : public IHandler {
public:
    HandlerId(ListenerHandle listener, std::int32_t id) : Id(id), Listener(std::move(listener)) {}

    std::int32_t GetId() const override { return Id; }

    std::int32_t Id;
    ListenerHandle Listener;
};

} // namespace Vorbex::Services::DevTools::Event
