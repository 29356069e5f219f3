#include "foundation/events/EventDispatcher.h"

#include "foundation/log/DovixLog.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Vorbex::Services::DevTools::Event {

namespace {

struct Entry {
    std::shared_ptr<Handler> handler;
    bool removed = false;
};

// While a delivery walks the list, removals only mark their entry, so no position shifts under the walk (a shift
// would pass over a live handler); the list is compacted once the outermost walk ends.
struct HandlerList {
    std::vector<Entry> entries;
    int walks = 0;

    bool HasLiveEntries() const {
        return std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return !e.removed; });
    }
    void Compact() {
        std::erase_if(entries, [](const Entry& e) { return e.removed; });
    }
};

struct State {
    std::int32_t _id = 0;
    // A walk keeps its list alive even when Unlisten drops the name meanwhile.
    std::unordered_map<std::string, std::shared_ptr<HandlerList>> _listener;
};

State& Statics() {
    static State state;
    return state;
}

class WalkScope {
public:
    explicit WalkScope(HandlerList& list) : list_(list) { ++list_.walks; }
    ~WalkScope() {
        if (--list_.walks == 0) list_.Compact();
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    HandlerList& list_;
};

} // namespace

std::int32_t EventDispatcher::GetId() { return ++Statics()._id; }

void EventDispatcher::AddHandler(const std::string& eventName, std::shared_ptr<Handler> handler) {
    auto& list = Statics()._listener[eventName];
    if (!list) list = std::make_shared<HandlerList>();
    list->entries.push_back({std::move(handler), false});
}

void EventDispatcher::Trigger(const std::string& eventName, const EventValue& eventValue) {
    auto& listener = Statics()._listener;
    const auto found = listener.find(eventName);
    if (found == listener.end()) {
        Services::UI::Orlacon::DovixLog::Log("Event " + eventName + " triggered but there is no body to listen... \n" +
                                             eventName + " is very sad");
        return;
    }
    const std::shared_ptr<HandlerList> list = found->second;
    WalkScope walk(*list);
    // The length is read afresh at every position: handlers added meanwhile are reached too.
    for (std::size_t i = 0; i < list->entries.size(); ++i) {
        if (list->entries[i].removed) continue;
        const std::shared_ptr<Handler> handler = list->entries[i].handler;
        if (handler->Listener.IsDisposed()) {
            list->entries[i].removed = true;
            continue;
        }
        if (handler->HandlerAction) handler->HandlerAction(eventValue.PreparedForHandler());
    }
}

std::int32_t EventDispatcher::Unlisten(const std::string& eventName, std::int32_t idHandler) {
    auto& listener = Statics()._listener;
    const auto found = listener.find(eventName);
    if (found == listener.end()) return -1;
    HandlerList& list = *found->second;
    const auto entry = std::find_if(list.entries.begin(), list.entries.end(), [idHandler](const Entry& e) {
        return !e.removed && e.handler->GetId() == idHandler;
    });
    if (entry == list.entries.end()) return -2;
    if (list.walks > 0) {
        entry->removed = true;
    } else {
        list.entries.erase(entry);
    }
    if (!list.HasLiveEntries()) listener.erase(found);
    return 1;
}

void EventDispatcher::ResetForTests() { Statics() = State{}; }

} // namespace Vorbex::Services::DevTools::Event
