/*
 * Hands out one component per API key and logs what is asked of it. All instances write into one
 * shared State, so the lists mix the calls of different keys in the order they came. Each
 * operation goes through Record first and stores its data afterwards. Since Record may throw a
 * scripted failure, a failed call appears in Calls but adds no event, transaction or opt-in.
 */
#include "platform/attribution/AttributionSdk.h"

#include "engine/scene/GameObject.h"
#include "platform/common/CallRecorder.h"

#include <map>
#include <utility>

namespace Platform::Attribution {

struct AttributionSdk::State {
    std::map<std::string, Engine::Ref<AttributionInstance>> instances;
    CallRecorder recorder{"attribution SDK"};
    std::size_t created = 0;
    std::vector<Event> events;
    std::vector<Transaction> transactions;
    std::vector<std::vector<std::string>> optIns;
};

AttributionSdk::State& AttributionSdk::GetState() {
    static State state;
    return state;
}

void AttributionSdk::Record(const char* name) { GetState().recorder.Record(name); }

Engine::Ref<AttributionInstance> AttributionSdk::GetInstance(const std::string& apiKey) {
    // Stands before the map is touched, so a scripted failure creates neither an entry nor an
    // object.
    Record("GetInstance");
    State& state = GetState();
    auto& instance = state.instances[apiKey];
    // Null both for a key seen for the first time, where the map has just added an empty entry,
    // and for one whose component has been destroyed. The reference writes the new instance
    // straight into the map.
    if (instance == nullptr) {
        auto holder = Engine::GameObject::Create("AttributionSdk");
        Engine::Object::DontDestroyOnLoad(Engine::Ref<Engine::Object>(holder));
        instance = holder->AddComponent<AttributionInstance>(apiKey);
        // Counts creations, not keys: asking twice for one key gives 1, and asking again after its
        // object was destroyed gives 2.
        ++state.created;
    }
    return instance;
}

// The readers return copies, so a result held by a test does not change with later calls or a
// reset.
std::vector<std::string> AttributionSdk::Calls() { return GetState().recorder.Calls(); }
std::size_t AttributionSdk::CallCount(const std::string& name) { return GetState().recorder.CallCount(name); }

std::size_t AttributionSdk::InstancesCreated() { return GetState().created; }
std::vector<AttributionSdk::Event> AttributionSdk::Events() { return GetState().events; }
std::vector<AttributionSdk::Transaction> AttributionSdk::Transactions() { return GetState().transactions; }
std::vector<std::vector<std::string>> AttributionSdk::OptIns() { return GetState().optIns; }
void AttributionSdk::ThrowOnNext(const std::string& name) { GetState().recorder.ThrowOnNext(name); }
// Replaces everything at once, including failures scripted but not yet used and the creation
// count.
void AttributionSdk::ResetForTests() { GetState() = State(); }

void AttributionInstance::Connect() { AttributionSdk::Record("Connect"); }

void AttributionInstance::OptInParams(std::vector<std::string> parameters) {
    AttributionSdk::Record("OptInParams");
    // Each call stays a list of its own: two parameters and then one give two lists, not one of
    // three.
    AttributionSdk::GetState().optIns.push_back(std::move(parameters));
}

void AttributionInstance::SendEvent(std::string name, std::string value) {
    AttributionSdk::Record("SendEvent");
    AttributionSdk::GetState().events.push_back({std::move(name), std::move(value)});
}

void AttributionInstance::Transaction(std::string productId, std::string currencyCode, std::int32_t quantity,
                                      double unitPrice, std::optional<std::string> transactionId,
                                      std::optional<std::string> receipt, std::optional<std::string> signature) {
    AttributionSdk::Record("Transaction");
    // The values must follow the field order of the struct. An absent receipt or signature stays
    // distinct from an empty one.
    AttributionSdk::GetState().transactions.push_back({std::move(productId), std::move(currencyCode), quantity,
                                                       unitPrice, std::move(transactionId), std::move(receipt),
                                                       std::move(signature)});
}

} // namespace Platform::Attribution
