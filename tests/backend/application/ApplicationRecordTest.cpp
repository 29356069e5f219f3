/*
 * Checks how application, daily reward and organization records read themselves from JSON, write
 * themselves back and derive values from what they hold. Most tests parse a literal, build a
 * record from it and compare fields. Several run Init a second time on the same record, because
 * what an absent key does can only be seen on a record that already holds something. The
 * application tests share a fixture that pins the running version, which a new record takes over;
 * the other tests need no engine state.
 */
#include "backend/application/Application.h"
#include "backend/application/DailyRewardConfig.h"
#include "backend/application/Organization.h"
#include "engine/settings/Application.h"
#include "foundation/errors/FormatError.h"
#include "foundation/errors/KeyNotFoundError.h"
#include "foundation/errors/OverflowError.h"
#include "foundation/json/JSON.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vorbex::Libs::JSON::JSON;
using Vorbex::Libs::JSON::JSONObject;
using Vorbex::Services::MetaGame::DailyRewards::Model::DailyRewardConfig;
using Vorbex::Services::MetaGame::Shop::CURRENCY;
using Vorbex::Services::Nimbrel::Application;
using Vorbex::Services::Nimbrel::Organization;

std::shared_ptr<JSONObject> Object(const std::string& text) { return JSON::Parse(text)->AsObject(); }

// The keys come in the order the object holds them, so a comparison with a vector checks the order
// of writing as well as the set.
std::vector<std::string> Keys(const std::shared_ptr<JSONObject>& json) { return json->Keys(); }

class ApplicationRecordTest : public ::testing::Test {
protected:
    // The version is process-wide engine state. It is set before each test and reset after it, or
    // 4.5.6 would leak into tests that run later.
    void SetUp() override { Engine::Application::SetVersion("4.5.6"); }
    void TearDown() override { Engine::Application::ResetForTests(); }
};

TEST_F(ApplicationRecordTest, ANewRecordTakesTheRunningVersionAndReadsNullAsEmpty) {
    Application record(nullptr);
    EXPECT_EQ(record.VersionNumber, "4.5.6");
    EXPECT_EQ(record.Name, std::nullopt);
    EXPECT_EQ(record.iOSAppId, "");
    // The package id is derived as "com." + organization slug + "." + slug. Both are empty here,
    // which leaves just the two dots.
    EXPECT_EQ(record.AndroidAppId, "com..");
    // Without JSON the live ops are an empty object, not null, while DailyReward below stays null
    // until a module list brings one.
    ASSERT_NE(record.LiveOps, nullptr);
    EXPECT_EQ(record.LiveOps->Count(), 0);
    EXPECT_TRUE(record.ModulesConfig.empty());
    EXPECT_EQ(record.DailyReward, nullptr);
}

TEST_F(ApplicationRecordTest, OrganizationSlugComesFromTheOrganizationObjectFirst) {
    // Both sources are given and differ. The nested slug X wins over orgSlug Y, and the derived
    // package id uses the winner.
    Application both(Object(R"({"slug": "gems", "orgSlug": "Y", "organization": {"slug": "X"}})"));
    EXPECT_EQ(both.OrgSlug, "X");
    EXPECT_EQ(both.AndroidAppId, "com.X.gems");

    // An organization object without a slug does not block the fallback, so orgSlug Y is used and
    // reaches the package id too.
    Application flat(Object(R"({"slug": "gems", "orgSlug": "Y", "organization": {"name": "no slug"}})"));
    EXPECT_EQ(flat.OrgSlug, "Y");
    EXPECT_EQ(flat.AndroidAppId, "com.Y.gems");

    // A given androidAppId is taken as it stands; com.Y.gems would be the derived one.
    Application given(Object(R"({"slug": "gems", "orgSlug": "Y", "androidAppId": "com.given"})"));
    EXPECT_EQ(given.AndroidAppId, "com.given");
}

TEST_F(ApplicationRecordTest, AbsentKeysKeepOrClearAsEachKeyRequires) {
    Application record(Object(R"({"name": "Gems", "slug": "gems", "iosAppId": "1234", "androidAppId": "com.a.b",
        "versionNumber": "2.0.0", "buildNumber": 7, "keystoreName": "ks", "keystorePass": "secret",
        "icon_url": "http://icon", "liveOps": {"speed": 2}})"));

    // The record is already filled, so each field below shows what an absent key does to it. A
    // partial object is therefore not merged: it loses the name, slug, icon and keystore while the
    // ids and version numbers stay.
    record.Init(Object("{}"));

    // Kept:
    EXPECT_EQ(record.iOSAppId, "1234");
    // The id is not derived again, although the slug it could be derived from is cleared by the
    // same Init.
    EXPECT_EQ(record.AndroidAppId, "com.a.b");
    EXPECT_EQ(record.VersionNumber, "2.0.0");
    EXPECT_EQ(record.BuildNumber, 7);
    // Cleared:
    EXPECT_EQ(record.Name, std::nullopt);
    EXPECT_EQ(record.Slug, std::nullopt);
    EXPECT_EQ(record.IconURL, std::nullopt);
    EXPECT_EQ(record.KeyStoreName, "");
    EXPECT_EQ(record.KeyStorePass, "");
    EXPECT_EQ(record.LiveOps->Count(), 0);

    // Once no version is held, an absent key gives the fixed 0.0.1 and not the running 4.5.6 that
    // a new record starts with.
    record.VersionNumber.reset();
    record.Init(Object("{}"));
    EXPECT_EQ(record.VersionNumber, "0.0.1");
}

