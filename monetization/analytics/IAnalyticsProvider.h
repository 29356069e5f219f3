#pragma once

#include "monetization/analytics/AnalyticsValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::ExternalServices::Analytics {

// An analytics back end behind the centre. The centre calls SendEvent and SendTransaction only while IsReady.
class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    virtual bool IsReady() = 0;
    virtual void Init() = 0;
    virtual void SendTransaction(const std::string& productId, const std::string& currencyCode,
                                 std::int32_t quantity, double unitPrice,
                                 const std::optional<std::string>& transactionId,
                                 const std::optional<std::string>& receipt,
                                 const std::optional<std::string>& signature) = 0;
    // `parameters` is the provider's own copy (never null).
    virtual void SendEvent(const std::string& key, float value, std::shared_ptr<AnalyticsParameters> parameters) = 0;
    virtual void SetUserConsent(bool /*consent*/) {}
    virtual void SetUserProperty(const std::string& /*name*/, std::int32_t /*value*/) {}
    virtual void SetUserProperty(const std::string& /*name*/, float /*value*/) {}
    virtual void SetUserProperty(const std::string& /*name*/, const std::string& /*value*/) {}
    virtual void SetUserProperty(const std::string& /*name*/, bool /*value*/) {}
    virtual void SaveUserProperties() {}
};

} // namespace Vorbex::Services::ExternalServices::Analytics
