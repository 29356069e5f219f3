/*
 * Keeps a log of analytics calls and the data sent with them in one shared State. Initialize and
 * the two Send methods first pass their own name to the recorder and only then change the state,
 * so a call that throws while being recorded leaves no event or flag behind. The query methods
 * return copies, which later calls do not change.
 */
#include "platform/gamemetrics/GameMetricsSdk.h"

#include "engine/scene/Object.h"
#include "platform/common/CallRecorder.h"

#include <utility>

namespace Platform::GameMetrics {

struct GameMetricsSdk::State {
    bool initialized = false;
    bool initializedWithComponent = false;
    CallRecorder recorder{"game-analytics SDK"};
    std::vector<DesignEvent> designEvents;
    std::vector<BusinessEvent> businessEvents;
};

GameMetricsSdk::State& GameMetricsSdk::GetState() {
    static State state;
    return state;
}

void GameMetricsSdk::Record(const char* name) { GetState().recorder.Record(name); }

void GameMetricsSdk::Initialize() {
    Record("Initialize");
    State& state = GetState();
    state.initialized = true;
    // Looked up anew on each Initialize, so a component added afterwards does not change the
    // answer until the next call. The true argument takes in inactive objects as well.
    state.initializedWithComponent = Engine::Object::FindObjectOfType<GameMetricsComponent>(true) != nullptr;
}

bool GameMetricsSdk::IsInitialized() { return GetState().initialized; }

void GameMetricsSdk::SendDesignEvent(std::string eventId, float value) {
    // Events are kept before Initialize too, as the initialized flag is not consulted here.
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

std::vector<std::string> GameMetricsSdk::Calls() { return GetState().recorder.Calls(); }
std::size_t GameMetricsSdk::CallCount(const std::string& name) { return GetState().recorder.CallCount(name); }

bool GameMetricsSdk::InitializedWithComponent() { return GetState().initializedWithComponent; }
std::vector<GameMetricsSdk::DesignEvent> GameMetricsSdk::DesignEvents() { return GetState().designEvents; }
std::vector<GameMetricsSdk::BusinessEvent> GameMetricsSdk::BusinessEvents() { return GetState().businessEvents; }
void GameMetricsSdk::ThrowOnNext(const std::string& name) { GetState().recorder.ThrowOnNext(name); }
// The fresh State brings a new recorder with the same label, so the calls recorded earlier go
// together with the events.
void GameMetricsSdk::ResetForTests() { GetState() = State(); }

} // namespace Platform::GameMetrics