TEST_F(ApplicationRecordTest, AModuleListWithoutDailyRewardKeepsTheEarlierOne) {
    Application record(Object(R"({"modules": {"daily_reward": {"rewards": []}, "shop": {"starting_inventory": "p1"}}})"));
    // The pointer is kept to compare identity later: the second Init has to leave this very object
    // in place, not an equal one.
    const auto dailyReward = record.DailyReward;
    ASSERT_NE(dailyReward, nullptr);
    EXPECT_TRUE(record.ModulesConfig.contains("shop"));

    // The module map is replaced as a whole, so both earlier modules vanish from it. DailyReward
    // alone outlives this, because the new list has no daily_reward to replace it with. After such
    // a read the two members no longer describe the same modules.
    record.Init(Object(R"({"modules": {"achievements": {}}})"));
    EXPECT_EQ(record.DailyReward, dailyReward);
    EXPECT_FALSE(record.ModulesConfig.contains("daily_reward"));
    EXPECT_FALSE(record.ModulesConfig.contains("shop"));
    EXPECT_TRUE(record.ModulesConfig.contains("achievements"));
}

TEST_F(ApplicationRecordTest, WritesItsKeysInOrderAndKeepsTheKeystoreOutOfTheStoredForm) {
    Application record(Object(R"({"name": "Gems", "slug": "gems", "orgSlug": "dovix", "iosAppId": "1",
        "androidAppId": "com.dovix.gems", "versionNumber": "1.2.3", "buildNumber": 4, "icon_url": "http://i",
        "keystoreName": "ks", "keystorePass": "secret", "liveOps": {"a": 1},
        "modules": {"daily_reward": {"rewards": [], "restore_price": {}}}})"));

    // Passing true adds the two keystore keys; the plain form below leaves them out. The daily
    // reward is written twice, inside modules and again as the last top-level key.
    EXPECT_EQ(Keys(record.ToJSON(true)),
              (std::vector<std::string>{"name", "slug", "orgSlug", "iosAppId", "androidAppId", "versionNumber",
                                        "buildNumber", "icon_url", "keystoreName", "keystorePass", "modules",
                                        "liveOps", "daily_reward"}));
    const auto stored = record.ToJSON();
    EXPECT_FALSE(stored->Has("keystoreName"));
    EXPECT_FALSE(stored->Has("keystorePass"));
    // The search covers the whole text, so the value would also be found if it were nested or
    // written under another key.
    EXPECT_EQ(stored->ToString().find("secret"), std::string::npos);
    // Stored as part of a tree (the data cache's entries), the model writes its stored form too.
    EXPECT_EQ(record.ToString().find("secret"), std::string::npos);
}

TEST_F(ApplicationRecordTest, ReadingWrittenJsonTakesTheDailyRewardFromTheModules) {
    Application record(Object(R"({"modules": {"daily_reward": {"rewards": [{"product_id": "day1", "quantity": 1}]}}})"));
    auto written = record.ToJSON();
    ASSERT_TRUE(written->Get("daily_reward")->IsObject());
    ASSERT_TRUE(written->Get("modules")->Get("daily_reward")->IsObject());
    // The two written copies are made to differ: the top level now has two rewards named top,
    // while modules still has the single day1. Reading back gives one reward, day1, so the copy in
    // modules decides and the top-level one has no effect.
    written->Set("daily_reward", Object(R"({"rewards": [{"product_id": "top"}, {"product_id": "top"}]})"));

    Application readBack(written);
    ASSERT_NE(readBack.DailyReward, nullptr);
    ASSERT_EQ(readBack.DailyReward->Rewards.size(), 1u);
    EXPECT_EQ(readBack.DailyReward->Rewards[0]->ProductId, "day1");
}

TEST_F(ApplicationRecordTest, AndroidVersionCode) {
    struct Case {
        const char* version;
        std::int32_t build;
        std::int32_t code;
    };
    // The code is major * 1000000 + minor * 10000 + third part * 100 + build. Version 1.2.3 with
    // build 4 gives 1000000 + 20000 + 300 + 4 = 1020304. The last case gives 2147000000 + 480000 +
    // 3600 + 47 = 2147483647, the greatest signed 32-bit value.
    for (const Case& c : {Case{"1.2.3", 4, 1020304}, Case{"0.0.1", 0, 100}, Case{"2147.48.36", 47, 2147483647}}) {
        Application record;
        record.VersionNumber = c.version;
        record.BuildNumber = c.build;
        EXPECT_EQ(record.GetAndroidVersionCode(), c.code) << c.version;
    }
}

