/*
 * Checks how monetization and analytics settings are turned from JSON assets into typed records.
 * Most tests put asset text under a resource path or choose an assets folder, then ask for the
 * instance and compare what its accessors return. The asset has to be in place before a test first
 * calls Instance, because later calls get the same object. Problems in an asset show up as
 * warnings in the captured log, and the affected fields keep their defaults.
 */
#include "monetization/settings/MonetizationConfig.h"

#include "monetization/analytics/AnalyticsProviderConfig.h"
#include "tests/monetization/MonetizationFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Vorbex::Services::Monetization;
using Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter;
using Vorbex::Services::ExternalServices::Analytics::AnalyticsProviderConfig;
using PROVIDERS = AnalyticsCenter::PROVIDERS;
using ::testing::ElementsAre;

// Adds nothing to the shared fixture and only gives these tests their own suite name.
class MonetizationConfigTest : public MonetizationTests::MonetizationFixture {};

TEST_F(MonetizationConfigTest, WithoutAnAssetOneInMemoryObjectWithTheDefaultsServesEveryCall) {
    // A folder that does not exist keeps the shipped assets out of this test, so the values below
    // can only be the built-in defaults.
    Engine::Settings::Set("assets-path", "/nonexistent-assets");
    const auto config = MonetizationConfig::Instance();
    EXPECT_EQ(MonetizationConfig::Instance(), config);
    const auto ads = config->Ads();
    EXPECT_EQ(ads->MinimumTime(), 30);
    EXPECT_EQ(ads->RewardedPreloadingType(), PreloadingType::PRELOADING);
    EXPECT_EQ(ads->InterstitialPreloadingType(), PreloadingType::PRELOADING);
    EXPECT_EQ(ads->BannerPosition(), BannerPosition::BOTTOM);
    EXPECT_TRUE(ads->AdMobAndroidId().empty());
    EXPECT_TRUE(ads->LoadingScreenPrefab().empty());
    EXPECT_FALSE(ads->PauseGameDuringAd());
    EXPECT_TRUE(config->Iap().OtherProducts().empty());
    EXPECT_EQ(config->Gdpr()->linkToPrivacy, GDPRConfig::kDefaultLinkToPrivacy);
    // This record is built directly and not reached through config, so the three ids checked here
    // come from its own default construction.
    const MoPubConfig mopub;
    EXPECT_EQ(mopub.AndroidPhone()->RewardedId(), "REWARDED_ID");
    EXPECT_EQ(mopub.AndroidPhone()->InterstitialId(), "INTER_ID");
    EXPECT_EQ(mopub.AndroidPhone()->BannerId(), "BANNER_ID");
    // A missing asset is an ordinary case, so it must not be reported as a problem.
    EXPECT_FALSE(log->Contains(Engine::LogType::Warning, "settings asset"));
}

TEST_F(MonetizationConfigTest, SharedRecordsCarryAChangeToLaterReadersAndValueRecordsAreCopies) {
    Engine::Resources::Put("Monetization/MonetizationConfig",
                           R"({"iap": {"otherProducts": [{"name": "gems", "bundle": "com.x.gems"}]}})");
    // Ads and Gdpr hand out the shared record itself. The 5 written through one call is what the
    // next call reads, and a change made by one user is seen by later ones.
    MonetizationConfig::Instance()->Ads()->minimumTime = 5;
    EXPECT_EQ(MonetizationConfig::Instance()->Ads()->MinimumTime(), 5);
    MonetizationConfig::Instance()->Gdpr()->PopUpPrefab = "Other";
    EXPECT_EQ(MonetizationConfig::Instance()->Gdpr()->PopUpPrefab, "Other");

    // Iap is different, because assigning its result makes a copy. Clearing the list in that copy
    // leaves the one product of the asset in the configuration.
    IAPConfig copy = MonetizationConfig::Instance()->Iap();
    copy.otherProducts.clear();
    EXPECT_EQ(MonetizationConfig::Instance()->Iap().OtherProducts().size(), 1u);
}

