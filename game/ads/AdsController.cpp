/*
 * Drives ads and the no-ads purchase through the monetization facade, reporting back through flags
 * on the controller. Public calls hand a Ref to static coroutines, which start a display and let
 * main-thread callbacks clear _watching when it resolves or fails. That one flag is shared by
 * rewarded and interstitial ads, so neither starts while the other runs. Start-up, purchase and
 * restore all end in BoughtNoAds, which the saved flag keeps from applying twice.
 */
#include "game/ads/AdsController.h"

#include "backend/save/DataSave.h"
#include "engine/log/Log.h"
#include "engine/scene/Time.h"
#include "foundation/threading/PromiseExtensions.h"
#include "game/wallet/PlayerWallet.h"
#include "monetization/facade/MonetizationManager.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Tirvane {

namespace {

using Vorbex::Services::CustomUserData::DataSave;
using Vorbex::Services::Monetization::MonetizationManager;
using Vorbex::Tools::Extensions::PromiseExtensions;

std::shared_ptr<MonetizationManager> Facade() { return MonetizationManager::Instance(); }

// Objects left unset are skipped, so callers need no null checks of their own.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

} // namespace

void AdsController::Start() { StartCoroutine(StartSteps(Engine::Ref<AdsController>(this))); }

Engine::Routine AdsController::StartSteps(Engine::Ref<AdsController> self) {
    while (!Facade()->IsCorrectlyInit()) co_await Engine::NextFrame{};
    // Asked only after the facade reports itself initialised, since the answer decides both the
    // offers and the banner.
    const bool hasNoAds = self->HasNoAds();
    self->ShowOffers(!hasNoAds);
    if (hasNoAds) {
        // Usually returns at once because the saved flag is set. When the facade knows of the
        // purchase but this save does not, it records the flag and pays the bonus here.
        self->BoughtNoAds();
    } else {
        // The banner's own outcome changes nothing here.
        Facade()->DisplayBanner();
    }
}

// Reads this game's own saved record, which can differ from HasNoAds, the facade's answer; absent
// data counts as not bought.
bool AdsController::AlreadyHaveNoAds() const { return DataSave::Get<bool>(kHaveNoAdsKey, false); }
void AdsController::SetAlreadyHaveNoAds(bool value) { DataSave::Set<bool>(kHaveNoAdsKey, value); }
bool AdsController::HasNoAds() const { return Facade()->HasNoAds(); }
bool AdsController::IsRewardedAvailable() const { return Facade()->IsRewardedReady(); }

void AdsController::ShowOffers(bool shown) {
    SetShown(_openPopupBttn, shown);
    SetShown(_crossPromotion, shown);
}

// The location is moved into the coroutine's own parameter, so it does not depend on the caller's
// string across suspensions.
Engine::Routine AdsController::ShowRewarded(std::string location) {
    return RewardedSteps(Engine::Ref<AdsController>(this), std::move(location));
}

void AdsController::SuccessRewarded() {
    Engine::Log::Info("SUCCESS rewarded");
    _lastRewardedSuccess = true;
}

