/*
 * Checks what fills the achievements catalogue: per-achievement cache entries, one entry in the
 * old format, a packaged file or a backend answer. A test seeds these sources first and then
 * loads, because a loaded catalogue stays reachable through Instance() and later calls hand back
 * that same object. Reading the stored data a second time therefore needs ResetForTests() in
 * between. The fixture's record of loader calls shows whether the backend was asked, and
 * StoredData shows what was written back. The last test goes the other way, from a shop product to
 * the thresholds whose prize it is.
 */
#include "rewards/achievements/AchievementsController.h"
#include "rewards/achievements/AchievementsSDK.h"
#include "tests/rewards/achievements/AchievementsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using RewardsTests::AchievementsFixture;
using RewardsTests::kMiner;
using ShopTests::Object;
using TestSupport::ErrorMessage;
using Vorbex::Services::MetaGame::Achievements::AchievementsController;
using Vorbex::Services::MetaGame::Achievements::AchievementsSDK;

class AchievementsCatalogueTest : public AchievementsFixture {
protected:
    // The value 3 lies below the only threshold, 5, so the digger is an achievement still in
    // progress.
    static constexpr const char* kDigger = R"({"id": "digger", "name": "Digger", "user_value": 3,
        "thresholds": [{"value": 5}]})";

    // Runs the promise to its end and returns the catalogue, or null after a rejection. EXPECT
    // does not stop the test, so callers check the pointer with ASSERT_TRUE before they
    // dereference it.
    std::shared_ptr<AchievementsCatalogue> Loaded(bool isAdmin, bool forceReset, bool isInit) {
        auto catalogue = AchievementsCatalogue::Get(isAdmin, forceReset, isInit);
        Run(catalogue);
        EXPECT_TRUE(catalogue.IsResolved()) << ErrorMessage(catalogue);
        return catalogue.IsResolved() ? catalogue.Value() : nullptr;
    }
    // The achievement loads asked of the loader.
    std::vector<ShopLoaderCall> AchievementLoads() const {
        // The calls are copied out, so the result stays usable after a test clears loads. Matching
        // on part of the route takes in the player's and the administrator's routes alike.
        std::vector<ShopLoaderCall> calls;
        for (const auto& load : loads)
            if (load.call.route.find("achievements") != std::string::npos) calls.push_back(load.call);
        return calls;
    }
    // Keeps the order in which the catalogue iterates, so comparing with a vector checks the order
    // of the achievements as well as their presence.
    static std::vector<std::string> Ids(const AchievementsCatalogue& catalogue) {
        std::vector<std::string> ids;
        for (const auto& entry : catalogue.Achievements) ids.push_back(entry.first);
        return ids;
    }
    // Writes the list of keys and one entry per key under the given prefix. `valid` reaches the
    // miner's entry only; the digger's is written the same way in both cases.
    static void CacheAchievements(const std::string& prefix, bool valid = true) {
        CacheEntry("ACHIEVEMENT_KEYS", R"("miner", "digger")");
        CacheEntry(prefix + "_miner", kMiner, valid);
        CacheEntry(prefix + "_digger", kDigger);
    }
};

TEST_F(AchievementsCatalogueTest, CachedEntriesAreTheCatalogue) {
    CacheAchievements("ACHIEVEMENTS");
    const auto catalogue = Loaded(false, false, false);
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(Ids(*catalogue), (std::vector<std::string>{"miner", "digger"}));
    // The value comes from the cached digger entry, which shows that the entry itself was parsed
    // and not just its key listed.
    EXPECT_EQ((*catalogue->Achievements.Find("digger"))->UserValue, 3);
    EXPECT_FALSE(catalogue->IsEmpty);
    EXPECT_FALSE(catalogue->IsOutDated);
    EXPECT_TRUE(AchievementLoads().empty()) << "nothing asked of the backend";
    EXPECT_EQ(AchievementsCatalogue::Instance(), catalogue);
    EXPECT_EQ(Loaded(false, false, false), catalogue) << "the same object the second time";
}

