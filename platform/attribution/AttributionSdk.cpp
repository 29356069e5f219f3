#include "platform/attribution/AttributionSdk.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace Platform::Attribution {

struct AttributionSdk::State {
    std::map<std::string, Engine::Ref<AttributionInstance>> instances;
    std::vector<std::string> calls;
    std::size_t created = 0;
    std::vector<Event> events;
    std::vector<Transaction> transactions;
    std::vector<std::vector<std::string>> optIns;
    std::multiset<std::string> throwOnNext;
};

AttributionSdk::State& AttributionSdk::GetState() {
    static State state;
    return state;
}

void AttributionSdk::Record(const char* name) {
    State& state = GetState();
    state.calls.emplace_back(name);
    if (auto found = state.throwOnNext.find(name); found != state.throwOnNext.end()) {
        state.throwOnNext.erase(found);
        throw std::runtime_error(std::string("attribution SDK: ") + name + " failed");
    }
}

Engine::Ref<AttributionInstance> AttributionSdk::GetInstance(const std::string& apiKey) {
    Record("GetInstance");
    State& state = GetState();
    auto& instance = state.instances[apiKey];
    if (instance == nullptr) {
        auto holder = Engine::GameObject::Create("AttributionSdk");
        Engine::Object::DontDestroyOnLoad(Engine::Ref<Engine::Object>(holder));
        instance = holder->AddComponent<AttributionInstance>(apiKey);
        ++state.created;
    }
    return instance;
}

std::vector<std::string> AttributionSdk::Calls() { return GetState().calls; }

std::size_t AttributionSdk::CallCount(const std::string& name) {
    const auto& calls = GetState().calls;
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), name));
}

std::size_t AttributionSdk::InstancesCreated() { return GetState().created; }
std::vector<AttributionSdk::Event> AttributionSdk::Events() { return GetState().events; }
std::vector<AttributionSdk::Transaction> AttributionSdk::Transactions() { return GetState().transactions; }
std::vector<std::vector<std::string>> AttributionSdk::OptIns() { return GetState().optIns; }
void AttributionSdk::ThrowOnNext(const std::string& name) { GetState().throwOnNext.insert(name); }
void AttributionSdk::ResetForTests() { GetState() = State(); }

void AttributionInstance::Connect() { AttributionSdk::Record("Connect"); }

void AttributionInstance::OptInParams(std::vector<std::string> parameters) {
    AttributionSdk::Record("OptInParams");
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
    AttributionSdk::GetState().transactions.push_back({std::move(productId), std::move(currencyCode), quantity,
                                                       unitPrice, std::move(transactionId), std::move(receipt),
                                                       std::move(signature)});
}

} // namespace Platform::Attribution