Engine::Routine AdsController::RewardedSteps(Engine::Ref<AdsController> self, std::string location) {
    // Cleared before the display starts, so that an earlier ad's reward is not read as this one's.
    self->_lastRewardedSuccess = false;
    if (self->_watching) co_return;
    self->_watching = true;
    SetShown(self->_watchingScreen, true);

    // What the display resolved with; none while it runs or after a refusal.
    const auto shown = std::make_shared<std::optional<bool>>();
    const auto display = Facade()->DisplayRewarded(
        location,
        [self] {
            // The reward arrives through this callback, separately from the promise's result, so
            // the two can come in either order.
            if (self != nullptr) self->SuccessRewarded();
        },
        true);
    // The catch is chained on the promise returned by the then, so exactly the path that did not
    // succeed ends there. Both handlers must clear _watching, or the wait below would never end
    // and later ads would be refused.
    PromiseExtensions::CatchInMainThread(PromiseExtensions::ThenInMainThread(display,
                                                                             [self, shown](const bool& result) {
                                                                                 Engine::Log::Info("THEN rewarded");
                                                                                 *shown = result;
                                                                                 if (self != nullptr)
                                                                                     self->_watching = false;
                                                                             }),
                                         [self](const std::exception_ptr& error) {
                                             Engine::Log::Info("CATCH rewarded");
                                             Engine::Log::Exception(error);
                                             if (self != nullptr) self->_watching = false;
                                         });

    // Capturing self by reference works because it is a coroutine parameter and lives in the frame
    // while the routine is suspended.
    co_await Engine::WaitWhile([&self] { return self->_watching; });
    // A reward may be reported a little after the ad closed: a caller that reads the flag once would lose it.
    if (shown->value_or(false) && !self->_lastRewardedSuccess) {
        // Reached only when the display resolved with true and no reward has come yet; a false
        // result or a failure skips the wait. Started at 50.0 real seconds, the deadline is 51.0,
        // and a reward at 50.3 ends the wait early.
        const double deadline = Engine::Time::RealtimeSinceStartupAsDouble() + kLateRewardWait;
        co_await Engine::WaitUntil([&self, deadline] {
            return self->_lastRewardedSuccess || Engine::Time::RealtimeSinceStartupAsDouble() >= deadline;
        });
    }
    // Hidden last, so the screen stays up through the late-reward wait as well.
    SetShown(self->_watchingScreen, false);
}

Engine::Routine AdsController::ShowInter(std::string location) {
    return InterstitialSteps(Engine::Ref<AdsController>(this), std::move(location));
}

Engine::Routine AdsController::InterstitialSteps(Engine::Ref<AdsController> self, std::string location) {
    // The saved flag counts too: without a store at hand the purchase service cannot tell that no-ads was bought.
    if (self->_watching || self->AlreadyHaveNoAds() || self->HasNoAds()) co_return;
    // Set before the display begins, which makes a rewarded or interstitial request that comes
    // meanwhile return early. Nothing is awaited here, so the callbacks below clear it after this
    // routine has ended.
    self->_watching = true;
    const auto display = Facade()->DisplayInterstitial(location, true, true);
    PromiseExtensions::CatchInMainThread(PromiseExtensions::ThenInMainThread(display,
                                                                             [self](const bool&) {
                                                                                 if (self != nullptr)
                                                                                     self->_watching = false;
                                                                             }),
                                         [self](const std::exception_ptr& error) {
                                             Engine::Log::Exception(error);
                                             if (self != nullptr) self->_watching = false;
                                         });
}

void AdsController::BuyNoAds() {
    const Engine::Ref<AdsController> self(this);
    // Only a result of true applies the purchase; false leaves the save and the offers as they
    // were.
    PromiseExtensions::ThenInMainThread(Facade()->BuyNoAds(), [self](const bool& bought) {
        if (bought && self != nullptr) self->BoughtNoAds();
    });
}

void AdsController::RestorePurchase() {
    const Engine::Ref<AdsController> self(this);
    using Products = std::vector<MonetizationManager::ProductPtr>;
    PromiseExtensions::ThenInMainThread(Facade()->RestorePurchase(), [self](const Products& products) {
        // Restoring can return several products, of which just the no-ads name matters. A repeated
        // match does no harm, as the second BoughtNoAds call finds the saved flag and returns.
        for (const auto& product : products) {
            if (self != nullptr && product && product->Name() == kNoAdsProductName) self->BoughtNoAds();
        }
    });
}

void AdsController::BoughtNoAds() {
    if (AlreadyHaveNoAds()) return;
    // Saved ahead of the bonus, so any further call stops at the check above and the cash is not
    // added twice.
    SetAlreadyHaveNoAds(true);
    Facade()->HideBanner();
    ShowOffers(false);
    if (_playerWallet != nullptr) _playerWallet->AddCash(kNoAdsBonus);
}

} // namespace Tirvane