TEST_F(AchievementsCatalogueTest, AnExpiredOrMissingEntryMarksTheCatalogueOutOfDate) {
    // Only the miner's entry is expired. One such entry is enough to mark the whole catalogue and
    // to start a refresh.
    CacheAchievements("ACHIEVEMENTS", false);
    const auto catalogue = Loaded(false, false, false);
    ASSERT_TRUE(catalogue);
    EXPECT_TRUE(catalogue->IsOutDated);
    EXPECT_EQ(Ids(*catalogue), (std::vector<std::string>{"miner", "digger"})) << "expired entries still read";
    // The expired catalogue is returned at once and a single refresh is asked for beside it. The
    // fields below pin down that call, including the absent cache key and packaged path, which
    // this caller leaves out.
    const auto calls = AchievementLoads();
    ASSERT_EQ(calls.size(), 1u);
    const ShopLoaderCall& call = calls[0];
    EXPECT_EQ(call.route, "/achievements/get");
    EXPECT_EQ(call.dataKey, "achievements");
    EXPECT_FALSE(call.cacheKey);
    EXPECT_FALSE(call.pathInStreamingAssets);
    EXPECT_FALSE(call.parameters);
    EXPECT_TRUE(call.useAppSlug);
    EXPECT_FALSE(call.adminUse);
    EXPECT_FALSE(call.poolRequest);
    EXPECT_FALSE(call.forceReset);
    EXPECT_TRUE(call.needSDKInitialized);
    EXPECT_EQ(call.nbCacheTime, 3);
    EXPECT_EQ(call.timeUnit, Vorbex::Services::DevTools::Cache::TIME_UNIT::Hours);
    // Steps a frame before reading the log, so that a line written late by the refused refresh
    // would be seen.
    Engine::FrameLoop::Step(0.25);
    EXPECT_FALSE(log->Contains(Engine::LogType::Error, "OFFLINE")) << "a refused background load is no error";

    // Without the reset the next load would return the object above, and without clearing loads
    // its refresh would still be on record.
    AchievementsCatalogue::ResetForTests();
    loads.clear();
    // "gone" is listed as a key but has no entry of its own. It is left out of the catalogue, the
    // miner is still read, and the gap alone marks the catalogue out of date.
    CacheEntry("ACHIEVEMENT_KEYS", R"("miner", "gone")");
    CacheEntry("ACHIEVEMENTS_miner", kMiner);
    const auto partial = Loaded(false, false, false);
    ASSERT_TRUE(partial);
    EXPECT_TRUE(partial->IsOutDated);
    EXPECT_EQ(Ids(*partial), std::vector<std::string>{"miner"});
}

TEST_F(AchievementsCatalogueTest, TheOldFormatIsConvertedAndRewritten) {
    // In the old format a single entry under the bare prefix holds all achievements as one object,
    // and no ACHIEVEMENT_KEYS entry exists. Conversion must write that list and one entry per
    // achievement.
    CacheEntry("ACHIEVEMENTS", std::string(R"({"miner": )") + kMiner + R"(, "digger": )" + kDigger + "}");
    const auto catalogue = Loaded(false, false, false);
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(Ids(*catalogue), (std::vector<std::string>{"miner", "digger"}));
    EXPECT_FALSE(catalogue->IsOutDated);
    EXPECT_EQ(Stored(DataCache::GetCacheKey("ACHIEVEMENT_KEYS")).find(R"("data":["miner","digger"])") !=
                  std::string::npos,
              true);
    EXPECT_THAT(StoredData("ACHIEVEMENTS_digger"), ::testing::HasSubstr(R"("name":"Digger")"));
    EXPECT_TRUE(AchievementLoads().empty());

    // Both the loaded catalogue and the cache's lists are dropped, so the next load has to rely on
    // what the conversion stored.
    AchievementsCatalogue::ResetForTests();
    Vorbex::Services::DevTools::Cache::DataCache::ClearLists();
    EXPECT_EQ(Ids(*Loaded(false, false, false)), (std::vector<std::string>{"miner", "digger"}))
        << "the new entries are read in the next run";
}

