#pragma once

#include "engine/promise/Promise.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/OrderedMap.h"
#include "monetization/iap/IAPProduct.h"
#include "monetization/iap/IAPSaves.h"
#include "monetization/iap/InterfaceIAPController.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::Monetization::IAP {

// The purchases service: sells the configured products through a store controller, turns its events into
// promises (one init promise, one buy promise per product name, one restore promise) and keeps the bought flags.
// Every stored promise is in place before the store is asked, since a store may answer inside the call.
class IAPManager {
public:
    using IAPProduct = ExternalServices::IAP::IAPProduct;
    using ProductPtr = std::shared_ptr<IAPProduct>;

    static constexpr std::string_view NOADS_NAME = "NoAds";
    static constexpr std::string_view IAP_CACHE_KEY = "IAP_CACHE_KEY";

    // The shared instance, made on first use while the application plays; none otherwise.
    static std::shared_ptr<IAPManager> Instance();

    // Builds the product table from the settings and starts the store. A later call hands back the first call's
    // promise and registers nothing again.
    Engine::Promise<void> Init();
    // The same over `controller` in place of the store's (the simulated store); none is the store's.
    Engine::Promise<void> Init(std::shared_ptr<InterfaceIAPController> controller);
    void InitializeController();
    // Drives `controller` instead of the store's (the simulated store).
    void InitializeController(std::shared_ptr<InterfaceIAPController> controller);
    bool IsInitialized();

    Engine::Promise<bool> BuyInApp(const std::string& name);
    Engine::Promise<bool> BuyInAppById(const std::optional<std::string>& bundleId);
    Engine::Promise<bool> BuyNoAds();
    bool ConsumeProduct(const std::string& name);
    bool ConsumeNoAds();
    bool HasBought(const std::string& name);
    bool HasNoAds();
    Engine::Promise<std::vector<ProductPtr>> RestorePurchases();
    std::shared_ptr<Libs::JSON::JSONObject> GetLocalizedInfos(const std::string& name);
    void SaveData();

    // --- the controller's events ---
    void OnControllerInitialized();
    void OnControllerInitializedFailed(Platform::Purchasing::InitializationFailureReason reason);
    void OnPurchaseCompleted(const std::string& productId);
    void OnPurchaseFailed(const std::string& productId, const std::string& reason);
    void OnRestoringStart(bool success, std::exception_ptr e);
    void OnRestoringEnd(bool success);

    std::shared_ptr<IAPSaves> _iapSaves;
    std::optional<Engine::Promise<void>> _initPromise;
    std::shared_ptr<InterfaceIAPController> Controller;
    Libs::JSON::OrderedMap<std::string, ProductPtr> _iapProducts;
    Libs::JSON::OrderedMap<std::string, std::optional<Engine::Promise<bool>>> _buyPromises;
    bool _isRestoring = false;
    std::optional<Engine::Promise<std::vector<ProductPtr>>> _restoringPromise;
    std::vector<ProductPtr> _restoredProducts;

    static void ResetForTests();

    IAPManager();

private:
    // The pending buy promise of that name, or none.
    std::optional<Engine::Promise<bool>> PendingBuy(const std::string& name);
    // Settles a buy as a completed purchase: resolved true, the flag of anything but a consumable set.
    void CompletePurchase(const std::string& name, const ProductPtr& product);
    static std::string NotFound(const std::string& name);
};

} // namespace Vorbex::Services::Monetization::IAP
