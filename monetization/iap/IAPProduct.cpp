/*
 * Describes one product and adds it to the store's configuration, translating the settings' type
 * into the store's. Subscription ids are set separately and have to be in place before
 * AddToBuilder runs.
 */
#include "monetization/iap/IAPProduct.h"

#include <utility>

namespace Vorbex::Services::ExternalServices::IAP {

using Monetization::IAPConfigType;
using Platform::Purchasing::ProductType;

IAPProduct::IAPProduct(std::string bundleId_, IAPConfigType type_, std::string name_)
    : bundleId(std::move(bundleId_)), type(type_), name(std::move(name_)) {}

void IAPProduct::SetSubscription(std::string apple, std::string android) {
    appleSubscription = std::move(apple);
    androidSubscription = std::move(android);
}

Platform::Purchasing::StoreConfiguration&
IAPProduct::AddToBuilder(Platform::Purchasing::StoreConfiguration& builder) const {
    const ProductType productType = Convert(type);
    // Only subscriptions carry an id per store; both ids are empty strings unless SetSubscription
    // was called.
    if (productType == ProductType::Subscription) {
        return builder.AddProduct(bundleId, productType,
                                  {{"AppleAppStore", appleSubscription}, {"GooglePlay", androidSubscription}});
    }
    return builder.AddProduct(bundleId, productType);
}

ProductType IAPProduct::Convert(IAPConfigType type) {
    // Switching on the number gives values outside the enumeration a result as well: 2 and 3 both
    // become Subscription, while 7 falls to NonConsumable.
    switch (static_cast<std::int32_t>(type)) {
    case 0: return ProductType::Consumable;
    case 1: return ProductType::NonConsumable;
    case 2:
    case 3: return ProductType::Subscription;
    default: return ProductType::NonConsumable;
    }
}

} // namespace Vorbex::Services::ExternalServices::IAP
