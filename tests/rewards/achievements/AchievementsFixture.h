#pragma once

#include "engine/prefs/Preferences.h"
#include "rewards/achievements/Achievement.h"
#include "rewards/achievements/AchievementsCatalogue.h"
#include "tests/shop/catalogue/CatalogueSupport.h"
#include "tests/shop/sdk/CatalogueFixture.h"

#include <fstream>
#include <memory>
#include <string>

namespace RewardsTests {

using ShopTests::Object;
using ShopTests::Text;

// The shop on its real loader (on `Base`, a fixture of the shop's catalogue) with the player's catalogue cached
// (the prizes' products) and a fresh achievements catalogue. The player's loads are refused as on a device offline.
template <class Base>
class AchievementsFixtureOn : public Base {
protected:
    using Achievement = Vorbex::Services::MetaGame::Achievements::Model::Achievement;
    using AchievementThreshold = Vorbex::Services::MetaGame::Achievements::Model::AchievementThreshold;
    using AchievementsCatalogue = Vorbex::Services::MetaGame::Achievements::Model::AchievementsCatalogue;
    using DataCache = typename Base::DataCache;

    void SetUp() override {
        Base::SetUp();
        AchievementsCatalogue::ResetForTests();
        this->Cache(false, kPrizeCatalogue);
    }
    void TearDown() override {
        AchievementsCatalogue::ResetForTests();
        Base::TearDown();
    }

    // A data-cache entry as an earlier run left it: valid, or expired an hour ago.
    static void CacheEntry(const std::string& key, const std::string& data, bool valid = true) {
        const std::int64_t lifetime = valid ? -1 : 1;
        const std::int64_t date = valid ? Base::kNow : Base::kNow - 3600000;
        Engine::Preferences::SetString(DataCache::GetCacheKey(key), R"({"data":[)" + data + R"(],"lifetime":)" +
                                                                       std::to_string(lifetime) + R"(,"date":)" +
                                                                       std::to_string(date) + "}");
        DataCache::ClearLists();
    }
    // The first element of a stored entry ("" when there is none).
    static std::string StoredData(const std::string& key) {
        const std::string text = Base::Stored(DataCache::GetCacheKey(key));
        if (text.empty()) return "";
        return Vorbex::Libs::JSON::JSON::Parse(text)->AsObject()->Get("data")->AsArray()->Get(0)->ToString();
    }
    void PackageAchievements(const std::string& catalogue) {
        std::ofstream(this->PackagedFolder() / "achievements.json") << "[" << catalogue << "]";
    }

    static std::shared_ptr<Achievement> Read(const std::string& json) { return Achievement::Create(Object(json)); }

    // "gems" owns each product at most once: ruby is owned already (a refused prize), opal and jade are not.
    static constexpr const char* kPrizeCatalogue = R"({
      "gems": {"category_id": "gems", "multiOwnership": false, "products": [
        {"product_id": "ruby", "category_id": "gems", "quantity": 1, "achievement_ids": ["miner", "seller"]},
        {"product_id": "opal", "category_id": "gems"},
        {"product_id": "jade", "category_id": "gems"}]}
    })";
};

using AchievementsFixture = AchievementsFixtureOn<ShopTests::CatalogueFixture>;

// Thresholds 10, 20 and 50 granting opal, jade and opal.
inline constexpr const char* kMiner = R"({"id": "miner", "name": "Miner", "user_value": 0, "thresholds": [
  {"value": 10, "prize": {"category_id": "gems", "product_id": "opal", "quantity": 1}},
  {"value": 20, "prize": {"category_id": "gems", "product_id": "jade", "quantity": 1}},
  {"value": 50, "prize": {"category_id": "gems", "product_id": "opal", "quantity": 1}}]})";

} // namespace RewardsTests
