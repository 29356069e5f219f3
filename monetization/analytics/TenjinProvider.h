#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "monetization/analytics/IAnalyticsProvider.h"
#include "platform/attribution/AttributionSdk.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::ExternalServices::Analytics {

// Reports to the attribution service: connection, events with a text value, purchase transactions, and the opt-in
// parameters the player's consent allows. The API key is a setting (32 upper-case letters and digits), never
// logged; without a valid key nothing reaches the SDK and the provider never becomes ready.
class TenjinProvider : public IAnalyticsProvider {
public:
    static constexpr std::string_view kApiKeySetting = "attribution-api-key";

    // Reconnects the SDK when the application comes back from a pause. Lives on the kept object "Tenjin".
    class TenjinBehaviour : public Engine::Behaviour {
    public:
        void OnApplicationPause(bool pauseStatus) override;
    };

    // The key, read from the setting on first use; empty when the setting is missing or not a valid key.
    static const std::string& API_KEY();
    static Engine::Ref<Platform::Attribution::AttributionInstance>& tenjinInstance();
    // The held SDK instance, fetched again for API_KEY when there is none or it was destroyed; null without a
    // valid key.
    static Engine::Ref<Platform::Attribution::AttributionInstance> TenjinInstance();

    static void CompletedAndroidPurchase(const std::string& productId, const std::string& currencyCode,
                                         std::int32_t quantity, double unitPrice,
                                         const std::optional<std::string>& receipt,
                                         const std::optional<std::string>& signature);
    static void CompletedIosPurchase(const std::string& productId, const std::string& currencyCode,
                                     std::int32_t quantity, double unitPrice,
                                     const std::optional<std::string>& transactionId,
                                     const std::optional<std::string>& receipt);

    // The opt-in parameter names: always, and added with consent.
    static const std::vector<std::string>& AlwaysOptInParams();
    static const std::vector<std::string>& ConsentOptInParams();

    bool IsReady() override { return _isReady; }
    void Init() override;
    // The transaction id given is not passed on.
    void SendTransaction(const std::string& productId, const std::string& currencyCode, std::int32_t quantity,
                         double unitPrice, const std::optional<std::string>& transactionId,
                         const std::optional<std::string>& receipt,
                         const std::optional<std::string>& signature) override;
    // The value as text in the pattern "#.00"; the parameters are dropped.
    void SendEvent(const std::string& key, float value, std::shared_ptr<AnalyticsParameters> parameters) override;
    // Hands the SDK the long opt-in list with consent, else the short one.
    void SetUserConsent(bool consent) override;

    bool _isReady = false;

    static void ResetForTests();
};

} // namespace Vorbex::Services::ExternalServices::Analytics
