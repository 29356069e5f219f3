/*
 * Tests how the game's ads controller ties together the no-ads purchase, the banner, the offers,
 * and the interstitial and rewarded ads. The tests play the outside world: they raise the ad
 * adapter's and the store's events by hand, step frames so the controller's coroutines can react,
 * then read the saved money, the active flags of scene objects and the adapter's call counts.
 * Saved data and the facade are shared state, so they are reset around each test. The popup and
 * the banner display are also tested alone, without the facade.
 */
#include "game/ads/AdsController.h"

#include "backend/hooks/RequestHooks.h"
#include "backend/save/DataSave.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/ads/BannerDisplayController.h"
#include "game/ads/NoAdsBehaviour.h"
#include "game/wallet/PlayerWallet.h"
#include "monetization/iap/InterfaceIAPController.h"
#include "tests/monetization/facade/FacadeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using Tirvane::AdsController;
using Vorbex::Services::CustomUserData::DataSave;
namespace IAP = Vorbex::Services::Monetization::IAP;

// A store whose purchases wait for the test and whose restore hands back the products it is given.
class ScriptedStore final : public IAP::InterfaceIAPController {
public:
    void InitializePurchasing(const std::vector<std::shared_ptr<Vorbex::Services::ExternalServices::IAP::IAPProduct>>&)
        override {
        // Reports success at once, so the facade waits only for the ad provider when this store is
        // in use.
        ControllerInitialized.Raise();
    }
    // Only records the request; the test later raises the completed or failed event itself, which
    // lets it choose the outcome.
    void BuyProductID(const std::string& productId) override { bought.push_back(productId); }
    bool ConsumeProductID(const std::string&) override { return false; }
    void RestorePurchases() override {
        StartRestoring.Raise(true, std::exception_ptr());
        // Owned products arrive as ordinary completed purchases between the start and end events,
        // so a restore and a purchase reach the controller through the same event.
        for (const auto& id : owned) PurchaseCompleted.Raise(id);
        EndRestoring.Raise(true);
    }
    bool IsInitialized() override { return true; }
    std::shared_ptr<Vorbex::Libs::JSON::JSONObject> GetLocalizedInfos(const std::string&) override { return nullptr; }

    std::vector<std::string> bought;
    std::vector<std::string> owned;
};

// The ads controller of a home view (offer button, cross-promotion, watching screen, wallet) over the facade with
// the scripted ad adapter, both ad kinds loaded, and the scripted store.
class AdsControllerTest : public MonetizationTests::FacadeFixture {
protected:
    static constexpr const char* kNoAdsId = "noads.id";

    void SetUp() override {
        FacadeFixture::SetUp();
        // Saves are cleared after the base set-up and before any controller exists, because the
        // controller reads them when it starts.
        ResetGameSaves();
        UseScriptedProvider();
        store = std::make_shared<ScriptedStore>();
        banner = Engine::GameObject::Create("Banner")->AddComponent<Tirvane::Ui::BannerDisplayController>();
        bannerRoom = Engine::GameObject::Create("BannerRoom");
        // Starts switched off, so finding it on later proves that the banner was shown.
        bannerRoom->SetActive(false);
        banner->_bannersPlaceholder = {bannerRoom};
    }
    void TearDown() override {
        // Handles must go before the objects they name.
        controller = Engine::Ref<AdsController>();
        banner = Engine::Ref<Tirvane::Ui::BannerDisplayController>();
        bannerRoom = Engine::Ref<Engine::GameObject>();
        ResetGameSaves();
        FacadeFixture::TearDown();
    }
    // Clears the saved game and the request hooks. It runs both before and after a test, so no
    // bonus or no-ads flag carries over into the next one.
    static void ResetGameSaves() {
        DataSave::ResetForTests();
        Vorbex::Services::DevTools::Request::RequestHooks::ResetForTests();
    }

