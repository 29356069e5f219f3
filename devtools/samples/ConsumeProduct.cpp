/*
 * Logs the request, then passes the name to the facade's ConsumeInApp exactly as entered on the
 * page.
 */
#include "devtools/samples/ConsumeProduct.h"

#include "devtools/samples/PurchaseCommandSupport.h"
#include "monetization/facade/MonetizationManager.h"

void ConsumeProduct::Execute() {
    PurchaseCommandSupport::LogConsumming(bundleOrNoAds);
    // Its answer is not reported.
    Vorbex::Services::Monetization::MonetizationManager::Instance()->ConsumeInApp(bundleOrNoAds);
}
