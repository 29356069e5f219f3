/*
 * Finds products by a linear search on their configured id, not the store-specific one, and passes
 * purchases to StorePurchasing, which also takes a null product.
 */
#include "platform/purchasing/StoreController.h"

#include "platform/purchasing/ExtensionProvider.h"
#include "platform/purchasing/StorePurchasing.h"

namespace Platform::Purchasing {

std::shared_ptr<StoreProduct> ProductCollection::WithID(const std::string& id) const {
    for (const auto& product : products_) {
        if (product->definition.id == id) return product;
    }
    return nullptr;
}

void StoreController::InitiatePurchase(const std::shared_ptr<StoreProduct>& product) {
    StorePurchasing::StartPurchase(product);
}

} // namespace Platform::Purchasing