    // Builds the controller with the scene objects it switches. They are linked after the
    // component is added but before the next frame, so a caller must not step frames in between.
    // The watching screen starts hidden, which makes its active flag a sign that an ad is being
    // watched.
    Engine::Ref<AdsController> MakeController() {
        auto object = Engine::GameObject::Create("Ads");
        auto made = object->AddComponent<AdsController>();
        made->_playerWallet = Engine::GameObject::Create("Wallet")->AddComponent<Tirvane::PlayerWallet>();
        made->_openPopupBttn = Engine::GameObject::Create("NoAdsButton");
        made->_crossPromotion = Engine::GameObject::Create("CrossPromotion");
        made->_watchingScreen = Engine::GameObject::Create("Watching");
        made->_watchingScreen->SetActive(false);
        return made;
    }
    // Without working purchases the store at hand fails to start.
    void Ready(bool purchasesWork = true) {
        // The store has to be in place before the facade starts, since that start initialises
        // purchasing.
        if (purchasesWork) IAPManager::Instance()->Init(store);
        const auto init = Facade()->Init();
        Scripted()->ProviderInitialized().Raise(true);
        if (!purchasesWork) StorePurchasing::FailInitialize(Platform::Purchasing::InitializationFailureReason::PurchasingUnavailable);
        // The facade's result needs both answers, so a failed store gives "false" even though the
        // ad provider succeeded. A failed assertion here leaves only this helper; the calling test
        // goes on.
        ASSERT_EQ(Outcome(init), purchasesWork ? "true" : "false");
        Scripted()->RewardedLoaded().Raise(std::string());
        Scripted()->InterstitialLoaded().Raise(std::string());
    }
    // Starts the controller and lets its start-up see the ready facade.
    void StartReady() {
        // The controller is created first, so its start-up check begins while the facade is not
        // ready and has to wait for it.
        controller = MakeController();
        Ready();
        Frames(2);
    }

    // Reads the saved amount rather than the wallet component, so a check on it also proves that
    // the money was stored.
    static std::int32_t Money() { return DataSave::Get<std::int32_t>(Tirvane::PlayerWallet::kMoneyKey, 0); }
    // True only when both offers are visible. A false result therefore means that at least one is
    // hidden, not that both are.
    bool OffersShown() const {
        return controller->_openPopupBttn->ActiveSelf() && controller->_crossPromotion->ActiveSelf();
    }
    void Restore(std::vector<std::string> owned) {
        store->owned = std::move(owned);
        controller->RestorePurchase();
        Frames(2);
    }
    void CompleteNoAdsPurchase() {
        store->PurchaseCompleted.Raise(std::string(kNoAdsId));
        Frames(2);
    }

    std::shared_ptr<ScriptedStore> store;
    Engine::Ref<AdsController> controller;
    Engine::Ref<Tirvane::Ui::BannerDisplayController> banner;
    // Switched on while the banner shows.
    Engine::Ref<Engine::GameObject> bannerRoom;
};

TEST_F(AdsControllerTest, NoBannerWhileTheFacadeIsNotReadyThenTheBannerAndTheOffers) {
    controller = MakeController();
    // Hidden on purpose: if the controller touched the offers before the facade was ready, the
    // button would be switched on.
    controller->_openPopupBttn->SetActive(false);
    Frames(3);

    // Neither the ad provider nor the store has answered yet, so the result stays pending. This
    // test leaves the scripted store out and finishes the platform store by hand below.
    const auto init = Facade()->Init();
    Frames(3);
    EXPECT_EQ(Outcome(init), "pending");
    EXPECT_EQ(Scripted()->Count("LoadBanner"), 0);
    EXPECT_FALSE(bannerRoom->ActiveSelf());
    EXPECT_FALSE(controller->_openPopupBttn->ActiveSelf()) << "left as the scene set it";

    Scripted()->ProviderInitialized().Raise(true);
    StorePurchasing::FinishInitialize();
    Frames(2);
    EXPECT_TRUE(Facade()->IsCorrectlyInit());
    EXPECT_EQ(Scripted()->Count("LoadBanner"), 1);
    EXPECT_TRUE(bannerRoom->ActiveSelf());
    EXPECT_TRUE(OffersShown());
    EXPECT_FALSE(controller->AlreadyHaveNoAds());
    EXPECT_EQ(Money(), 0);
}

