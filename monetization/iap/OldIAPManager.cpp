/*
 * Runs store requests as promises: Init and BuyProductID each store a promise, and the store's
 * callbacks settle it later. The store objects sit in one static StoreAccess rather than in the
 * instance, so they outlast it and can be read without it. Callbacks check that a promise exists
 * and is still pending, since the store may report something nobody here is waiting for. Finished
 * and failed purchases also go to the default listener pool.
 */
#include "monetization/iap/OldIAPManager.h"

#include "foundation/log/DovixLog.h"
#include "foundation/reactive/EventListenerCenter.h"
#include "monetization/iap/PlayingInstance.h"

#include <stdexcept>

namespace Vorbex::Services::ExternalServices::IAP {

using namespace Platform::Purchasing;
using DevTools::EventListener::EventListenerCenter;
using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;

using Shared = PlayingInstance<OldIAPManager>;

StoreAccess& OldIAPManager::Store() {
    static StoreAccess store;
    return store;
}

void OldIAPManager::ResetForTests() {
    // Both must go: a store still holding its objects would make the next instance look
    // initialized, and InitializePurchasing would return without starting anything.
    Shared::Held().reset();
    Store() = StoreAccess();
}

std::shared_ptr<OldIAPManager> OldIAPManager::Instance() { return Shared::Get(); }

Engine::Promise<OldIAPManager::Builder> OldIAPManager::Init(const std::vector<std::shared_ptr<IAPProduct>>& iapProducts) {
    auto& instance = Shared::Held();
    // Made directly, without the check in Get that the application is playing.
    if (!instance) instance = std::make_shared<OldIAPManager>();
    // Whether the store was started, not whether an instance exists: the console may have made one by reading it.
    if (instance->initPrm) return *instance->initPrm;
    // Stored before the store starts, so an answer that arrives inside InitializePurchasing
    // already finds a promise to settle.
    instance->initPrm = Engine::Promise<Builder>();
    const auto promise = *instance->initPrm;
    instance->InitializePurchasing(iapProducts);
    return promise;
}

void OldIAPManager::InitializePurchasing(const std::vector<std::shared_ptr<IAPProduct>>& iapProducts) {
    // shared_from_this needs an instance already owned by a shared_ptr, which make_shared in Init
    // and in PlayingInstance provides.
    Store().InitializePurchasing(shared_from_this(), iapProducts);
}

bool OldIAPManager::IsInitialized() { return Store().IsInitialized(); }

void OldIAPManager::OnInitialized(std::shared_ptr<StoreController> controller,
                                  std::shared_ptr<ExtensionProvider> extensions) {
    DovixLog::Log(LogSource::IAP, "OnInitialized: PASS");
    // Kept before the promise resolves, so whoever reacts to it finds IsInitialized true and the
    // store usable.
    Store().Keep(std::move(controller), std::move(extensions));
    if (initPrm && initPrm->IsPending()) initPrm->Resolve(builder());
}

void OldIAPManager::OnInitializeFailed(InitializationFailureReason reason) {
    const std::string message = "OnInitializeFailed InitializationFailureReason:" + NameOf(reason);
    if (initPrm && initPrm->IsPending()) initPrm->Reject(std::runtime_error(message));
    DovixLog::Log(LogSource::IAP, message);
}

PurchaseProcessingResult OldIAPManager::ProcessPurchase(const PurchaseEvent& purchase) {
    const auto& product = purchase.purchasedProduct;
    DovixLog::Log(LogSource::IAP, "Purchased: " + product->definition.id);
    // Only a receipt that decodes raises the event and reaches analytics. The pool notification,
    // the promise and the Complete answer below do not depend on it.
    if (auto receipt = StoreAccess::ReadReceipt(*product)) {
        purchasedCompleted.Raise(product->definition.id);
        StoreAccess::ReportTransaction(*product, *receipt);
    }
    EventListenerCenter::Default()->SetValueAndForceNotify<std::shared_ptr<StoreProduct>>(ProductPurchasedNotification,
                                                                                          product);
    if (completePrm && completePrm->IsPending()) completePrm->Resolve(PurchaseProcessingResult::Complete);
    return PurchaseProcessingResult::Complete;
}

void OldIAPManager::OnPurchaseFailed(std::shared_ptr<StoreProduct> product, PurchaseFailureReason reason) {
    EventListenerCenter::Default()->SetValueAndForceNotify<std::shared_ptr<StoreProduct>>(
        ProductPurchaseFailNotification, product);
    if (!completePrm || !completePrm->IsPending()) return;
    // The store may report a failure without a product; the message then shows Product: ''.
    const std::string id = product ? product->definition.StoreSpecificId() : std::string();
    completePrm->Reject(std::runtime_error("OnPurchaseFailed: FAIL. Product: '" + id +
                                           "', PurchaseFailureReason: " + NameOf(reason)));
}

Engine::Promise<PurchaseProcessingResult> OldIAPManager::BuyProductID(const std::string& productId) {
    Engine::Promise<PurchaseProcessingResult> promise;
    // Stored before StartPurchase, because the store may call back before that call returns.
    completePrm = promise;
    // A returned message means no purchase was started, so no callback will follow and the promise
    // is rejected here.
    if (auto failure = Store().StartPurchase(productId)) promise.Reject(std::runtime_error(*failure));
    return promise;
}

bool OldIAPManager::ConsumeProductID(const std::string& productId) { return Store().ConsumeProductID(productId); }

Engine::Promise<bool> OldIAPManager::RestorePurchases() {
    return Engine::Promise<bool>::Rejected(std::runtime_error(std::string(StoreAccess::kNoRestore)));
}

std::shared_ptr<Libs::JSON::JSONObject> OldIAPManager::GetLocalizedInfos(const std::string& productId) {
    return Store().GetLocalizedInfos(productId);
}

} // namespace Vorbex::Services::ExternalServices::IAP
