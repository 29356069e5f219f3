// The game scene's ads, no-ads purchase and analytics over exactly the composition root's set-up.

#include "app/GameScene.h"

#include "backend/save/DataSave.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsController.h"
#include "game/vip/VipManager.h"
#include "game/wallet/PlayerWallet.h"
#include "game/workshop/WorkshopUpgraderManager.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/ApplovinProvider.h"
#include "tests/app/AppFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using Platform::AdMediation::AdMediationSdk;
using Tirvane::AdsController;
using Vorbex::Services::CustomUserData::DataSave;

class GameSceneTest : public AppTests::AppFixture {
protected:
    void TearDown() override {
        // The reference to the scene's controller is let go before the base tear-down resets the
        // services, so the test does not hold on to it through the clean-up.
        ads = Engine::Ref<AdsController>();
        AppFixture::TearDown();
    }

    // The game started and its scene's workshop built, then frames until the services are ready.
    void StartWorkshop() {
        StartGame();
        Jewel::App::BuildWorkshop();
        ads = Engine::Object::FindObjectOfType<AdsController>();
        ASSERT_NE(ads, nullptr);
        // Waits ten seconds of frames at most and stops as soon as the services are ready; the
        // assertion below tells a timeout from success.
        for (int i = 0; i < 600 && !Facade()->IsCorrectlyInit(); ++i) Frame();
        ASSERT_TRUE(Facade()->IsCorrectlyInit());
        Frames(2);
    }
    static bool Shown(const char* name) {
        const auto object = Engine::GameObject::Find(name);
        // A missing object counts as not shown, so false can mean either hidden or absent.
        return object != nullptr && object->ActiveSelf();
    }
    static bool BannerRoomShown() {
        // Found only while active.
        return Engine::GameObject::Find("BannerPlaceholder") != nullptr;
    }
    static std::int32_t Money() { return DataSave::Get<std::int32_t>(Tirvane::PlayerWallet::kMoneyKey, 0); }

    // Frames until the routine ends (at most ten seconds of frames).
    static void Finish(const Engine::Coroutine& routine) {
        for (int i = 0; i < 600 && routine.IsRunning(); ++i) Frame();
    }

    Engine::Ref<AdsController> ads;
};

// Follows a player through the banner, a paced interstitial and a rewarded ad, all on the
// simulated provider.
TEST_F(GameSceneTest, AHeadlessStartShowsTheBannerAnInterstitialAndARewardedAdWithNobodyAnswering) {
    StartWorkshop();
    EXPECT_TRUE(BannerRoomShown()) << "the banner was asked for";
    EXPECT_TRUE(Shown("NoAdsButton"));
    EXPECT_EQ(Vorbex::Services::Monetization::MonetizationConfig::Instance()->Ads()->MinimumTime(), 40);

    int interstitials = 0;
    Facade()->InterstitialStarted.Subscribe([&interstitials] { ++interstitials; });
    // Paced: the first interstitial waits for forty seconds of play.
    Finish(ads->StartCoroutine(ads->ShowInter("After cut")));
    // Gives an interstitial up to three seconds to end, had one started; the zero below then shows
    // that the pacing held it back.
    for (int i = 0; i < 180 && ads->_watching; ++i) Frame();
    EXPECT_EQ(interstitials, 0);
    // 40 times 60 is 2400 frames, forty seconds at 60 a second. That matches the minimum time of
    // 40 checked above, and the frames already played come on top.
    Frames(40 * 60);
    EXPECT_GE(Tirvane::AnalJewels::TotalGameTime(), 40.0f);
    Finish(ads->StartCoroutine(ads->ShowInter("After cut")));
    // The routine ends while the ad is still on screen, so its end does not mean the ad is over.
    // The loop below waits for the flag to drop before counting.
    EXPECT_TRUE(ads->_watching);
    for (int i = 0; i < 600 && ads->_watching; ++i) Frame();
    EXPECT_EQ(interstitials, 1);

    // The simulated provider rewards right after the close.
    Frames(120);
    ASSERT_TRUE(ads->IsRewardedAvailable());
    const auto rewarded = ads->StartCoroutine(ads->ShowRewarded("x5"));
    // Checked before any frame is stepped: the screen has to be up as soon as the routine starts.
    EXPECT_TRUE(Shown("WatchingScreen"));
    Finish(rewarded);
    EXPECT_FALSE(rewarded.IsRunning());
    EXPECT_TRUE(ads->LastRewardedSuccess());
    EXPECT_FALSE(Shown("WatchingScreen"));
    // ShowRewarded only reports success; the wallet is untouched, so paying the reward is left to
    // whoever asked for the ad.
    EXPECT_EQ(Money(), 0);
}