TEST_F(ApplicationRecordTest, AndroidVersionCodeRefusesWhatIsNoVersionOrDoesNotFit) {
    Application record;
    record.VersionNumber = "1.2";
    // Caught by hand because EXPECT_THROW checks only the type and the message matters here.
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        record.GetAndroidVersionCode();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Your Version Number should be M.m.b (3 digits).");
    }
    // There are three parts now, but the middle one is no number, which is a different error from
    // a wrong count of parts.
    record.VersionNumber = "1.x.3";
    EXPECT_THROW(record.GetAndroidVersionCode(), FormatError);
    // Beyond 32 bits, the sum would wrap into another version's code.
    record.VersionNumber = "2147.48.36";
    // One more than the build that just fits: the sum would be 2147483648.
    record.BuildNumber = 48;
    EXPECT_THROW(record.GetAndroidVersionCode(), OverflowError);
    // Here the major part alone is too large for 32 bits, before it is multiplied.
    record.VersionNumber = "5000000000.0.0";
    EXPECT_THROW(record.GetAndroidVersionCode(), OverflowError);
}

TEST(DailyRewardConfigTest, RestorePriceKeyOfEachCurrency) {
    // Each price is a different number, so the number returned tells which key was looked up.
    DailyRewardConfig config(Object(R"({"restore_price": {
        "premium_currency": {"price": 1}, "coins": {"price": 2}, "iap": {"price": 3}, "soft_currency": {"price": 4}}})"));
    struct Case {
        CURRENCY currency;
        std::int32_t price;
    };
    // NONE expects 4, the price under soft_currency: it has no key of its own and shares that one.
    for (const Case& c : {Case{CURRENCY::PREMIUM, 1}, Case{CURRENCY::COINS, 2}, Case{CURRENCY::IAP, 3},
                          Case{CURRENCY::SOFT, 4}, Case{CURRENCY::NONE, 4}})
        EXPECT_EQ(config.GetRestorePrice(c.currency)->Price, c.price) << ToString(c.currency);

    // A missing key throws; it gives neither null nor the price of a currency that is present.
    DailyRewardConfig none(Object(R"({"restore_price": {"coins": {"price": 2}}})"));
    EXPECT_THROW(none.GetRestorePrice(CURRENCY::PREMIUM), KeyNotFoundError);
}

TEST(DailyRewardConfigTest, ReadsTheListAndMapAndLeavesTheModuleObjectAlone) {
    DailyRewardConfig config(Object(R"({"rewards": [{"category_id": "c", "product_id": "p", "quantity": 2}]})"));
    ASSERT_EQ(config.Rewards.size(), 1u);
    EXPECT_EQ(config.Rewards[0]->Quantity, 2);
    EXPECT_TRUE(config.RestorePrice.empty());

    // Null leaves the config as it was, while the empty object below clears the list.
    config.Init(nullptr);
    EXPECT_EQ(config.Rewards.size(), 1u);

    const auto module = Object("{}");
    config.Init(module);
    EXPECT_TRUE(config.Rewards.empty());
    // Looking up the two missing keys must not add them to the caller's object.
    EXPECT_EQ(module->Count(), 0);
    // Both keys are written even when there is nothing in them.
    EXPECT_EQ(config.ToJSON()->ToString(), R"({"rewards":[],"restore_price":{}})");
}

TEST(OrganizationTest, ReadsItsApplicationsAndGivesAnEmptyListWithoutThem) {
    const auto json = Object(R"({"name": "Dovix", "slug": "dovix"})");
    Organization organization;
    organization.Init(json);
    // Unlike the daily reward config, Init changes its argument here: the source object had no
    // applications and holds an array afterwards.
    EXPECT_TRUE(json->Get("applications")->IsArray());
    EXPECT_TRUE(organization.Applications.empty());
    EXPECT_EQ(organization.GetPageIndex("any"), "dovix");

    organization.Init(Object(R"({"slug": "dovix", "applications": [{"slug": "gems"}, {"slug": "rings"}]})"));
    ASSERT_EQ(organization.Applications.size(), 2u);
    EXPECT_EQ(organization.Applications[1]->Slug, "rings");
    // The name from the first Init is gone, because the second object has none. An empty name is
    // then left out of the written keys instead of appearing as null.
    EXPECT_EQ(organization.Name, std::nullopt);
    EXPECT_EQ(Keys(organization.ToJSON()), (std::vector<std::string>{"slug", "applications"}));
}

} // namespace
