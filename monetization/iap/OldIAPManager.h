#pragma once

#include "engine/promise/Promise.h"
#include "monetization/iap/IAPDelegate.h"
#include "monetization/iap/IAPProduct.h"
#include "monetization/iap/StoreAccess.h"
#include "platform/purchasing/StoreListener.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vorbex::Services::ExternalServices::IAP {

// The older purchase manager: a store listener over static store objects, reporting through promises and the
// default listener pool. Nothing in the game starts it; the staff console reads it.
class OldIAPManager : public Platform::Purchasing::StoreListener,
                      public CompletedPurchaseReports,
                      public std::enable_shared_from_this<OldIAPManager> {
public:
    using Builder = std::optional<Platform::Purchasing::StoreConfiguration>;

    static inline const std::string ProductPurchasedNotification = "ProductPurchasedNotification";
    static inline const std::string ProductPurchaseFailNotification = "ProductPurchaseFailNotification";

    // The shared instance, made on first use while the application plays; none otherwise.
    static std::shared_ptr<OldIAPManager> Instance();
    // Starts the store once: every call hands back the first call's promise, whatever became of it.
    static Engine::Promise<Builder> Init(const std::vector<std::shared_ptr<IAPProduct>>& iapProducts);

    bool IsInitialized();
    Engine::Promise<Platform::Purchasing::PurchaseProcessingResult> BuyProductID(const std::string& productId);
    bool ConsumeProductID(const std::string& productId);
    Engine::Promise<bool> RestorePurchases();
    std::shared_ptr<Libs::JSON::JSONObject> GetLocalizedInfos(const std::string& productId);

    // --- the store's callbacks ---
    void OnInitializeFailed(Platform::Purchasing::InitializationFailureReason reason) override;
    Platform::Purchasing::PurchaseProcessingResult
    ProcessPurchase(const Platform::Purchasing::PurchaseEvent& purchase) override;
    void OnPurchaseFailed(std::shared_ptr<Platform::Purchasing::StoreProduct> product,
                          Platform::Purchasing::PurchaseFailureReason reason) override;
    void OnInitialized(std::shared_ptr<Platform::Purchasing::StoreController> controller,
                       std::shared_ptr<Platform::Purchasing::ExtensionProvider> extensions) override;

    // The store objects the package handed over (m_StoreController, m_StoreExtensionProvider).
    static StoreAccess& Store();
    const Builder& builder() const { return Store().builder(); }

    Monetization::IAP::IAPDelegate::PurchaseCompleted purchasedCompleted;
    std::optional<Engine::Promise<Platform::Purchasing::PurchaseProcessingResult>> completePrm;
    std::optional<Engine::Promise<Builder>> initPrm;

    static void ResetForTests();

    OldIAPManager() = default;

private:
    void InitializePurchasing(const std::vector<std::shared_ptr<IAPProduct>>& iapProducts);
};

} // namespace Vorbex::Services::ExternalServices::IAP