TEST_F(GameSceneTest, UnavailableOrFailingSimulatedAdsGrantNoReward) {
    std::ifstream file(std::string(JEWEL_SOURCE_DIR) + "/assets/Resources/Monetization/MonetizationConfig.json");
    const std::string shipped((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* setting : {"\"rewardedAvailable\": true", "\"adFinishesWithSuccess\": true"}) {
        SCOPED_TRACE(setting);
        // Each round replaces the fixture's state with a fresh one. The first call undoes the
        // set-up made before the test body, and the last SetUp is matched by the tear-down after
        // it, so the pairs stay balanced.
        TearDown();
        SetUp();
        std::string settings = shipped;
        const std::size_t at = settings.find(setting);
        // The search text includes the file's exact spacing, so a reformatted settings asset stops
        // the test here instead of letting it run with unchanged settings.
        ASSERT_NE(at, std::string::npos);
        // Searching for "true" from the setting's own position changes that value and no earlier
        // one: "rewardedAvailable": true becomes "rewardedAvailable": false, and the rest stays as
        // shipped.
        settings.replace(settings.find("true", at), 4, "false");
        // Put in place after SetUp has cleared the loaded configuration and before StartWorkshop
        // needs it.
        Engine::Resources::Put("Monetization/MonetizationConfig", settings);
        StartWorkshop();
        Frames(120);
        const auto rewarded = ads->StartCoroutine(ads->ShowRewarded("x5"));
        Finish(rewarded);
        EXPECT_FALSE(rewarded.IsRunning());
        EXPECT_FALSE(ads->LastRewardedSuccess());
        EXPECT_FALSE(ads->_watching);
    }
}

TEST_F(GameSceneTest, TheNoAdsPurchasePaysItsBonusUnlessTheStoreFailsPurchases) {
    for (const bool purchasesFail : {false, true}) {
        SCOPED_TRACE(purchasesFail ? "purchases failing" : "purchases completing");
        TearDown();
        SetUp();
        // Set after the fixture is renewed and before the services are composed, so the store
        // starts with this round's behaviour.
        Engine::Settings::Set(Jewel::App::kStorePurchasesFailSetting, purchasesFail ? "true" : "false");
        StartWorkshop();
        ads->BuyNoAds();
        Frames(5);
        // The four checks move together. With purchases failing, the money stays 0 and the button
        // and banner remain; with purchases completing, the bonus is paid and both disappear.
        EXPECT_EQ(Money(), purchasesFail ? 0 : AdsController::kNoAdsBonus);
        EXPECT_EQ(ads->AlreadyHaveNoAds(), !purchasesFail);
        EXPECT_EQ(Shown("NoAdsButton"), purchasesFail);
        EXPECT_EQ(BannerRoomShown(), purchasesFail);
    }
}

TEST_F(GameSceneTest, OverTheMediationAdapterTheBannerShowsOnceReadyAndGoesWithNoAds) {
    Engine::Settings::Set(Vorbex::Services::Monetization::Ads::AdsManager::kSimulatedAdsSetting, "false");
    // A fixture value of the key's form, never a real key.
    Engine::Settings::Set(ApplovinProvider::kSdkKeySetting, std::string(86, 'k'));
    // StartWorkshop is not used here because it waits for ready services, and they cannot become
    // ready until the test answers for the platform.
    StartGame();
    Jewel::App::BuildWorkshop();
    ads = Engine::Object::FindObjectOfType<AdsController>();
    Frames(30);
    EXPECT_FALSE(BannerRoomShown()) << "no banner while the services are not ready";

    AdMediationSdk::AnswerSdkStarted(Platform::AdMediation::ConsentDialogState::DoesNotApply);
    for (int i = 0; i < 600 && !Facade()->IsCorrectlyInit(); ++i) Frame();
    Frames(2);
    EXPECT_TRUE(BannerRoomShown());
    const std::string bannerId = "a1b2c3d4e5f60003";
    AdMediationSdk::AnswerBannerAdLoaded(bannerId);
    Frame();
    EXPECT_TRUE(AdMediationSdk::IsBannerShowing(bannerId));

    ads->BuyNoAds();
    Frames(5);
    EXPECT_EQ(Money(), AdsController::kNoAdsBonus);
    EXPECT_FALSE(AdMediationSdk::IsBannerShowing(bannerId));
    EXPECT_FALSE(BannerRoomShown());

    // The next run knows the purchase: no banner, no second bonus.
    ads = Engine::Ref<AdsController>();
    // Clears the first run's frame loop before the new launch, since Restart does not. The old
    // controller's reference is dropped just above for the same fresh start.
    Engine::FrameLoop::ResetForTests();
    Restart();
    Jewel::App::BuildWorkshop();
    ads = Engine::Object::FindObjectOfType<AdsController>();
    AdMediationSdk::AnswerSdkStarted(Platform::AdMediation::ConsentDialogState::DoesNotApply);
    for (int i = 0; i < 600 && !Facade()->IsCorrectlyInit(); ++i) Frame();
    Frames(2);
    EXPECT_FALSE(BannerRoomShown());
    EXPECT_FALSE(Shown("NoAdsButton"));
    // The saved money survives the restart, so an unchanged total proves that the bonus was not
    // paid again.
    EXPECT_EQ(Money(), AdsController::kNoAdsBonus);
}

// The scene's store: the five shipped units, and a cash button that takes no press without the money.
TEST_F(GameSceneTest, TheStoreHoldsTheShippedUnitsAndItsCashButtonNeedsTheMoney) {
    using Tirvane::Workshop::WorkshopUpgraderManager;
    StartWorkshop();
    const auto store = Engine::Object::FindObjectOfType<WorkshopUpgraderManager>();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->displayUnits.size(), 5u);
    ASSERT_NE(Engine::Object::FindObjectOfType<Tirvane::Vip::VipManager>(), nullptr);
    // Index 4 is the last of the five units, hence the size check above.
    auto& counter = *store->displayUnits[4]->_displayUnitData;
    const std::int32_t price = counter.CurrentCashValue();

    // One coin short of the price is the closest refusal: the press must change neither the level
    // nor the money.
    DataSave::Set<std::int32_t>(Tirvane::PlayerWallet::kMoneyKey, price - 1);
    store->Open();
    EXPECT_FALSE(store->_tutoIsOn);
    const auto popup = store->StartCoroutine(store->OpenDisplayUnit(4));
    Frame();
    const auto cash = Engine::GameObject::Find("DisplayUnitCashButtonPress")->GetComponent<Engine::Button>();
    cash->Press();
    EXPECT_EQ(counter.CurrentLevelIndex(), 0);
    EXPECT_EQ(Money(), price - 1);

    DataSave::Set<std::int32_t>(Tirvane::PlayerWallet::kMoneyKey, price);
    // The money was written directly to the save, so the open popup is refreshed before its button
    // is pressed again.
    store->UpdateDisplayUnitPopup();
    cash->Press();
    EXPECT_EQ(counter.CurrentLevelIndex(), 1);
    // Exactly the price is enough, and all of it is taken: price minus price leaves 0.
    EXPECT_EQ(Money(), 0);
    Frames(90);
    EXPECT_TRUE(Engine::GameObject::Find("DisplayUnitModel COUNTER 1") != nullptr) << "the new model shows";
    // Find sees active objects only, so this holds whether the old model was hidden or destroyed.
    EXPECT_TRUE(Engine::GameObject::Find("DisplayUnitModel COUNTER 0") == nullptr);
    Engine::GameObject::Find("DisplayUnitCloseButton")->GetComponent<Engine::Button>()->Press();
    Frame();
    // The popup's routine runs for as long as the popup is open, so its end shows that the close
    // button was handled.
    EXPECT_FALSE(popup.IsRunning());
}

} // namespace
