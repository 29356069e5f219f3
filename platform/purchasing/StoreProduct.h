#pragma once

#include "platform/purchasing/PurchasingTypes.h"

#include <map>
#include <optional>
#include <string>

namespace Platform::Purchasing {

// A product as the game configures it: its id, type and, for subscriptions, the id under each store's name.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::map<std::string, std::string> storeIds;

    // The id in the Android store: the one configured under "GooglePlay", else the product's id.
    std::string StoreSpecificId() const {
        auto it = storeIds.find("GooglePlay");
        return it != storeIds.end() && !it->second.empty() ? it->second : id;
    }
};

// What the store tells of a product, in the player's currency.
struct ProductMetadata {
    std::string localizedTitle;
    std::string localizedDescription;
    double localizedPrice = 0.0;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
};

// A product of the store's collection. The receipt and transaction id are those of its last purchase.
struct StoreProduct {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = true;
    std::optional<std::string> receipt;
    std::string transactionID;

    bool HasReceipt() const { return receipt.has_value() && !receipt->empty(); }
};

} // namespace Platform::Purchasing