TEST_F(MonetizationConfigTest, AnAssetIsReadWithEnumerationsByNameOrNumber) {
    // Enumerations appear here in both accepted forms. The name "TOP" and the number 0 are both
    // valid, with 0 giving NO_PRELOADING, and the product type 2 gives AUTO_RENEW_SUB.
    Engine::Resources::Put("Monetization/MonetizationConfig", R"({
        "ads": {"minimumTime": 45, "bannerPosition": "TOP", "rewardedPreloadingType": 0,
                "interstitialPreloadingType": "PRELOADING_AND_WAITING", "adMobAndroidId": "ca-app-1",
                "loadingScreenPrefab": "Loading",
                "editorConfig": {"rewardedAvailable": true, "adFinishesWithSuccess": true, "loadingTime": 0.5},
                "applovinMaxConfig": {"androidRewardedVideoId": "r1", "androidBannerId": "b1"}},
        "iap": {"noAds": {"bundle": "com.x.noads", "type": "NON_CONSOMABLE"},
                "otherProducts": [{"name": "gems", "bundle": "com.x.gems", "type": "CONSOMABLE"},
                                  {"name": "vip", "bundle": "com.x.vip", "type": 2}],
                "editorConfig": {"purchaseInitTime": 2, "restoreFail": true}},
        "gdpr": {"PopUpPrefab": "Consent", "linkToPrivacy": "https://privacy.example/"}})");
    const auto config = MonetizationConfig::Instance();
    const auto ads = config->Ads();
    EXPECT_EQ(ads->MinimumTime(), 45);
    EXPECT_EQ(ads->BannerPosition(), BannerPosition::TOP);
    EXPECT_EQ(ads->RewardedPreloadingType(), PreloadingType::NO_PRELOADING);
    EXPECT_EQ(ads->InterstitialPreloadingType(), PreloadingType::PRELOADING_AND_WAITING);
    EXPECT_EQ(ads->AdMobAndroidId(), "ca-app-1");
    EXPECT_EQ(ads->LoadingScreenPrefab(), "Loading");
    EXPECT_TRUE(ads->EditorConfig().RewardedAvailable());
    // The asset does not mention this field, so its default stands even though other fields of the
    // same record were read.
    EXPECT_FALSE(ads->EditorConfig().InterstitialAvailable());
    EXPECT_TRUE(ads->EditorConfig().AdSuccess());
    EXPECT_EQ(ads->EditorConfig().LoadingTime(), 0.5f);
    EXPECT_EQ(ads->ApplovinMAXConfig().AndroidRewardedVideoId(), "r1");
    EXPECT_EQ(ads->ApplovinMAXConfig().AndroidBannerId(), "b1");
    const auto iap = config->Iap();
    EXPECT_EQ(iap.NoAds().Bundle(), "com.x.noads");
    EXPECT_EQ(iap.NoAds().Type(), IAPConfigType::NON_CONSOMABLE);
    ASSERT_EQ(iap.OtherProducts().size(), 2u);
    EXPECT_EQ(iap.OtherProducts()[1].Name(), "vip");
    EXPECT_EQ(iap.OtherProducts()[1].Type(), IAPConfigType::AUTO_RENEW_SUB);
    EXPECT_EQ(iap.EditorConfig().PurchaseInitTime(), 2);
    EXPECT_TRUE(iap.EditorConfig().RestoreFail());
    EXPECT_EQ(config->Gdpr()->PopUpPrefab, "Consent");
    EXPECT_EQ(config->Gdpr()->linkToPrivacy, "https://privacy.example/");
    // Fields left out of the asset are not worth a warning; only values that cannot be used are.
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 0u);
}

TEST_F(MonetizationConfigTest, AnUnusableFieldKeepsItsDefaultAndTheRestIsStillRead) {
    // Holds four different problems: text where a number belongs, an unknown enumeration name, a
    // list element that is no object, and the number 9, which is no product type.
    Engine::Resources::Put("Monetization/MonetizationConfig", R"({
        "ads": {"minimumTime": "soon", "bannerPosition": "MIDDLE", "adMobAndroidId": "ca-app-1"},
        "iap": {"otherProducts": [7, {"name": "gems", "type": 9}]}})");
    const auto config = MonetizationConfig::Instance();
    EXPECT_EQ(config->Ads()->MinimumTime(), 30);
    EXPECT_EQ(config->Ads()->BannerPosition(), BannerPosition::BOTTOM);
    EXPECT_EQ(config->Ads()->AdMobAndroidId(), "ca-app-1");
    // The element 7 is dropped, so the product after it moves to index 0 of the result. Its
    // unusable type falls back to CONSOMABLE without losing the product.
    ASSERT_EQ(config->Iap().OtherProducts().size(), 1u);
    EXPECT_EQ(config->Iap().OtherProducts()[0].Type(), IAPConfigType::CONSOMABLE);
    // Warnings name the full path with positions counted in the asset, not in the result. The
    // product now at index 0 is therefore reported as "iap.otherProducts[1].type".
    for (const char* field : {"\"ads.minimumTime\"", "\"ads.bannerPosition\"", "\"iap.otherProducts[0]\"",
                              "\"iap.otherProducts[1].type\""})
        EXPECT_TRUE(log->Contains(Engine::LogType::Warning, field)) << field;
}

