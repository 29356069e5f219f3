#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// Handlers on other objects' events that end together: when this goes, or at Clear. Every event must outlive it
// (or the Clear). Main-thread use, as the events.
class EventSubscriptions {
public:
    EventSubscriptions() = default;
    EventSubscriptions(const EventSubscriptions&) = delete;
    EventSubscriptions& operator=(const EventSubscriptions&) = delete;
    ~EventSubscriptions() { Clear(); }

    template <class... Args, class H>
    void Add(Event<Args...>& event, H handler) {
        const SubscriptionToken token = event.Subscribe(std::move(handler));
        ends_.push_back([&event, token] { event.Unsubscribe(token); });
    }

    void Clear() {
        auto ends = std::move(ends_);
        ends_.clear();
        for (auto& end : ends) end();
    }
    bool Empty() const { return ends_.empty(); }

private:
    std::vector<std::function<void()>> ends_;
};

} // namespace Engine
