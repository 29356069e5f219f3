#pragma once

#include "monetization/iap/InterfaceIAPController.h"
#include "monetization/settings/MonetizationConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorbex::Services::Monetization::IAP {

// A simulated store driven by the purchase settings' editor section; each answer comes after its configured
// whole seconds of game time. It consumes nothing.
class IAPEditorController : public InterfaceIAPController,
                            public std::enable_shared_from_this<IAPEditorController> {
public:
    static constexpr std::string_view kNotInitialized = "IAP Controller not Initialized";

    // Copies the settings as they are now.
    IAPEditorController();

    void InitializePurchasing(
        const std::vector<std::shared_ptr<ExternalServices::IAP::IAPProduct>>& iapProducts) override;
    void BuyProductID(const std::string& productId) override;
    bool ConsumeProductID(const std::string& productId) override;
    void RestorePurchases() override;
    bool IsInitialized() override;
    std::shared_ptr<Libs::JSON::JSONObject> GetLocalizedInfos(const std::string& productId) override;

    IAPEditorConfig _config;
    bool _isInitialized = false;
    std::vector<std::shared_ptr<ExternalServices::IAP::IAPProduct>> _iapProducts;

private:
    // Runs `answer` on this controller after `seconds`, unless the controller is gone by then.
    template <class F>
    void After(std::int32_t seconds, F answer);
};

} // namespace Vorbex::Services::Monetization::IAP
