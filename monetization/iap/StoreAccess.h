#pragma once

#include "foundation/json/JSONObject.h"
#include "monetization/iap/IAPProduct.h"
#include "platform/purchasing/ExtensionProvider.h"
#include "platform/purchasing/StoreConfiguration.h"
#include "platform/purchasing/StoreController.h"
#include "platform/purchasing/StoreListener.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vorbex::Services::ExternalServices::IAP {

// The static forwarding of completed purchases to analytics that both store listeners offer.
class CompletedPurchaseReports {
public:
    // Without a transaction id.
    static void CompletedAndroidPurchase(const std::string& ProductId, const std::string& CurrencyCode,
                                         std::int32_t Quantity, double UnitPrice, const std::string& Receipt,
                                         const std::string& Signature);
    // Without a signature.
    static void CompletedIosPurchase(const std::string& ProductId, const std::string& CurrencyCode,
                                     std::int32_t Quantity, double UnitPrice, const std::string& TransactionId,
                                     const std::string& Receipt);
};

// What both store listeners (the purchases service's controller and the legacy manager) do with the store objects
// the package hands over: initialising, starting purchases, consuming, localized information and reading receipts.
class StoreAccess {
public:
    static constexpr std::string_view kNotInitialized = "BuyProductID FAIL. Not initialized.";
    static constexpr std::string_view kNotPurchasable =
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase";
    static constexpr std::string_view kNoRestore = "This plateform does not support the restore purchases.";

    // Builds the configuration from the products and starts the store with `listener`; nothing when the store
    // objects are already held.
    void InitializePurchasing(const std::shared_ptr<Platform::Purchasing::StoreListener>& listener,
                              const std::vector<std::shared_ptr<IAPProduct>>& iapProducts);
    void Keep(std::shared_ptr<Platform::Purchasing::StoreController> controller,
              std::shared_ptr<Platform::Purchasing::ExtensionProvider> extensions);
    bool IsInitialized() const;

    // Starts the store purchase, or gives the failure message when it cannot start.
    std::optional<std::string> StartPurchase(const std::string& productId);
    bool ConsumeProductID(const std::string& productId);
    std::shared_ptr<Libs::JSON::JSONObject> GetLocalizedInfos(const std::string& productId);

    // {"title", "description", "localizedPrice", "localizedPriceString", "isoCurrencyCode"}.
    static std::shared_ptr<Libs::JSON::JSONObject>
    MakeLocalizedInfos(const Platform::Purchasing::ProductMetadata& metadata);

    struct ReceiptParts {
        std::string json;
        std::string signature;
    };
    // The payload's "json" and "signature" (empty when missing or when the payload does not decode); none when
    // the receipt itself does not decode.
    static std::optional<ReceiptParts> ReadReceipt(const Platform::Purchasing::StoreProduct& product);
    // Reports the purchase to analytics at the store's numeric localized price.
    static void ReportTransaction(const Platform::Purchasing::StoreProduct& product, const ReceiptParts& receipt);

    const std::optional<Platform::Purchasing::StoreConfiguration>& builder() const { return builder_; }

    std::shared_ptr<Platform::Purchasing::StoreController> StoreController;
    std::shared_ptr<Platform::Purchasing::ExtensionProvider> StoreExtensionProvider;

private:
    std::optional<Platform::Purchasing::StoreConfiguration> builder_;
};

} // namespace Vorbex::Services::ExternalServices::IAP
