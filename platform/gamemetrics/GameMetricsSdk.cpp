#include "platform/gamemetrics/GameMetricsSdk.h"

#include "engine/scene/Object.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace Platform::GameMetrics {

struct GameMetricsSdk::State {
    bool initialized = false;
    bool initializedWithComponent = false;
    std::vector<std::string> calls;
    std::vector<DesignEvent> designEvents;
    std::vector<BusinessEvent> businessEvents;
    std::multiset<std::string> throwOnNext;
};

GameMetricsSdk::State& GameMetricsSdk::GetState() {
    static State state;
    return state;
}

void GameMetricsSdk::Record(const char* name) {
    State& state = GetState();
    state.calls.emplace_back(name);
    if (auto found = state.throwOnNext.find(name); found != state.throwOnNext.end()) {
        state.throwOnNext.erase(found);
        throw std::runtime_error(std::string("game-analytics SDK: ") + name + " failed");
    }
}

void GameMetricsSdk::Initialize() {
    Record("Initialize");
    State& state = GetState();
    state.initialized = true;
    state.initializedWithComponent = Engine::Object::FindObjectOfType<GameMetricsComponent>(true) != nullptr;
}

bool GameMetricsSdk::IsInitialized() { return GetState().initialized; }

void GameMetricsSdk::SendDesignEvent(std::string eventId, float value) {
    Record("SendDesignEvent");
    GetState().designEvents.push_back({std::move(eventId), value});
}

void GameMetricsSdk::SendGooglePlayBusinessEvent(std::string currency, std::int32_t amount, std::string itemType,
                                                 std::string itemId, std::string cartType,
                                                 std::optional<std::string> receipt,
                                                 std::optional<std::string> signature) {
    Record("SendGooglePlayBusinessEvent");
    GetState().businessEvents.push_back({std::move(currency), amount, std::move(itemType), std::move(itemId),
                                         std::move(cartType), std::move(receipt), std::move(signature)});
}

std::vector<std::string> GameMetricsSdk::Calls() { return GetState().calls; }

std::size_t GameMetricsSdk::CallCount(const std::string& name) {
    const auto& calls = GetState().calls;
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), name));
}

bool GameMetricsSdk::InitializedWithComponent() { return GetState().initializedWithComponent; }
std::vector<GameMetricsSdk::DesignEvent> GameMetricsSdk::DesignEvents() { return GetState().designEvents; }
std::vector<GameMetricsSdk::BusinessEvent> GameMetricsSdk::BusinessEvents() { return GetState().businessEvents; }
void GameMetricsSdk::ThrowOnNext(const std::string& name) { GetState().throwOnNext.insert(name); }
void GameMetricsSdk::ResetForTests() { GetState() = State(); }

} // namespace Platform::GameMetrics