TEST_F(AchievementsCatalogueTest, AnUnreadableOldEntryIsAWarning) {
    // The number 7 is valid JSON but not an object of achievements, so conversion gives up with a
    // warning and the load goes on to the packaged file.
    CacheEntry("ACHIEVEMENTS", "7");
    PackageAchievements(std::string(R"({"miner": )") + kMiner + "}");
    const auto catalogue = Loaded(false, false, false);
    ASSERT_TRUE(catalogue);
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "Could not load old achievement data format"));
    EXPECT_EQ(Ids(*catalogue), std::vector<std::string>{"miner"}) << "the packaged file";
}

TEST_F(AchievementsCatalogueTest, AFirstStartLoadsThePackagedFileAndSavesIt) {
    // No cache entry is written here. The load asks the backend, is refused, falls back to the
    // package and saves each achievement it found there.
    PackageAchievements(std::string(R"({"miner": )") + kMiner + "}");
    const auto catalogue = Loaded(false, false, false);
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(Ids(*catalogue), std::vector<std::string>{"miner"});
    EXPECT_EQ(AchievementLoads().size(), 1u) << "the backend was asked first";
    EXPECT_THAT(StoredData("ACHIEVEMENTS_miner"), ::testing::HasSubstr(R"("id":"miner")"));
    EXPECT_EQ(AchievementsCatalogue::Instance(), catalogue);
}

TEST_F(AchievementsCatalogueTest, NothingAtAllRejectsWithTheBackendsFailure) {
    auto catalogue = AchievementsCatalogue::Get(false, false, false);
    Run(catalogue);
    ASSERT_TRUE(catalogue.IsRejected());
    // Replays the recorded call directly to learn the loader's own error text, so the test needs
    // no copy of that message. at(0) throws if no load was recorded.
    auto direct = ShopLoader::GetOne<AchievementsCatalogue>(AchievementLoads().at(0));
    Run(direct);
    ASSERT_TRUE(direct.IsRejected());
    EXPECT_EQ(ErrorMessage(catalogue), ErrorMessage(direct));
    EXPECT_FALSE(AchievementsCatalogue::Instance());
}

TEST_F(AchievementsCatalogueTest, TheStartUpLoadReadsTheFileOverTheCachedValues) {
    CacheAchievements("ACHIEVEMENTS");
    // Overwrites the miner entry with an older name, one threshold and the player's value 15.
    // After the merge the name and the three thresholds come from the file, while 15 survives.
    CacheEntry("ACHIEVEMENTS_miner", R"({"id": "miner", "name": "Old", "user_value": 15, "thresholds": [{"value": 1}]})");
    PackageAchievements(std::string(R"({"miner": )") + kMiner + "}");
    auto init = AchievementsController::Init();
    Run(init);
    ASSERT_TRUE(init.IsResolved()) << ErrorMessage(init);
    const auto miner = *init.Value()->Achievements.Find("miner");
    EXPECT_EQ(miner->Name, "Miner");
    EXPECT_EQ(miner->UserValue, 15) << "the player's value kept";
    EXPECT_EQ(miner->Thresholds->size(), 3u);
    // A threshold holds only a weak pointer to its achievement. After the merge it must lead to
    // the miner in the catalogue, not to the object parsed from the file, or lock() would give
    // something else.
    EXPECT_EQ(miner->Thresholds->front()->Achievement.lock(), miner);
    // The digger is missing from the file yet stays in the catalogue: the merge updates and adds,
    // but does not remove.
    EXPECT_EQ(Ids(*init.Value()), (std::vector<std::string>{"miner", "digger"}));
    EXPECT_THAT(StoredData("ACHIEVEMENTS_miner"), ::testing::HasSubstr(R"("name":"Miner","user_value":15)"));

    auto sdkInit = AchievementsSDK::Init(false);
    EXPECT_TRUE(sdkInit.IsResolved() && sdkInit.Value() == init.Value()) << "loaded once";
}

