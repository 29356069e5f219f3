#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

using SubscriptionToken = std::uint64_t;

// A list of handlers. Raising calls a snapshot, so a handler may unsubscribe itself (or others) while it runs;
// handlers added during a raise wait for the next one. Not thread-safe: main-thread use only.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionToken Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{++lastToken_, std::move(handler), true});
        entries_.push_back(entry);
        return entry->token;
    }

    bool Unsubscribe(SubscriptionToken token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->alive = false;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
    }

    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    template <class... CallArgs>
    void Raise(CallArgs&&... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->alive) e->handler(args...);
        }
    }

private:
    struct Entry {
        SubscriptionToken token;
        Handler handler;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    SubscriptionToken lastToken_ = 0;
};

} // namespace Engine
