/*
 * Declares one object with two faces: the store calls it as a listener, and the purchases service
 * drives it through InterfaceIAPController and hears back through that interface's events. Both
 * sides meet in store_, which holds the store's state, so this class keeps none of its own.
 */
#pragma once

#include "monetization/iap/InterfaceIAPController.h"
#include "monetization/iap/StoreAccess.h"
#include "platform/purchasing/StoreListener.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vorbex::Services::Monetization::IAP {

// The store listener over the store-purchasing package; the player application's store. A store restore is not
// offered: every restore fails at its start.
class IAPController : public Platform::Purchasing::StoreListener,
                      public InterfaceIAPController,
                      public ExternalServices::IAP::CompletedPurchaseReports,
                      public std::enable_shared_from_this<IAPController> {
public:
    // --- the store's callbacks ---
    void OnInitializeFailed(Platform::Purchasing::InitializationFailureReason reason) override;
    // Answers Complete for every purchase, whether or not its receipt could be read.
    Platform::Purchasing::PurchaseProcessingResult
    ProcessPurchase(const Platform::Purchasing::PurchaseEvent& purchase) override;
    void OnPurchaseFailed(std::shared_ptr<Platform::Purchasing::StoreProduct> product,
                          Platform::Purchasing::PurchaseFailureReason reason) override;
    void OnInitialized(std::shared_ptr<Platform::Purchasing::StoreController> controller,
                       std::shared_ptr<Platform::Purchasing::ExtensionProvider> extensions) override;

    // --- the purchases service's store ---
    void InitializePurchasing(
        const std::vector<std::shared_ptr<ExternalServices::IAP::IAPProduct>>& iapProducts) override;
    // Returns nothing: the outcome arrives as PurchaseCompleted or PurchaseFailed, possibly before
    // the call returns.
    void BuyProductID(const std::string& productId) override;
    bool ConsumeProductID(const std::string& productId) override;
    void RestorePurchases() override;
    bool IsInitialized() override;
    std::shared_ptr<Libs::JSON::JSONObject> GetLocalizedInfos(const std::string& productId) override;

    // A reference into store_, not a copy: it must not outlive this controller.
    const std::shared_ptr<Platform::Purchasing::StoreController>& StoreController() const {
        return store_.StoreController;
    }
    const std::shared_ptr<Platform::Purchasing::ExtensionProvider>& StoreExtensionProvider() const {
        return store_.StoreExtensionProvider;
    }
    // An optional, so check that it holds a configuration before reading it.
    const std::optional<Platform::Purchasing::StoreConfiguration>& builder() const { return store_.builder(); }

private:
    // Held by value, so it lives exactly as long as this controller.
    ExternalServices::IAP::StoreAccess store_;
};

} // namespace Vorbex::Services::Monetization::IAP
