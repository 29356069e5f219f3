#pragma once

#include "foundation/json/JSONObject.h"
#include "monetization/iap/IAPDelegate.h"
#include "monetization/iap/IAPProduct.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorbex::Services::Monetization::IAP {

// A store the purchases service drives. Product ids here are store ids. Its answers come through the events, and
// may come inside the call that asked.
class InterfaceIAPController {
public:
    virtual ~InterfaceIAPController() = default;

    IAPDelegate::ControllerInitialized ControllerInitialized;
    IAPDelegate::ControllerInitializedFailed ControllerInitializedFailed;
    IAPDelegate::EndRestoring EndRestoring;
    IAPDelegate::StartRestoring StartRestoring;
    IAPDelegate::PurchaseCompleted PurchaseCompleted;
    IAPDelegate::PurchaseFailed PurchaseFailed;

    virtual void InitializePurchasing(
        const std::vector<std::shared_ptr<ExternalServices::IAP::IAPProduct>>& iapProducts) = 0;
    virtual void BuyProductID(const std::string& productId) = 0;
    virtual bool ConsumeProductID(const std::string& productId) = 0;
    virtual void RestorePurchases() = 0;
    virtual bool IsInitialized() = 0;
    // None when the product is unknown or the store not ready.
    virtual std::shared_ptr<Libs::JSON::JSONObject> GetLocalizedInfos(const std::string& productId) = 0;
};

} // namespace Vorbex::Services::Monetization::IAP
