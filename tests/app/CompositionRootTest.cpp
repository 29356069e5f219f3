// The game's monetization over exactly the composition root's set-up and the shipped settings assets.

#include "backend/application/ApplicationController.h"
#include "backend/cache/DataCache.h"
#include "backend/sdk/SDK.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/GameObject.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/ApplovinProvider.h"
#include "monetization/ads/BannerBackgroundBehaviour.h"
#include "monetization/analytics/AdsEvents.h"
#include "monetization/crosspromotion/CrossPromotionInter.h"
#include "monetization/crosspromotion/SceneCrossPromoInterstitial.h"
#include "monetization/facade/MonetizationManager.h"
#include "platform/admediation/AdMediationSdk.h"
#include "rewards/achievements/AchievementsCatalogue.h"
#include "shop/catalogue/ShopCatalogue.h"
#include "tests/app/AppFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using Platform::AdMediation::AdMediationSdk;
using Vorbex::Services::Monetization::MonetizationManager;

// The game's banner placeholder overrides SetActive without calling the base.
class BannerPlaceholder : public Vorbex::Services::Monetization::Ads::BannerBackgroundBehaviour {
public:
    void SetActive(bool status) override { calls.push_back(status); }
    // Kept in call order, so a test can check the values and also that no extra call was made.
    std::vector<bool> calls;
};

using CompositionRootTest = AppTests::AppFixture;

// Runs one player's session from start to purchase with no platform answer fed in by the test,
// then launches again to see what was saved.
TEST_F(CompositionRootTest, NobodyAnsweringAnythingTheGamesMonetizationRuns) {
    StartGame();
    ASSERT_EQ(Await(Facade()->Init()), "true");

    // The simulated provider's preloads take a second.
    Frames(90);
    // Ninety frames are one and a half seconds at 60 a second, enough to outlast the one-second
    // preload.
    EXPECT_TRUE(Facade()->IsInterstitialReady());
    EXPECT_EQ(Await(Facade()->DisplayInterstitial("e2e", false)), "true");

    int rewards = 0;
    Frames(90);
    EXPECT_EQ(Await(Facade()->DisplayRewarded("e2e", [&rewards] { ++rewards; })), "true");
    Frames(2);
    // Read two frames after the promise settled, so a reward that arrives slightly later still
    // counts, and a second one would show as 2.
    EXPECT_EQ(rewards, 1);

    EXPECT_FALSE(Facade()->HasNoAds());
    EXPECT_EQ(Await(Facade()->BuyNoAds()), "true");
    EXPECT_TRUE(Facade()->HasNoAds());

    // Drops the in-memory state of the services, so the no-ads answer below has to come from the
    // saved preferences.
    Restart();
    ASSERT_EQ(Await(Facade()->Init()), "true");
    EXPECT_TRUE(Facade()->HasNoAds());
}

// Plays the mediation platform's part by hand: each Answer call stands for a callback that the
// real platform would send.
TEST_F(CompositionRootTest, TheMediationAdapterShowsAndHidesTheBanner) {
    Engine::Settings::Set(Vorbex::Services::Monetization::Ads::AdsManager::kSimulatedAdsSetting, "false");
    // A fixture value of the key's form, never a real key.
    Engine::Settings::Set(ApplovinProvider::kSdkKeySetting, std::string(86, 'k'));
    StartGame();
    auto placeholder = Engine::GameObject::Create("BannerPlaceholder")->AddComponent<BannerPlaceholder>();

    // Kept as a promise instead of being awaited at once, because the start-up needs the answer on
    // the next line. Awaiting here would only step frames with nobody to give it.
    const auto init = Facade()->Init();
    AdMediationSdk::AnswerSdkStarted(Platform::AdMediation::ConsentDialogState::DoesNotApply);
    ASSERT_EQ(Await(init), "true");

    // Has to be the id under which the game's set-up requests its banner; otherwise the loaded
    // answer would not belong to the banner being displayed.
    const std::string bannerId = "a1b2c3d4e5f60003";
    const auto banner = Facade()->DisplayBanner();
    // No frame has passed and no ad has loaded yet, so the room for the banner is made on the
    // request itself.
    EXPECT_THAT(placeholder->calls, ElementsAre(true));
    AdMediationSdk::AnswerBannerAdLoaded(bannerId);
    Frame();
    EXPECT_TRUE(AdMediationSdk::IsBannerShowing(bannerId));
    EXPECT_TRUE(Facade()->IsDisplayingBanner());

    Facade()->HideBanner();
    Frame();
    EXPECT_THAT(placeholder->calls, ElementsAre(true, false));
    EXPECT_FALSE(AdMediationSdk::IsBannerShowing(bannerId));
    EXPECT_FALSE(Facade()->IsDisplayingBanner());
    // The display promise is read only after hiding. It yields "false" although the banner did
    // show, so that value alone does not mean that the display failed.
    EXPECT_EQ(Await(banner), "false");
}

