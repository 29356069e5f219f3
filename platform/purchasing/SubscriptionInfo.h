#pragma once

#include "platform/purchasing/StoreProduct.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Platform::Purchasing {

// The store's yes/no answers, which some stores cannot give.
enum class Answer { True, False, Unsupported };

std::string NameOf(Answer answer);

// What the store tells of one subscription.
struct SubscriptionInfo {
    using TimePoint = std::chrono::system_clock::time_point;

    std::string productId;
    TimePoint purchaseDate{};
    TimePoint expireDate{};
    Answer subscribed = Answer::False;
    Answer expired = Answer::False;
    Answer cancelled = Answer::False;
    Answer freeTrial = Answer::False;
    Answer autoRenewing = Answer::False;
    std::chrono::seconds remainingTime{0};
    Answer introductoryPricePeriod = Answer::False;
    std::string introductoryPrice;
    std::chrono::seconds introductoryPricePeriodLength{0};
    std::int64_t introductoryPricePeriodCycles = 0;
};

// Reads a subscription product's state from its receipt and the store's JSON text of the product (introductory
// price details). The stand-in answers what the test scripted for the product (StorePurchasing::ScriptSubscription)
// and records each reading.
class SubscriptionInfoReader {
public:
    SubscriptionInfoReader(const StoreProduct& product, std::optional<std::string> introductoryPriceJson);

    SubscriptionInfo GetSubscriptionInfo() const;

private:
    std::string storeSpecificId_;
    std::optional<std::string> receipt_;
    std::optional<std::string> introductoryPriceJson_;
};

} // namespace Platform::Purchasing