TEST_F(AdsControllerTest, TheNoAdsBonusIsPaidOnceAcrossARestoreAPurchaseAndTheStartUpCheck) {
    StartReady();
    EXPECT_TRUE(bannerRoom->ActiveSelf());
    // A restore that finds some other product must not be taken for no-ads.
    Restore({"pack.id"});
    EXPECT_EQ(Money(), 0) << "a restore without no-ads changes nothing";
    EXPECT_FALSE(controller->AlreadyHaveNoAds());
    EXPECT_TRUE(OffersShown());

    Restore({kNoAdsId});
    EXPECT_EQ(Money(), AdsController::kNoAdsBonus);
    EXPECT_TRUE(DataSave::Get<bool>(AdsController::kHaveNoAdsKey, false));
    EXPECT_FALSE(OffersShown());
    EXPECT_FALSE(bannerRoom->ActiveSelf()) << "the banner was hidden";

    controller->BuyNoAds();
    EXPECT_THAT(store->bought, ElementsAre(kNoAdsId));
    // The product is already owned through the restore; completing a purchase of it must not pay
    // the bonus a second time.
    CompleteNoAdsPurchase();
    EXPECT_EQ(Money(), AdsController::kNoAdsBonus);

    // The next start-up finds no-ads bought.
    auto again = MakeController();
    // The new controller meets a ready facade and the saved flag, so its start-up check reaches
    // the no-ads path again: it hides its own offers but leaves the money alone.
    Frames(2);
    EXPECT_FALSE(again->_openPopupBttn->ActiveSelf());
    EXPECT_EQ(Money(), AdsController::kNoAdsBonus);
    EXPECT_FALSE(bannerRoom->ActiveSelf()) << "only the first start-up asked for the banner";
}

TEST_F(AdsControllerTest, APurchaseAppliesNoAdsAndAFailedOneChangesNothing) {
    StartReady();
    controller->BuyNoAds();
    store->PurchaseFailed.Raise(std::string(kNoAdsId), std::string("UserCancelled"));
    Frames(2);
    controller->BuyNoAds();
    // A duplicate transaction is handled like any other failure: it is not read as proof that
    // no-ads is owned.
    store->PurchaseFailed.Raise(std::string(kNoAdsId), std::string("DuplicateTransaction"));
    Frames(2);
    EXPECT_EQ(Money(), 0);
    EXPECT_FALSE(controller->AlreadyHaveNoAds());
    EXPECT_TRUE(OffersShown());

    controller->BuyNoAds();
    CompleteNoAdsPurchase();
    EXPECT_EQ(Money(), AdsController::kNoAdsBonus);
    EXPECT_TRUE(controller->AlreadyHaveNoAds());
    EXPECT_FALSE(OffersShown());
}

TEST_F(AdsControllerTest, AtStartUpAKnownPurchaseAppliesNoAdsInsteadOfTheBanner) {
    // Written straight into the purchase service's own saves before start-up, as if bought in an
    // earlier session. The game's save knows nothing yet, so the bonus is still due and is paid
    // once.
    IAPManager::Instance()->_iapSaves->Set("NoAds", true);
    StartReady();
    EXPECT_TRUE(controller->AlreadyHaveNoAds());
    EXPECT_EQ(Money(), AdsController::kNoAdsBonus);
    EXPECT_FALSE(OffersShown());
    EXPECT_FALSE(bannerRoom->ActiveSelf());
    EXPECT_EQ(Scripted()->Count("LoadBanner"), 0);
}

// A rewarded ad shown by the adapter, the reward reported `rewardAt` seconds after the close (negative: before).
struct RewardTiming {
    const char* name;
    float rewardAt;
    bool granted;
};

