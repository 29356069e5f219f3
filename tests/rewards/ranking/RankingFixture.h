#pragma once

#include "backend/cache/DataCache.h"
#include "backend/media/Media.h"
#include "backend/packaged/StreamingAssets.h"
#include "engine/prefs/Preferences.h"
#include "foundation/json/JSON.h"
#include "rewards/ranking/RankResponse.h"
#include "rewards/ranking/Ranks.h"
#include "tests/backend/account/AccountFixture.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <string>

namespace RewardsTests {

// The account fixture (pinned clock, in-memory store, signing secrets) with the real data loader, whose player
// reads are refused as on a device offline, and a packaged folder of the test's own for pictures.
class RankingFixture : public BackendTests::AccountFixture {
protected:
    using DataCache = Vorbex::Services::DevTools::Cache::DataCache;
    using Ranks = Vorbex::Services::MetaGame::Ranking::Ranks;
    using RANKS_TYPE = Vorbex::Services::MetaGame::Ranking::RANKS_TYPE;
    using RankResponse = Vorbex::Services::MetaGame::Ranking::RankResponse;
    using UserRank = Vorbex::Services::MetaGame::Ranking::UserRank;

    void SetUp() override {
        AccountFixture::SetUp();
        Vorbex::Services::DevTools::Media::ResetForTests();
        Vorbex::Tools::Plexa::StreamingAssets::SetFolderForTests(packaged_.Path().string());
    }
    void TearDown() override {
        Vorbex::Services::DevTools::Media::ResetForTests();
        AccountFixture::TearDown();
    }

    // A board entry as an earlier run left it: valid, or expired an hour ago.
    static void CacheBoard(const std::string& key, const std::string& data, bool valid = true) {
        const std::int64_t lifetime = valid ? 3 * 3600000 : 1;
        const std::int64_t date = valid ? kNow : kNow - 3600000;
        Engine::Preferences::SetString(DataCache::GetCacheKey(key), R"({"data":[)" + data + R"(],"lifetime":)" +
                                                                       std::to_string(lifetime) + R"(,"date":)" +
                                                                       std::to_string(date) + "}");
        DataCache::ClearLists();
    }
    static std::shared_ptr<Vorbex::Libs::JSON::JSONObject> Object(const std::string& json) {
        return Vorbex::Libs::JSON::JSON::Parse(json)->AsObject();
    }

    const TestSupport::TempFolder& Packaged() const { return packaged_; }

private:
    TestSupport::TempFolder packaged_;
};

} // namespace RewardsTests