TEST_F(MonetizationConfigTest, AnAssetThatIsNoJsonObjectGivesTheDefaults) {
    // This is valid JSON, but an array at the top level has no fields to read. The whole asset is
    // refused, and the warning names its resource path.
    Engine::Resources::Put("Monetization/MonetizationConfig", "[1, 2]");
    EXPECT_EQ(MonetizationConfig::Instance()->Ads()->MinimumTime(), 30);
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "\"Monetization/MonetizationConfig\" cannot be read"));
}

TEST_F(MonetizationConfigTest, ProviderListsHaveDefaultsAndComeFromTheAsset) {
    auto defaults = AnalyticsProviderConfig::Instance();
    // ElementsAre compares the order as well as the content, so reordering the default providers
    // fails here.
    EXPECT_THAT(defaults->gamePlayProvidersConfig,
                ElementsAre(PROVIDERS::FACEBOOK, PROVIDERS::GAME_ANALYTICS, PROVIDERS::COUNTLY, PROVIDERS::FLURRY));
    EXPECT_TRUE(defaults->uaProvidersConfig.empty());

    // A list missing from the asset keeps its default, while a given list is read element by
    // element. "TENJIN" is found by name, 1 becomes FACEBOOK, and "NOPE" is dropped with a warning
    // for index 2.
    auto read = AnalyticsProviderConfig::FromAssetText(R"({"uaProvidersConfig": ["TENJIN", 1, "NOPE"]})", "A/B");
    EXPECT_THAT(read->gamePlayProvidersConfig,
                ElementsAre(PROVIDERS::FACEBOOK, PROVIDERS::GAME_ANALYTICS, PROVIDERS::COUNTLY, PROVIDERS::FLURRY));
    EXPECT_THAT(read->uaProvidersConfig, ElementsAre(PROVIDERS::TENJIN, PROVIDERS::FACEBOOK));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "\"uaProvidersConfig[2]\""));
}

TEST_F(MonetizationConfigTest, TheShippedAssetsReadWithoutWarnings) {
    // JEWEL_SOURCE_DIR has to be a string literal from the build. It lets the test find the real
    // assets from whatever directory it is run in.
    Engine::Settings::Set("assets-path", std::string(JEWEL_SOURCE_DIR) + "/assets");
    const auto config = MonetizationConfig::Instance();
    const auto ads = config->Ads();
    // Ids and prefab names are only checked for being filled in, so they can be changed in the
    // assets without touching this test.
    EXPECT_FALSE(ads->AdMobAndroidId().empty());
    EXPECT_FALSE(ads->ApplovinMAXConfig().AndroidRewardedVideoId().empty());
    EXPECT_FALSE(ads->ApplovinMAXConfig().AndroidInterstitialVideoId().empty());
    EXPECT_FALSE(ads->ApplovinMAXConfig().AndroidBannerId().empty());
    EXPECT_FALSE(ads->LoadingScreenPrefab().empty());
    EXPECT_TRUE(ads->EditorConfig().RewardedAvailable());
    EXPECT_TRUE(ads->EditorConfig().InterstitialAvailable());
    EXPECT_TRUE(ads->EditorConfig().AdSuccess());
    EXPECT_FALSE(config->Iap().NoAds().Bundle().empty());
    EXPECT_FALSE(config->Iap().OtherProducts().empty());
    EXPECT_FALSE(config->Iap().EditorConfig().PurchaseInitFail());
    EXPECT_FALSE(config->Iap().EditorConfig().PurchasesFail());
    EXPECT_FALSE(config->Gdpr()->PopUpPrefab.empty());
    EXPECT_FALSE(config->Gdpr()->linkToPrivacy.empty());
    EXPECT_FALSE(AnalyticsProviderConfig::Instance()->gamePlayProvidersConfig.empty());
    // Counted last, after both configurations have been read, so that an unusable value in either
    // one fails the test.
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 0u);
}

} // namespace
