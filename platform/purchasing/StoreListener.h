#pragma once

#include "platform/purchasing/PurchasingTypes.h"
#include "platform/purchasing/StoreProduct.h"

#include <memory>

namespace Platform::Purchasing {

class StoreController;
class ExtensionProvider;

// A purchase the store hands to its listener: the product, whose receipt and transaction id are this purchase's.
struct PurchaseEvent {
    std::shared_ptr<StoreProduct> purchasedProduct;
};

// What the store calls back, on the main thread.
class StoreListener {
public:
    virtual ~StoreListener() = default;

    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) = 0;
    virtual void OnPurchaseFailed(std::shared_ptr<StoreProduct> product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(std::shared_ptr<StoreController> controller,
                               std::shared_ptr<ExtensionProvider> extensions) = 0;
};

} // namespace Platform::Purchasing
