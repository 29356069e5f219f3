/*
 * Logs the id before asking for the older manager, so the attempt shows even when that manager is
 * not initialized.
 */
#include "devtools/samples/ConsumeProductID.h"

#include "devtools/samples/PurchaseCommandSupport.h"

void ConsumeProductID::Execute() {
    PurchaseCommandSupport::LogConsumming(productID);
    if (const auto manager = PurchaseCommandSupport::InitializedOldManager()) {
        manager->ConsumeProductID(productID);
    } else {
        PurchaseCommandSupport::LogIap("Consume fail : IAP Not Initialize");
    }
}