TEST_F(CompositionRootTest, TheCrossPromotionInterstitialSceneAndViewKindsAreKnown) {
    StartGame();
    namespace CrossPromotion = Vorbex::Services::MetaGame::CrossPromotion;
    // The fixture resets the registry before each test, so these lookups by name depend on what
    // StartGame registers.
    EXPECT_NE(Engine::TypeRegistry::Find("System.Collections.Generic.CrossPromotionInter"), nullptr);
    EXPECT_NE(Engine::TypeRegistry::Find("System.Collections.Generic.CrossPromotionSquare"), nullptr);
    EXPECT_NE(Engine::TypeRegistry::Find("Vorbex.Services.MetaGame.CrossPromotion.CrossPromotionManager"), nullptr);

    auto loaded = Vorbex::Tools::Plexa::ASceneController::LoadSceneAsync("CrossPromoInterstitial", false);
    Frame();
    // One frame has to be enough for the load; the scene's value is read only once the promise is
    // known to be resolved.
    ASSERT_TRUE(loaded.IsResolved());
    const auto scene = loaded.Value()->GetGameObject()->GetComponent<CrossPromotion::SceneCrossPromoInterstitial>();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->InterstitialView(), nullptr);
    const auto* view = scene->InterstitialView().Get();
    // The scene exposes its view through a more general type, so the cast checks which kind was
    // really created.
    EXPECT_NE(dynamic_cast<const System::Collections::Generic::CrossPromotionInter*>(view), nullptr);
    EXPECT_EQ(view->crossPromoFormat, CrossPromotion::CROSSPROMOTION_FORMAT::VIDEO_INTERSTITIAL_320_570);
    EXPECT_NE(scene->InterstitialCamera, nullptr);
    EXPECT_FALSE(scene->CloseButton->ActiveSelf());
}

} // namespace

namespace {

TEST_F(CompositionRootTest, ForgettingTheApplicationForgetsBothShopCatalogues) {
    using Vorbex::Services::DevTools::Cache::DataCache;
    using Vorbex::Services::MetaGame::Shop::ShopCatalogue;
    StartGame();
    // Both entries are put in the cache first, so their absence further down can be credited to
    // the deselection.
    for (const auto key : {ShopCatalogue::CACHE_KEY, ShopCatalogue::ADMIN_CACHE_KEY})
        DataCache::CacheOne<ShopCatalogue>(std::string(key), std::make_shared<ShopCatalogue>());
    Vorbex::Services::Nimbrel::ApplicationController::DeselectApplication();
    for (const auto key : {ShopCatalogue::CACHE_KEY, ShopCatalogue::ADMIN_CACHE_KEY}) {
        // Key and record are checked separately: a key left without its record, or a record still
        // served after its key is gone, would each fail one of the two.
        EXPECT_FALSE(DataCache::HasDataKey(std::string(key)));
        EXPECT_EQ(DataCache::GetOne<ShopCatalogue>(std::string(key)), nullptr);
    }
}

TEST_F(CompositionRootTest, TheServiceStartUpLoadsTheAchievementsOfAnApplicationThatHasThem) {
    using Vorbex::Services::DevTools::Cache::DataCache;
    using Vorbex::Services::MetaGame::Achievements::Model::AchievementsCatalogue;
    // What an earlier run left: the selected application with its achievements module, and one achievement.
    const auto entry = [](const std::string& data) { return R"({"data":[)" + data + R"(],"lifetime":-1,"date":0})"; };
    // Written straight into the preferences before StartGame, so the cache meets these entries as
    // saved data and not as something stored in this run.
    Engine::Preferences::SetString(DataCache::GetCacheKey("APPLICATION"),
                                   entry(R"({"slug": "gems", "modules": {"achievements": {}}})"));
    // The list of keys leads to the single entries: "miner" here goes with the record saved under
    // "ACHIEVEMENTS_miner" below.
    Engine::Preferences::SetString(DataCache::GetCacheKey("ACHIEVEMENT_KEYS"), entry(R"("miner")"));
    Engine::Preferences::SetString(DataCache::GetCacheKey("ACHIEVEMENTS_miner"), entry(R"({"name": "Miner"})"));
    StartGame();
    // The fixture's resets do not cover this catalogue, so the test clears it itself. Doing so
    // after StartGame means that whatever is found later was loaded by InitServices; the reset at
    // the end keeps it from the next test.
    AchievementsCatalogue::ResetForTests();
    Await(Vorbex::SDK::InitServices());
    const auto catalogue = AchievementsCatalogue::Instance();
    ASSERT_TRUE(catalogue);
    EXPECT_TRUE(catalogue->Achievements.Contains("miner"));
    AchievementsCatalogue::ResetForTests();
}

TEST_F(CompositionRootTest, TheUnlockAllCommandIsOnTheDebugConsole) {
    StartGame();
    // Compares the whole list in order, so an added, missing or moved command fails here.
    EXPECT_THAT(Platform::Console::DebugConsole::Paths(),
                ElementsAre("Game/Unlock all", "Data/Reset Data", "Console/Hide Console"));
    // Outside the game scene it does nothing.
    EXPECT_TRUE(Platform::Console::DebugConsole::Run("Game/Unlock all"));
}

} // namespace
