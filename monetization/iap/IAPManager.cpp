/*
 * Sells the configured products and remembers which were bought. Init fills the product table,
 * subscribes to the controller's events and starts the store; a buy then stores a promise under
 * the product's name, asks the controller by store id, and is settled when the matching event
 * comes back. The store knows only store ids, so each event is matched against the whole table,
 * and one id may belong to several names. During a restore, purchases nobody waits for are
 * collected and become bought flags only when the restore ends well.
 */
#include "monetization/iap/IAPManager.h"

#include "backend/cache/DataCache.h"
#include "engine/log/Log.h"
#include "foundation/log/DovixLog.h"
#include "monetization/iap/IAPController.h"
#include "monetization/iap/PlayingInstance.h"
#include "monetization/iap/UnclaimedPurchases.h"
#include "monetization/settings/MonetizationConfig.h"

#include <stdexcept>

namespace Vorbex::Services::Monetization::IAP {

using DevTools::Cache::DataCache;
using DevTools::Cache::TIME_UNIT;
using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;

namespace {

// Needs a non-null pointer, as rethrow_exception requires; OnRestoringStart checks that before
// calling. An exception with an empty text still yields a readable message.
std::string MessageOf(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& error) {
        const std::string message = error.what();
        return message.empty() ? std::string("std::exception") : message;
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

using Shared = ExternalServices::IAP::PlayingInstance<IAPManager>;

std::shared_ptr<IAPManager> IAPManager::Instance() { return Shared::Get(); }

void IAPManager::ResetForTests() { Shared::Held().reset(); }

IAPManager::IAPManager() {
    _iapSaves = DataCache::GetOne<IAPSaves>(std::string(IAP_CACHE_KEY));
    // The rest of the class uses _iapSaves without a null check, so a cache with no entry must
    // still give an empty object.
    if (!_iapSaves) _iapSaves = std::make_shared<IAPSaves>();
}

std::string IAPManager::NotFound(const std::string& name) { return name + " not found in the initialized products"; }

Engine::Promise<void> IAPManager::Init() { return Init(nullptr); }

Engine::Promise<void> IAPManager::Init(std::shared_ptr<InterfaceIAPController> controller) {
    // Whatever became of the first call's promise, pending, resolved or rejected, it is what later
    // calls get.
    if (_initPromise) return *_initPromise;
    const IAPConfig iap = MonetizationConfig::Instance()->Iap();
    for (const auto& entry : iap.OtherProducts()) {
        _iapProducts.InsertOrAssign(entry.Name(),
                                    std::make_shared<IAPProduct>(entry.Bundle(), entry.Type(), entry.Name()));
        _buyPromises.InsertOrAssign(entry.Name(), std::nullopt);
    }
    // Added after the other products, so a configured product that is also named "NoAds" is
    // replaced by this one. With an empty store id it is not sold.
    if (!iap.NoAds().Bundle().empty()) {
        const std::string name(NOADS_NAME);
        _iapProducts.InsertOrAssign(name, std::make_shared<IAPProduct>(iap.NoAds().Bundle(), iap.NoAds().Type(), name));
        _buyPromises.InsertOrAssign(name, std::nullopt);
    }
    // With nothing to sell the store is not started and this call sets no Controller. BuyInApp
    // then stops at its name lookup, before it would use one.
    if (_iapProducts.empty()) {
        _initPromise = Engine::Promise<void>::Resolved();
        return *_initPromise;
    }
    if (controller) {
        InitializeController(std::move(controller));
    } else {
        InitializeController();
    }
    return *_initPromise;
}

void IAPManager::InitializeController() { InitializeController(std::make_shared<IAPController>()); }

void IAPManager::InitializeController(std::shared_ptr<InterfaceIAPController> controller) {
    // Promise, controller and subscriptions come before InitializePurchasing at the end: a store
    // that answers inside that call would otherwise find nobody listening and leave the promise
    // pending.
    _initPromise = Engine::Promise<void>();
    Controller = std::move(controller);
    // The controller lives inside this manager, so its handlers may hold `this`.
    Controller->ControllerInitialized.Subscribe([this] { OnControllerInitialized(); });
    Controller->ControllerInitializedFailed.Subscribe(
        [this](Platform::Purchasing::InitializationFailureReason reason) { OnControllerInitializedFailed(reason); });
    Controller->StartRestoring.Subscribe([this](bool success, std::exception_ptr e) { OnRestoringStart(success, e); });
    Controller->EndRestoring.Subscribe([this](bool success) { OnRestoringEnd(success); });
    Controller->PurchaseCompleted.Subscribe([this](const std::string& id) { OnPurchaseCompleted(id); });
    Controller->PurchaseFailed.Subscribe(
        [this](const std::string& id, const std::string& reason) { OnPurchaseFailed(id, reason); });
    std::vector<ProductPtr> products;
    for (const auto& [name, product] : _iapProducts) products.push_back(product);
    Controller->InitializePurchasing(products);
}

bool IAPManager::IsInitialized() { return Controller && Controller->IsInitialized(); }

void IAPManager::OnControllerInitialized() {
    // The pending check keeps a repeated store answer from settling the promise twice.
    if (_initPromise && _initPromise->IsPending()) _initPromise->Resolve();
}

void IAPManager::OnControllerInitializedFailed(Platform::Purchasing::InitializationFailureReason reason) {
    if (_initPromise && _initPromise->IsPending()) {
        _initPromise->Reject(
            std::runtime_error("OnControllerInitializedFailed : " + Platform::Purchasing::NameOf(reason)));
    }
}

std::optional<Engine::Promise<bool>> IAPManager::PendingBuy(const std::string& name) {
    auto* entry = _buyPromises.Find(name);
    // Three cases count as not pending: no entry for the name, an entry with no promise yet, and a
    // promise already settled.
    if (entry && *entry && (*entry)->IsPending()) return **entry;
    return std::nullopt;
}

Engine::Promise<bool> IAPManager::BuyInApp(const std::string& name) {
    const ProductPtr* found = _iapProducts.Find(name);
    if (!found) {
        Engine::Log::Error(NotFound(name));
        return Engine::Promise<bool>::Rejected(std::runtime_error(NotFound(name)));
    }
    const ProductPtr product = *found;
    _buyPromises.TryAdd(name, std::nullopt);
    // A second buy of the same name joins the first one, so the store is asked, and the player
    // charged, once.
    if (auto pending = PendingBuy(name)) {
        DovixLog::LogWarning(LogSource::IAP, "Buy PENDING");
        return *pending;
    }

    Engine::Promise<bool> stored;
    // Without this entry, an answer given inside BuyProductID would find no pending buy and be
    // kept as unclaimed.
    _buyPromises.InsertOrAssign(name, stored);
    Engine::Promise<bool> result = stored;
    if (product->Type() == IAPConfigType::CONSOMABLE) {
        // For a consumable the caller's answer is whether consumption worked, not just whether the
        // purchase did: a completed purchase that the store does not consume gives false.
        result = stored.Then([this, name](const bool& bought) { return bought ? ConsumeProduct(name) : false; });
    }

    // A purchase the store completed while nobody waited is this buy's, without charging the player again.
    const std::string bundleId = product->GetBundleId();
    if (IsInitialized() && UnclaimedPurchases::Count(bundleId) > 0) {
        stored.Resolve(true);
        UnclaimedPurchases::Claim(bundleId);
        return result;
    }
    // A purchase the controller cannot start comes back through OnPurchaseFailed before this line
    // returns, so `result` may already be rejected.
    Controller->BuyProductID(bundleId);
    return result;
}

Engine::Promise<bool> IAPManager::BuyInAppById(const std::optional<std::string>& bundleId) {
    if (!bundleId) {
        const std::string message = "IAP not found: ";
        DovixLog::LogError(LogSource::IAP, message);
        return Engine::Promise<bool>::Rejected(std::runtime_error(message));
    }
    for (const auto& [name, product] : _iapProducts) {
        // When several names share the store id, the first in table order is bought.
        if (product->GetBundleId() == *bundleId) return BuyInApp(name);
    }
    // No product has this store id, so it is tried as a name: "NoAds" still finds that product. If
    // that fails too, BuyInApp rejects.
    return BuyInApp(*bundleId);
}

Engine::Promise<bool> IAPManager::BuyNoAds() { return BuyInApp(std::string(NOADS_NAME)); }

bool IAPManager::ConsumeProduct(const std::string& name) {
    const ProductPtr* product = _iapProducts.Find(name);
    if (!product) {
        Engine::Log::Error(NotFound(name));
        return false;
    }
    // The flag is cleared and saved only once the store has consumed the product; a refusal leaves
    // it as it was.
    if (Controller && Controller->ConsumeProductID((*product)->GetBundleId())) {
        _iapSaves->Set(name, false);
        SaveData();
        return true;
    }
    return false;
}

bool IAPManager::ConsumeNoAds() { return ConsumeProduct(std::string(NOADS_NAME)); }

// Reads the saved flag without asking the store. Unknown names, and consumables, whose purchase
// sets no flag, give false.
bool IAPManager::HasBought(const std::string& name) { return _iapSaves->Has(name); }

bool IAPManager::HasNoAds() { return HasBought(std::string(NOADS_NAME)); }

void IAPManager::CompletePurchase(const std::string& name, const ProductPtr& product) {
    auto* entry = _buyPromises.Find(name);
    // A waiting buyer's promise is reused so that the buyer gets the answer; otherwise a new one
    // is stored and settled at once, which PendingBuy treats as none.
    Engine::Promise<bool> promise = entry && *entry && (*entry)->IsPending() ? **entry : Engine::Promise<bool>();
    _buyPromises.InsertOrAssign(name, promise);
    // Set before the promise resolves, so a continuation that calls HasBought already sees it.
    if (product->Type() != IAPConfigType::CONSOMABLE) _iapSaves->Set(name, true);
    promise.Resolve(true);
}

void IAPManager::OnPurchaseCompleted(const std::string& productId) {
    DovixLog::Log(LogSource::IAP, "PURCHASED " + productId);
    bool savePurchase = !_isRestoring;
    // A snapshot: settling a promise runs its continuations, which may buy again.
    std::vector<std::pair<std::string, ProductPtr>> matching;
    bool awaitedByAny = false;
    for (const auto& [name, product] : _iapProducts) {
        if (product->GetBundleId() != productId) continue;
        matching.emplace_back(name, product);
        // Noted before the second loop, because CompletePurchase settles the promises and nothing
        // would look awaited afterwards.
        awaitedByAny = awaitedByAny || PendingBuy(name).has_value();
    }
    for (const auto& [name, product] : matching) {
        // A buyer waiting for this product gets its purchase even while a restore runs.
        if (_isRestoring && !PendingBuy(name)) {
            // Only products without a flag are collected: if A is already flagged and the restore
            // brings A and B, the list gets B alone. The flag itself is set in OnRestoringEnd.
            if (!_iapSaves->Has(name)) _restoredProducts.push_back(product);
            continue;
        }
        savePurchase = true;
        CompletePurchase(name, product);
    }
    // Charged, answered complete, and nobody to grant it to: kept for the next buy of that product.
    if (!matching.empty() && !awaitedByAny && !_isRestoring) UnclaimedPurchases::Add(productId);
    if (savePurchase) SaveData();
}

void IAPManager::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
    bool settled = false;
    // Works on a copy of the table, since settling a promise may run code that comes back into
    // this manager.
    for (const auto& [name, product] : std::vector<std::pair<std::string, ProductPtr>>(_iapProducts.begin(),
                                                                                        _iapProducts.end())) {
        if (product->GetBundleId() != productId) continue;
        auto pending = PendingBuy(name);
        if (!pending) continue;
        settled = true;
        // A duplicate transaction is answered as "not bought" rather than as an error; the text
        // must match the name the controller's NameOf gives for that reason.
        if (reason == "DuplicateTransaction") {
            pending->Resolve(false);
        } else {
            pending->Reject(std::runtime_error(reason));
        }
    }
    if (_isRestoring && !settled) DovixLog::Log(LogSource::IAP, productId + "Restore: PurchaseFailed: " + reason);
}

Engine::Promise<std::vector<IAPManager::ProductPtr>> IAPManager::RestorePurchases() {
    if (_restoringPromise && _restoringPromise->IsPending()) return *_restoringPromise;
    _restoredProducts.clear();
    Engine::Promise<std::vector<ProductPtr>> promise;
    _restoringPromise = promise;
    if (Controller) {
        // The controller may refuse inside this call, which rejects the promise through
        // OnRestoringStart; the local copy is returned because a continuation may have started
        // another restore by then.
        Controller->RestorePurchases();
    } else {
        OnRestoringStart(false, std::exception_ptr());
    }
    return promise;
}

void IAPManager::OnRestoringStart(bool success, std::exception_ptr e) {
    // Set even when no promise is pending, since it decides how OnPurchaseCompleted treats
    // purchases from here on.
    _isRestoring = success;
    if (success || !_restoringPromise || !_restoringPromise->IsPending()) return;
    const std::string message = e ? "OnRestoringStart: Restoring Failed: " + MessageOf(e)
                                  : std::string("OnRestoringStart: Restoring Failed with no message");
    _restoringPromise->Reject(std::runtime_error(message));
}

void IAPManager::OnRestoringEnd(bool success) {
    // Cleared first, so purchases made by the promise's continuations count as ordinary ones.
    _isRestoring = false;
    if (success) {
        // Flags are set and saved before the promise resolves, and even if nobody waits. After a
        // failed restore the collected products get no flag.
        for (const auto& product : _restoredProducts) _iapSaves->Set(product->Name(), true);
        SaveData();
    }
    if (!_restoringPromise || !_restoringPromise->IsPending()) return;
    if (success) {
        _restoringPromise->Resolve(_restoredProducts);
    } else {
        _restoringPromise->Reject(std::runtime_error("OnRestoringEnd: Restoring Failed"));
    }
}

std::shared_ptr<Libs::JSON::JSONObject> IAPManager::GetLocalizedInfos(const std::string& name) {
    const ProductPtr* product = _iapProducts.Find(name);
    if (!product) {
        Engine::Log::Error(NotFound(name));
        return nullptr;
    }
    // Null means either an unknown name, which is logged, or no controller yet, which is not.
    return Controller ? Controller->GetLocalizedInfos((*product)->GetBundleId()) : nullptr;
}

void IAPManager::SaveData() {
    // Written under the key the constructor reads; the two must stay the same or bought flags are
    // lost on the next start.
    DataCache::CacheOne(std::string(IAP_CACHE_KEY), _iapSaves, -1, TIME_UNIT::Milliseconds, true);
}

} // namespace Vorbex::Services::Monetization::IAP
