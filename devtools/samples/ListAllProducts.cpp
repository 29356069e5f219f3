/*
 * Writes one IAP log line for the no-ads product, unless its bundle is empty, then one for each
 * other configured product.
 */
#include "devtools/samples/ListAllProducts.h"

#include "devtools/samples/PurchaseCommandSupport.h"

void ListAllProducts::Execute() {
    using PurchaseCommandSupport::LogIap;
    const auto purchases = PurchaseCommandSupport::ConfiguredPurchases();
    if (!purchases.noAds.bundle.empty()) LogIap("Name: NoAds - Bundle: " + purchases.noAds.bundle);
    for (const auto& product : purchases.otherProducts)
        LogIap("Name: " + product.name + " - Bundle: " + product.bundle);
}
