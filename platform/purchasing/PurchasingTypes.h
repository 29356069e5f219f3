#pragma once

#include <string>

namespace Platform::Purchasing {

enum class ProductType { Consumable, NonConsumable, Subscription };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// What the listener answers for a purchase handed to it.
enum class PurchaseProcessingResult { Complete, Pending };

// The names the store gives these values ("PurchasingUnavailable", "DuplicateTransaction", ...).
std::string NameOf(ProductType type);
std::string NameOf(InitializationFailureReason reason);
std::string NameOf(PurchaseFailureReason reason);
std::string NameOf(PurchaseProcessingResult result);

} // namespace Platform::Purchasing
