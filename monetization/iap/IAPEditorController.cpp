/*
 * Plays the store's part without a store: each request is answered by an event whose outcome and
 * delay come from the copied settings. Initialization has to have succeeded before a purchase or a
 * restore is simulated; until then both fail at once, inside the call.
 */
#include "monetization/iap/IAPEditorController.h"

#include "foundation/sequence/Sequence.h"
#include "monetization/iap/StoreAccess.h"

#include <stdexcept>

namespace Vorbex::Services::Monetization::IAP {

using DevTools::Sequence;
using DevTools::Seconds;
using Platform::Purchasing::InitializationFailureReason;

IAPEditorController::IAPEditorController() : _config(MonetizationConfig::Instance()->Iap().EditorConfig()) {}

template <class F>
void IAPEditorController::After(std::int32_t seconds, F answer) {
    // The delayed task holds only a weak reference, so it does not keep the controller alive.
    // shared_from_this needs the controller to be owned by a shared_ptr.
    std::weak_ptr<IAPEditorController> weak = shared_from_this();
    Sequence::Run(
        [weak, answer = std::move(answer)]() mutable {
            if (auto self = weak.lock()) answer(*self);
        },
        Seconds(static_cast<float>(seconds)));
}

void IAPEditorController::InitializePurchasing(
    const std::vector<std::shared_ptr<ExternalServices::IAP::IAPProduct>>& iapProducts) {
    if (_isInitialized) return;
    _iapProducts = iapProducts;
    After(_config.purchaseInitTime, [](IAPEditorController& self) {
        if (self._config.purchaseInitFail) {
            self.ControllerInitializedFailed.Raise(InitializationFailureReason::PurchasingUnavailable);
            return;
        }
        self.ControllerInitialized.Raise();
        self._isInitialized = true;
    });
}

void IAPEditorController::BuyProductID(const std::string& productId) {
    if (!_isInitialized) {
        PurchaseFailed.Raise(productId, std::string(kNotInitialized));
        return;
    }
    // The id is captured by value because the caller's string may be gone when the answer comes.
    // With purchaseResponseTime 2, the event is raised 2 seconds later, and purchasesFail is read
    // only then.
    After(_config.purchaseResponseTime, [productId](IAPEditorController& self) {
        if (self._config.purchasesFail) {
            self.PurchaseFailed.Raise(productId, std::string("PurchaseFailed : see MonetizationConfig"));
        } else {
            self.PurchaseCompleted.Raise(productId);
        }
    });
}

bool IAPEditorController::ConsumeProductID(const std::string&) { return false; }

void IAPEditorController::RestorePurchases() {
    if (!_isInitialized) {
        StartRestoring.Raise(false, std::make_exception_ptr(std::runtime_error(std::string(kNotInitialized))));
        return;
    }
    // The start is announced at once and the end after restoreTime, so a restore stays open in
    // between, as long as the controller lives. No purchase is raised for it.
    StartRestoring.Raise(true, std::exception_ptr());
    After(_config.restoreTime, [](IAPEditorController& self) { self.EndRestoring.Raise(!self._config.restoreFail); });
}

bool IAPEditorController::IsInitialized() { return _isInitialized; }

std::shared_ptr<Libs::JSON::JSONObject> IAPEditorController::GetLocalizedInfos(const std::string&) {
    // The same sample texts and price for any product id, known or not.
    return ExternalServices::IAP::StoreAccess::MakeLocalizedInfos({"IAP Name", "IAP Description", 2.0, "2.0", "US"});
}

} // namespace Vorbex::Services::Monetization::IAP
