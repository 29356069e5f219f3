/*
 * Passes the store's callbacks on as events and the purchase service's calls on to store_. Setup
 * hands this object to the store as its listener; the store then answers through OnInitialized or
 * OnInitializeFailed, and each purchase ends in ProcessPurchase or OnPurchaseFailed. Some answers
 * are raised inside the call itself, so handlers have to be subscribed before a method is called.
 */
#include "monetization/iap/IAPController.h"

#include "foundation/log/DovixLog.h"

#include <stdexcept>

namespace Vorbex::Services::Monetization::IAP {

using namespace Platform::Purchasing;
using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;

void IAPController::OnInitializeFailed(InitializationFailureReason reason) {
    DovixLog::Log(LogSource::IAP, "Resolve: OnInitializeFailed: reason: " + NameOf(reason));
    ControllerInitializedFailed.Raise(reason);
}

PurchaseProcessingResult IAPController::ProcessPurchase(const PurchaseEvent& purchase) {
    const StoreProduct& product = *purchase.purchasedProduct;
    const std::string id = product.definition.id;
    const auto receipt = ExternalServices::IAP::StoreAccess::ReadReceipt(product);
    // The store has charged the player either way: a receipt we cannot read must not leave the purchase ungranted.
    if (!receipt) {
        DovixLog::LogWarning(LogSource::IAP, "No receipt for " + id + ": completed without a transaction report");
    }
    // Raised before the transaction report, so the grant does not wait for it, and raised with or
    // without a receipt.
    PurchaseCompleted.Raise(id);
    if (receipt) ExternalServices::IAP::StoreAccess::ReportTransaction(product, *receipt);
    return PurchaseProcessingResult::Complete;
}

void IAPController::OnPurchaseFailed(std::shared_ptr<StoreProduct> product, PurchaseFailureReason reason) {
    // The product may be null; the failure is then still raised, with an empty id.
    const std::string id = product ? product->definition.id : std::string();
    DovixLog::Log(LogSource::IAP, "FAILED. Not purchasing product: " + id + " reason: " + NameOf(reason));
    PurchaseFailed.Raise(id, NameOf(reason));
}

void IAPController::OnInitialized(std::shared_ptr<Platform::Purchasing::StoreController> controller,
                                  std::shared_ptr<ExtensionProvider> extensions) {
    DovixLog::Log(LogSource::IAP, "Resolve: OnInitialized: PASS");
    // The store's objects are handed over before the event, since a handler may use the store at
    // once.
    store_.Keep(std::move(controller), std::move(extensions));
    ControllerInitialized.Raise();
}

void IAPController::InitializePurchasing(
    const std::vector<std::shared_ptr<ExternalServices::IAP::IAPProduct>>& iapProducts) {
    // shared_from_this needs this controller to be owned by a shared_ptr already.
    store_.InitializePurchasing(shared_from_this(), iapProducts);
}

void IAPController::BuyProductID(const std::string& productId) {
    // A purchase that cannot start fails here, inside the call; one that starts is answered later
    // by the store's callbacks.
    if (auto failure = store_.StartPurchase(productId)) PurchaseFailed.Raise(productId, *failure);
}

bool IAPController::ConsumeProductID(const std::string& productId) { return store_.ConsumeProductID(productId); }

void IAPController::RestorePurchases() {
    StartRestoring.Raise(false, std::make_exception_ptr(std::runtime_error(std::string(ExternalServices::IAP::StoreAccess::kNoRestore))));
}

bool IAPController::IsInitialized() { return store_.IsInitialized(); }

std::shared_ptr<Libs::JSON::JSONObject> IAPController::GetLocalizedInfos(const std::string& productId) {
    return store_.GetLocalizedInfos(productId);
}

} // namespace Vorbex::Services::Monetization::IAP
