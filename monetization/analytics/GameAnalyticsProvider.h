#pragma once

#include "monetization/analytics/IAnalyticsProvider.h"

namespace Vorbex::Services::ExternalServices::Analytics {

// Reports to the game-analytics service: design events and Google Play business events. Always ready.
class GameAnalyticsProvider : public IAnalyticsProvider {
public:
    bool IsReady() override { return true; }
    // Creates the kept object "GameAnalytics" with the SDK's components, then initialises the SDK.
    void Init() override;
    // The amount is the unit price in whole cents, rounded to the nearest (ties to even).
    void SendTransaction(const std::string& productId, const std::string& currencyCode, std::int32_t quantity,
                         double unitPrice, const std::optional<std::string>& transactionId,
                         const std::optional<std::string>& receipt,
                         const std::optional<std::string>& signature) override;
    // The parameters are dropped.
    void SendEvent(const std::string& key, float value, std::shared_ptr<AnalyticsParameters> parameters) override;

    static std::int32_t ToCents(double unitPrice);
};

} // namespace Vorbex::Services::ExternalServices::Analytics