TEST_F(AdsControllerTest, ARewardJustAfterTheCloseIsWaitedForUpToOneSecond) {
    for (const RewardTiming& timing : {RewardTiming{"before the close", -1.0f, true},
                                       RewardTiming{"just after the close", 0.05f, true},
                                       RewardTiming{"half a second after", 0.5f, true},
                                       RewardTiming{"two seconds after", 2.0f, false}}) {
        SCOPED_TRACE(timing.name);
        // Each timing needs a fresh facade, log and call count. The test framework runs the first
        // set-up and the last tear-down, so ending one round and beginning the next here keeps the
        // calls paired.
        TearDown();
        SetUp();
        StartReady();
        auto routine = controller->StartCoroutine(controller->ShowRewarded("x5"));
        // The coroutine runs up to its first wait as soon as it is started, so the screen and the
        // ad are up before any frame.
        EXPECT_TRUE(controller->_watchingScreen->ActiveSelf());
        EXPECT_EQ(Scripted()->Count("DisplayRewarded"), 1);
        if (timing.rewardAt < 0) Scripted()->RewardedRewarded().Raise();
        Scripted()->RewardedClosed().Raise(std::string());
        const float closed = Engine::Time::RealtimeSinceStartup();
        bool rewarded = timing.rewardAt < 0;
        // Ends with the coroutine; the 3 s limit only stops a hang. In the 2 s case the controller
        // gives up after about 1 s, so the late reward is never raised. Were it to wait longer,
        // the reward would arrive at 2 s and the checks below would fail.
        while (routine.IsRunning() && Engine::Time::RealtimeSinceStartup() - closed < 3.0f) {
            Frame();
            if (!rewarded && Engine::Time::RealtimeSinceStartup() - closed >= timing.rewardAt) {
                rewarded = true;
                Scripted()->RewardedRewarded().Raise();
            }
        }
        EXPECT_FALSE(routine.IsRunning());
        EXPECT_EQ(controller->LastRewardedSuccess(), timing.granted);
        // Leaves 0.2 s beyond the one-second wait for the frames in which the end is noticed.
        EXPECT_LT(Engine::Time::RealtimeSinceStartup() - closed, 1.2f) << "never waits much past a second";
        EXPECT_FALSE(controller->_watchingScreen->ActiveSelf());
        EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "THEN rewarded"));
        EXPECT_EQ(log->HasLine(Engine::LogType::Log, "SUCCESS rewarded"), timing.granted);
    }
}

TEST_F(AdsControllerTest, AnAdThatEndsWithoutRewardIsNotWaitedFor) {
    StartReady();
    auto routine = controller->StartCoroutine(controller->ShowRewarded("boost_vip"));
    // Closing with an error text ends the wait at once. Three frames are about 0.05 s, far less
    // than the second allowed for a late reward after a normal close.
    Scripted()->RewardedClosed().Raise(std::string("broken"));
    Frames(3);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(controller->LastRewardedSuccess());
}

TEST_F(AdsControllerTest, ARefusedRewardedAdIsLoggedAndGrantsNothing) {
    // The facade is never started here, so it refuses the ad. The controller must catch that, log
    // it once as an exception, and still clear its watching state and hide the screen.
    controller = MakeController();
    const auto routine = controller->StartCoroutine(controller->ShowRewarded("Get vip"));
    Frames(3);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(controller->LastRewardedSuccess());
    EXPECT_FALSE(controller->_watching);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "CATCH rewarded"));
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 1u);
    EXPECT_FALSE(controller->_watchingScreen->ActiveSelf());
}

TEST_F(AdsControllerTest, ARewardedAdAskedForWhileAnInterstitialRunsEndsAtOnceWithoutReward) {
    StartReady();
    // At 60 frames a second this is 40 s, enough for the spacing between interstitials to allow
    // one.
    Frames(static_cast<int>(40 * 60));
    const auto inter = controller->StartCoroutine(controller->ShowInter("After cut"));
    EXPECT_FALSE(inter.IsRunning()) << "the caller does not wait for the interstitial";
    EXPECT_EQ(Scripted()->Count("DisplayInterstitial"), 1);

    // The interstitial is still open, so the request ends within the start call and never reaches
    // the adapter.
    const auto rewarded = controller->StartCoroutine(controller->ShowRewarded("x5"));
    EXPECT_FALSE(rewarded.IsRunning());
    EXPECT_FALSE(controller->LastRewardedSuccess());
    EXPECT_EQ(Scripted()->Count("DisplayRewarded"), 0);

    // Only the close clears the watching flag, although the interstitial's coroutine ended long
    // before.
    Scripted()->InterstitialClosed().Raise(std::string());
    Frames(2);
    EXPECT_FALSE(controller->_watching);
}

