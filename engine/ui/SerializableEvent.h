#pragma once

#include "engine/core/Event.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// The engine's serialisable event, as widgets and scenes wire it: a list of listeners invoked with the event's
// arguments (one value for the one-argument form SerializableEvent<T>, none for SerializableEvent<>). Listeners
// wired with the scene are copied with their component; invoking calls a snapshot, so a listener may remove
// itself or others. Main-thread use.
template <class... Args>
class SerializableEvent {
public:
    using Listener = std::function<void(Args...)>;

    SerializableEvent() = default;
    SerializableEvent(const SerializableEvent& other) : lastToken_(other.lastToken_) {
        for (const auto& entry : other.listeners_) listeners_.push_back(std::make_shared<Entry>(*entry));
    }
    SerializableEvent& operator=(const SerializableEvent& other) {
        if (this != &other) *this = SerializableEvent(other);
        return *this;
    }
    SerializableEvent(SerializableEvent&&) noexcept = default;
    SerializableEvent& operator=(SerializableEvent&&) noexcept = default;
    virtual ~SerializableEvent() = default;

    // An empty listener is ignored (token 0).
    SubscriptionToken AddListener(Listener listener) {
        if (!listener) return 0;
        listeners_.push_back(std::make_shared<Entry>(Entry{++lastToken_, std::move(listener), true}));
        return lastToken_;
    }
    bool RemoveListener(SubscriptionToken token) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->alive = false;
                listeners_.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& entry : listeners_) entry->alive = false;
        listeners_.clear();
    }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        const auto snapshot = listeners_;
        for (const auto& entry : snapshot) {
            if (entry->alive) entry->listener(args...);
        }
    }

private:
    struct Entry {
        SubscriptionToken token;
        Listener listener;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> listeners_;
    SubscriptionToken lastToken_ = 0;
};

} // namespace Engine