TEST_F(AchievementsCatalogueTest, TheAdministratorsBackendAnswerReplacesTheCachedCatalogue) {
    // The administrator's catalogue has its own prefix, so its entries do not mix with the
    // player's. The expired miner is what makes the load ask the backend.
    CacheAchievements("ACHIEVEMENTS_ADMIN", false);
    transport.Reply(Reply(R"({"achievements": {"seller": {"name": "Seller", "thresholds": [{"value": 2}]}}})"));
    const auto cached = Loaded(true, false, false);
    ASSERT_TRUE(cached);
    EXPECT_EQ(Ids(*cached), (std::vector<std::string>{"miner", "digger"}));
    // The cached catalogue comes back first and the answer replaces Instance() later. The loop
    // ends after 200 rounds at most, so a missing answer shows up as a failed assertion and not as
    // a hang.
    for (int i = 0; i < 200 && AchievementsCatalogue::Instance() == cached; ++i) {
        Engine::FrameLoop::Step(0.25);
        Engine::WebTransport::Wait(5);
    }
    ASSERT_EQ(transport.Sent().size(), 1u);
    EXPECT_EQ(transport.Sent()[0].url, "https://prod.test/api/admin/achievements/get");
    const auto answered = AchievementsCatalogue::Instance();
    ASSERT_NE(answered, cached);
    // The answer replaces the catalogue outright: miner and digger are gone, unlike in the
    // start-up merge.
    EXPECT_EQ(Ids(*answered), std::vector<std::string>{"seller"});
    EXPECT_THAT(StoredData("ACHIEVEMENTS_ADMIN_seller"), ::testing::HasSubstr(R"("name":"Seller")"));
    EXPECT_EQ(AchievementsSDK::GetAll(true, false).Value(), answered);
}

TEST_F(AchievementsCatalogueTest, AProductListsTheThresholdsThatNameIt) {
    // The keys are cached as seller, miner, while the product below names miner first. The
    // differing orders show which of them decides the result.
    CacheEntry("ACHIEVEMENT_KEYS", R"("seller", "miner")");
    CacheEntry("ACHIEVEMENTS_seller", R"({"thresholds": [
        {"value": 1, "prize": {"category_id": "gems", "product_id": "ruby", "quantity": 1}},
        {"value": 2, "prize": {"category_id": "rings", "product_id": "ruby", "quantity": 1}},
        {"value": 3}]})");
    CacheEntry("ACHIEVEMENTS_miner", R"({"thresholds": [
        {"value": 40, "prize": {"category_id": "gems", "product_id": "ruby", "quantity": 2}},
        {"value": 10, "prize": {"category_id": "gems", "product_id": "opal", "quantity": 1}},
        {"value": 20, "prize": {"category_id": "gems", "product_id": "ruby", "quantity": 1}}]})");
    ShopProduct ruby;
    ruby.Init(Object(R"({"category_id": "gems", "product_id": "ruby",
                         "achievement_ids": ["miner", "unknown", "seller"]})"));
    auto thresholds = ruby.GetAchievementThresholds(false);
    Run(thresholds);
    ASSERT_TRUE(thresholds.IsResolved()) << ErrorMessage(thresholds);
    std::vector<std::int32_t> values;
    for (const auto& threshold : thresholds.Value()) values.push_back(threshold->ThresholdValue);
    // The order follows the product's ids, and within an achievement the threshold value: miner
    // gives 20 and 40 although 40 is written first, then seller gives 1. The unknown id is
    // skipped, as are the ruby of category "rings", the opal and the threshold without a prize.
    EXPECT_EQ(values, (std::vector<std::int32_t>{20, 40, 1}));
    auto first = ruby.GetAchievementThreshold(false);
    ASSERT_TRUE(first.IsResolved()) << ErrorMessage(first);
    // The single lookup takes the head of that list, 20, and not the lowest value, 1.
    EXPECT_EQ(first.Value()->ThresholdValue, 20);

    ShopProduct jade;
    // Jade names the miner, but no miner threshold has jade as its prize, so the id alone does not
    // make a link.
    jade.Init(Object(R"({"category_id": "gems", "product_id": "jade", "achievement_ids": ["miner"]})"));
    auto none = jade.GetAchievementThreshold(false);
    ASSERT_TRUE(none.IsRejected());
    EXPECT_EQ(ErrorMessage(none), "This shop product is not linked to any achievement");
}

} // namespace
