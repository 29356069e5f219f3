#pragma once

#include "monetization/analytics/IAnalyticsProvider.h"

namespace Vorbex::Services::ExternalServices::Analytics {

// Reports to the social network: app events and purchase logs. Ready once the SDK reports itself initialised.
class FacebookAnalytics : public IAnalyticsProvider {
public:
    bool IsReady() override;
    void Init() override;
    // The amount logged is the unit price in single precision, not multiplied by the quantity.
    void SendTransaction(const std::string& productId, const std::string& currencyCode, std::int32_t quantity,
                         double unitPrice, const std::optional<std::string>& transactionId,
                         const std::optional<std::string>& receipt,
                         const std::optional<std::string>& signature) override;
    void SendEvent(const std::string& key, float value, std::shared_ptr<AnalyticsParameters> parameters) override;
};

} // namespace Vorbex::Services::ExternalServices::Analytics
