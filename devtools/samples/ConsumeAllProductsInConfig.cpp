/*
 * Stops with a log line if the older manager is not initialized; otherwise passes it the no-ads
 * bundle, unless empty, and then the other products' bundles. A product is logged only when
 * ConsumeProductID returns true.
 */
#include "devtools/samples/ConsumeAllProductsInConfig.h"

#include "devtools/samples/PurchaseCommandSupport.h"
#include "engine/log/Log.h"

void ConsumeAllProductsInConfig::Execute() {
    using PurchaseCommandSupport::LogIap;
    Engine::Log::Info("=== Old IAPManager consume ===");
    const auto manager = PurchaseCommandSupport::InitializedOldManager();
    if (!manager) {
        LogIap("Consume failed: IAP not initialized");
        return;
    }
    const auto purchases = PurchaseCommandSupport::ConfiguredPurchases();
    if (!purchases.noAds.bundle.empty() && manager->ConsumeProductID(purchases.noAds.bundle)) LogIap("Consume No Ads");
    for (const auto& product : purchases.otherProducts) {
        if (manager->ConsumeProductID(product.bundle)) LogIap("Consume " + product.bundle);
    }
}
