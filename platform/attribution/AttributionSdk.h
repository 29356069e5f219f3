#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Attribution {

class AttributionInstance;

// Our stand-in for the attribution SDK: one instance per API key, a component on a kept-across-loads object
// "AttributionSdk" (destroying it ends that instance; the next GetInstance makes a new one). Every call is
// recorded; a test may make the next call of a name throw.
class AttributionSdk {
public:
    struct Event {
        std::string name;
        std::string value;
    };
    struct Transaction {
        std::string productId;
        std::string currencyCode;
        std::int32_t quantity = 0;
        double unitPrice = 0.0;
        std::optional<std::string> transactionId;
        std::optional<std::string> receipt;
        std::optional<std::string> signature;
    };

    // The live instance of that key, or a new one.
    static Engine::Ref<AttributionInstance> GetInstance(const std::string& apiKey);

    // --- the test's script -------------------------------------------------------------------------------------

    // Every call, in order: "GetInstance", "Connect", "OptInParams", "SendEvent", "Transaction".
    static std::vector<std::string> Calls();
    static std::size_t CallCount(const std::string& name);
    static std::size_t InstancesCreated();
    static std::vector<Event> Events();
    static std::vector<Transaction> Transactions();
    static std::vector<std::vector<std::string>> OptIns();
    // The next call of that name (as in Calls) throws std::runtime_error after being recorded.
    static void ThrowOnNext(const std::string& name);

    static void ResetForTests();

private:
    friend class AttributionInstance;
    struct State;
    static State& GetState();
    static void Record(const char* name);
};

class AttributionInstance : public Engine::Component {
public:
    explicit AttributionInstance(std::string apiKey) : apiKey_(std::move(apiKey)) {}

    const std::string& ApiKey() const { return apiKey_; }
    void Connect();
    void OptInParams(std::vector<std::string> parameters);
    void SendEvent(std::string name, std::string value);
    void Transaction(std::string productId, std::string currencyCode, std::int32_t quantity, double unitPrice,
                     std::optional<std::string> transactionId, std::optional<std::string> receipt,
                     std::optional<std::string> signature);

private:
    std::string apiKey_;
};

} // namespace Platform::Attribution
