/*
 * Keeps the pools in one process-wide map that the static methods share.
 */
#include "foundation/reactive/EventListenerCenter.h"

#include <unordered_map>

namespace Vorbex::Services::DevTools::EventListener {

namespace {
std::unordered_map<std::string, std::shared_ptr<ListenerPool>>& Pools() {
    // Built on the first call, so it is ready even for callers that run during static
    // initialization.
    static std::unordered_map<std::string, std::shared_ptr<ListenerPool>> pools;
    return pools;
}
} // namespace

std::shared_ptr<ListenerPool> EventListenerCenter::GetPool(const std::string& key) {
    // The lookup inserts a null pointer for a new key, which is filled next.
    auto& pool = Pools()[key];
    if (!pool) pool = std::make_shared<ListenerPool>();
    return pool;
}

void EventListenerCenter::DestroyPool(const std::string& key) { Pools().erase(key); }

void EventListenerCenter::ResetForTests() { Pools().clear(); }

} // namespace Vorbex::Services::DevTools::EventListener
