/*
 * Holds the store controller and extension provider that a listener passes to Keep, and carries
 * out the store work on them. InitializePurchasing comes first: it builds the configuration and
 * starts the store, whose answer leads the listener to call Keep. Until then purchases and
 * consumption are refused and localized information is null. Receipt handling is static and needs
 * no held objects: ReadReceipt extracts the texts that ReportTransaction passes to analytics.
 */
#include "monetization/iap/StoreAccess.h"

#include "engine/log/Log.h"
#include "foundation/json/JSON.h"
#include "foundation/json/JSONNodePool.h"
#include "foundation/json/JSONNumber.h"
#include "foundation/json/JSONString.h"
#include "foundation/log/DovixLog.h"
#include "monetization/analytics/AnalyticsCenter.h"
#include "platform/purchasing/StorePurchasing.h"

#include <exception>

namespace Vorbex::Services::ExternalServices::IAP {

using Platform::Purchasing::ProductType;
using Platform::Purchasing::StoreProduct;
using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;

namespace {

// An object node, or none when the text is missing or does not decode to one.
Libs::JSON::JSONNodePtr DecodeObject(const std::optional<std::string>& text) {
    if (!text || text->empty()) return nullptr;
    try {
        // A parse error becomes null instead of reaching the purchase callback. Valid JSON of
        // another kind, such as [1,2], gives null too.
        auto node = Libs::JSON::JSON::Parse(*text);
        return node && node->IsObject() ? node : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// A node's text: a string's own text, a container's JSON text, nothing for a missing or null node.
std::string TextOf(const Libs::JSON::JSONNodePtr& node) {
    if (!node || node->IsNull()) return {};
    // Containers are written back as JSON text, so a "json" field that holds an object is still
    // reported whole, while a string field gives its bare characters.
    if (node->IsObject() || node->IsArray()) return node->ToString();
    return node->Value();
}

} // namespace

void StoreAccess::InitializePurchasing(const std::shared_ptr<Platform::Purchasing::StoreListener>& listener,
                                       const std::vector<std::shared_ptr<IAPProduct>>& iapProducts) {
    if (IsInitialized()) return;
    auto builder = Platform::Purchasing::StoreConfiguration::FromStandardModule();
    for (const auto& product : iapProducts) product->AddToBuilder(builder);
    // Set before the store starts, so builder() already has the configuration when OnInitialized
    // resolves its promise with it.
    builder_ = builder;
    Platform::Purchasing::StorePurchasing::Initialize(listener, builder);
}

void StoreAccess::Keep(std::shared_ptr<Platform::Purchasing::StoreController> controller,
                       std::shared_ptr<Platform::Purchasing::ExtensionProvider> extensions) {
    StoreController = std::move(controller);
    StoreExtensionProvider = std::move(extensions);
}

// Both are required because purchases go through the controller and consumption through the
// extension provider.
bool StoreAccess::IsInitialized() const { return StoreController && StoreExtensionProvider; }

std::optional<std::string> StoreAccess::StartPurchase(const std::string& productId) {
    if (!IsInitialized()) return std::string(kNotInitialized);
    auto product = StoreController->Products().WithID(productId);
    // An unknown product and an unavailable one give the same message, so callers cannot tell them
    // apart.
    if (!product || !product->availableToPurchase) return std::string(kNotPurchasable);
    DovixLog::Log(LogSource::IAP, "Purchasing product asychronously: " + productId);
    // Returning nullopt after this means only that the request was handed over; the outcome
    // arrives later through the listener's ProcessPurchase or OnPurchaseFailed.
    StoreController->InitiatePurchase(product);
    return std::nullopt;
}

bool StoreAccess::ConsumeProductID(const std::string& productId) {
    if (!IsInitialized()) return false;
    auto product = StoreController->Products().WithID(productId);
    if (!product) return false;
    // Only subscriptions are refused here; consumable and non-consumable products both go on. An
    // unknown product has already returned false without a warning.
    if (product->definition.type == ProductType::Subscription) {
        DovixLog::LogWarning(LogSource::IAP,
                             "Can't consume " + productId + ": product is not from type Consumable/NonConsumable.");
        return false;
    }
    DovixLog::Log(LogSource::IAP, "Consuming " + productId + "/" + product->metadata.localizedTitle);
    // The true below says the request was passed on; no confirmation from the store is awaited.
    StoreExtensionProvider->GetPlayStoreExtensions().FinishAdditionalTransaction(productId, product->transactionID);
    return true;
}

std::shared_ptr<Libs::JSON::JSONObject> StoreAccess::GetLocalizedInfos(const std::string& productId) {
    // Needs the controller alone, so this check is looser than IsInitialized.
    if (!StoreController) {
        DovixLog::LogWarning(LogSource::IAP, "IAPManager is not initialized or failed to initialized.");
        return nullptr;
    }
    for (const auto& product : StoreController->Products().All()) {
        // Compares the general id, not the store-specific one that SubscriptionManager uses as its
        // key. The first match wins, and an unknown id ends in null.
        if (product->definition.id != productId) continue;
        return MakeLocalizedInfos(product->metadata);
    }
    return nullptr;
}

std::shared_ptr<Libs::JSON::JSONObject>
StoreAccess::MakeLocalizedInfos(const Platform::Purchasing::ProductMetadata& metadata) {
    using namespace Libs::JSON;
    // The indexer keeps empty texts, so the object always has its five keys in this order.
    auto infos = MakeNode<JSONObject>();
    infos->Set("title", MakeNode<JSONString>(metadata.localizedTitle));
    infos->Set("description", MakeNode<JSONString>(metadata.localizedDescription));
    // The price goes in twice: here as a number, and next as the store's formatted text.
    infos->Set("localizedPrice", MakeNode<JSONNumber>(metadata.localizedPrice));
    infos->Set("localizedPriceString", MakeNode<JSONString>(metadata.localizedPriceString));
    infos->Set("isoCurrencyCode", MakeNode<JSONString>(metadata.isoCurrencyCode));
    return infos;
}

std::optional<StoreAccess::ReceiptParts> StoreAccess::ReadReceipt(const StoreProduct& product) {
    auto receipt = DecodeObject(product.receipt);
    // Without a decodable receipt the caller gets none and reports nothing. A bad payload further
    // down still returns parts, with both texts empty.
    if (!receipt) return std::nullopt;
    ReceiptParts parts;
    auto payload = receipt->Get("Payload");
    // The payload may be an object or a string that itself holds JSON, which needs a second
    // decode. For example {"Payload":"{\"json\":\"A\",\"signature\":\"B\"}"} first yields a
    // string, then an object, and ends as json A and signature B.
    if (payload && !payload->IsObject()) payload = DecodeObject(TextOf(payload));
    if (payload) {
        parts.json = TextOf(payload->Get("json"));
        parts.signature = TextOf(payload->Get("signature"));
    }
    return parts;
}

void StoreAccess::ReportTransaction(const StoreProduct& product, const ReceiptParts& receipt) {
    // The quantity is fixed at 1, and the transaction id is left out, as in
    // CompletedAndroidPurchase.
    Analytics::AnalyticsCenter::SendTransaction(product.definition.id, product.metadata.isoCurrencyCode, 1,
                                                product.metadata.localizedPrice, std::nullopt, receipt.json,
                                                receipt.signature);
}

void CompletedPurchaseReports::CompletedAndroidPurchase(const std::string& ProductId, const std::string& CurrencyCode,
                                           std::int32_t Quantity, double UnitPrice, const std::string& Receipt,
                                           const std::string& Signature) {
    Analytics::AnalyticsCenter::SendTransaction(ProductId, CurrencyCode, Quantity, UnitPrice, std::nullopt, Receipt,
                                                Signature);
}

void CompletedPurchaseReports::CompletedIosPurchase(const std::string& ProductId, const std::string& CurrencyCode,
                                       std::int32_t Quantity, double UnitPrice, const std::string& TransactionId,
                                       const std::string& Receipt) {
    Analytics::AnalyticsCenter::SendTransaction(ProductId, CurrencyCode, Quantity, UnitPrice, TransactionId, Receipt,
                                                std::nullopt);
}

} // namespace Vorbex::Services::ExternalServices::IAP