TEST_F(AdsControllerTest, WithNoAdsNoInterstitialButRewardedAdsStillRun) {
    struct Case {
        const char* name;
        // Whether the purchase service started; without it, it cannot tell that no-ads was bought.
        bool purchasesWork;
    };
    // No-ads can be known from two places. In the second case the facade reports that it is not
    // owned, so the game's own saved flag alone has to hold the interstitial back.
    for (const Case& c : {Case{"bought, known to the purchase service", true},
                          Case{"saved in the game, purchase service failed", false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.purchasesWork) {
            IAPManager::Instance()->_iapSaves->Set("NoAds", true);
        } else {
            DataSave::Set<bool>(AdsController::kHaveNoAdsKey, true);
        }
        controller = MakeController();
        Ready(c.purchasesWork);
        // The 40 s pass first so that the spacing rule cannot be the reason why no interstitial
        // appears.
        Frames(40 * 60);
        EXPECT_EQ(Facade()->HasNoAds(), c.purchasesWork);

        const auto inter = controller->StartCoroutine(controller->ShowInter("After cut"));
        EXPECT_FALSE(inter.IsRunning());
        EXPECT_EQ(Scripted()->Count("DisplayInterstitial"), 0);
        EXPECT_FALSE(controller->_watching);

        // No-ads covers only ads the player did not ask for; a rewarded ad is still shown and
        // still pays.
        const auto rewarded = controller->StartCoroutine(controller->ShowRewarded("x5"));
        EXPECT_EQ(Scripted()->Count("DisplayRewarded"), 1);
        Scripted()->RewardedRewarded().Raise();
        Scripted()->RewardedClosed().Raise(std::string());
        Frames(3);
        EXPECT_FALSE(rewarded.IsRunning());
        EXPECT_TRUE(controller->LastRewardedSuccess());
    }
}

TEST(NoAdsBehaviourTest, OpenWaitsForTheCloseAndBuyAsksTheAdsController) {
    // There is no fixture here, so the test resets the frame loop itself at both ends; otherwise
    // its objects and coroutines could reach other tests.
    Engine::FrameLoop::ResetForTests();
    auto object = Engine::GameObject::Create("NoAdsPopup");
    auto popup = object->AddComponent<Tirvane::NoAdsBehaviour>();
    popup->_popupAnimator = object->AddComponent<Engine::Animator>();
    const auto open = popup->StartCoroutine(popup->Open());
    Engine::FrameLoop::Step(0.1);
    // The coroutine stays alive while the popup is open, so a caller can wait on it until the
    // player closes the popup.
    EXPECT_TRUE(open.IsRunning());
    EXPECT_TRUE(popup->_opened);
    EXPECT_TRUE(popup->_popupAnimator->GetBool("open"));
    popup->Close();
    Engine::FrameLoop::Step(0.1);
    EXPECT_FALSE(open.IsRunning());
    EXPECT_FALSE(popup->_popupAnimator->GetBool("open"));
    // Without a controller linked the buy button does nothing.
    popup->Buy();
    Engine::FrameLoop::ResetForTests();
}

TEST(BannerDisplayControllerTest, SetActiveSwitchesEveryPlaceholderAndTestFlips) {
    Engine::FrameLoop::ResetForTests();
    auto banner = Engine::GameObject::Create("Banner")->AddComponent<Tirvane::Ui::BannerDisplayController>();
    auto first = Engine::GameObject::Create("First");
    auto second = Engine::GameObject::Create("Second");
    banner->_bannersPlaceholder = {first, second};
    banner->SetActive(false);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
    // Applies the stored flag to the placeholders and then flips it. `SetActive` leaves that flag
    // alone, so the first call applies false and stores true, and the second switches them on and
    // stores false.
    banner->Test();
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(banner->_isActive);
    banner->Test();
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_FALSE(banner->_isActive);
    Engine::FrameLoop::ResetForTests();
}

} // namespace
