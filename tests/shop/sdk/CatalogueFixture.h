#pragma once

#include "backend/cache/DataCache.h"
#include "backend/packaged/StreamingAssets.h"
#include "engine/prefs/Preferences.h"
#include "foundation/json/JSON.h"
#include "shop/catalogue/ShopCatalogue.h"
#include "shop/catalogue/ShopProductPack.h"
#include "shop/loader/ShopLoader.h"
#include "shop/sdk/ShopSDK.h"
#include "tests/shop/support/ShopFixture.h"
#include "tests/support/ForwardingStore.h"
#include "tests/support/FrameFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ShopTests {

// Counts the writes of each key.
class CountingStore : public Engine::Testing::ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    std::map<std::string, int> writes;

protected:
    void OnWrite(std::string_view key) override { ++writes[std::string(key)]; }
};

// The shop on the real data loader: the player's loads meet its cache, the packaged folder of this test and its
// refusal; the administrator's go to the scripted transport with a member session open. Every load is recorded.
class CatalogueFixture : public ShopFixture {
protected:
    using ShopSDK = Vorbex::Services::MetaGame::Shop::ShopSDK;
    using ShopCatalogue = Vorbex::Services::MetaGame::Shop::ShopCatalogue;
    using ShopCategory = Vorbex::Services::MetaGame::Shop::ShopCategory;
    using ShopProduct = Vorbex::Services::MetaGame::Shop::ShopProduct;
    using ShopLoader = Vorbex::Services::MetaGame::Shop::ShopLoader;
    using ShopLoaderCall = Vorbex::Services::MetaGame::Shop::ShopLoaderCall;
    using DataCache = Vorbex::Services::DevTools::Cache::DataCache;
    using StreamingAssets = Vorbex::Tools::Plexa::StreamingAssets;

    struct Load {
        ShopLoaderCall call;
        std::string parameters; // the JSON text at the time of the call ("" for none)
    };

    void SetUp() override {
        ShopFixture::SetUp();
        loader.reset();
        ShopLoader::SetRecorderForTests([this](const ShopLoaderCall& call) {
            loads.push_back({call, call.parameters ? call.parameters->ToString() : std::string()});
        });
        members->Open(BackendTests::ENVIRONMENT::PRODUCTION, "m1", "member-token");
        StreamingAssets::SetFolderForTests(folder_.Path().string());
        store = std::make_shared<CountingStore>(Engine::Preferences::Store());
        Engine::Preferences::Use(store);
    }
    void TearDown() override {
        ShopLoader::ResetForTests();
        ShopFixture::TearDown();
    }

    static std::string Key(bool isAdmin) {
        return DataCache::GetCacheKey(isAdmin ? ShopCatalogue::ADMIN_CACHE_KEY : ShopCatalogue::CACHE_KEY);
    }
    // An entry as an earlier run left it (a valid one, or one that expired an hour ago).
    void Cache(bool isAdmin, const std::string& catalogue, bool valid = true) {
        const std::int64_t lifetime = valid ? -1 : 1;
        const std::int64_t date = valid ? kNow : kNow - 3600000;
        Engine::Preferences::SetString(Key(isAdmin), R"({"data":[)" + catalogue + R"(],"lifetime":)" +
                                                         std::to_string(lifetime) + R"(,"date":)" +
                                                         std::to_string(date) + "}");
        store->writes.clear();
    }
    // A category that lost its completeness in this run (the catalogue stays complete).
    static void MarkIncomplete(bool isAdmin, const std::string& categoryId) {
        auto category = ShopSDK::GetLocalCategory(categoryId, isAdmin);
        ASSERT_TRUE(category.IsResolved() && category.Value());
        category.Value()->SetToIncomplete();
    }
    void Package(const std::string& content) { std::ofstream(folder_ / "shop_catalogue.json") << content; }
    bool Packaged() const { return std::filesystem::exists(folder_ / "shop_catalogue.json"); }
    const std::filesystem::path& PackagedFolder() const { return folder_.Path(); }

    // The reply envelope holding `data`.
    static std::string Reply(const std::string& data) { return R"({"status": 1, "data": )" + data + "}"; }

    int Saves(bool isAdmin) { return store->writes[Key(isAdmin)]; }
    std::vector<std::string> Routes() const {
        std::vector<std::string> routes;
        for (const auto& load : loads) routes.push_back(load.call.route);
        return routes;
    }
    // The stored catalogue entry parsed back (its first model).
    static std::shared_ptr<Vorbex::Libs::JSON::JSONObject> StoredCatalogue(bool isAdmin) {
        const auto entry = Vorbex::Libs::JSON::JSON::Parse(Stored(Key(isAdmin)));
        return entry->AsObject()->Get("data")->AsArray()->Get(0)->AsObject();
    }

    template <class T>
    static void Run(const Engine::Promise<T>& promise) {
        ASSERT_TRUE(TestSupport::SettleByFrames(promise, 0.25)) << "never settled";
    }

    std::vector<Load> loads;
    std::shared_ptr<CountingStore> store;

private:
    TestSupport::TempFolder folder_;
};

// A complete catalogue: "gems" of two products, "rings" of one.
inline constexpr const char* kCatalogue = R"({
  "gems": {"category_id": "gems", "name": "Gems", "products": [
    {"product_id": "ruby", "category_id": "gems", "name": "Ruby", "level": 1, "tags": ["red"], "quantity": 2},
    {"product_id": "opal", "category_id": "gems", "name": "Opal", "tags": ["white", "red"]}]},
  "rings": {"category_id": "rings", "name": "Rings", "products": [{"product_id": "band", "category_id": "rings"}]}
})";

// "rings" incomplete (its "products" holds no array), and so the catalogue.
inline constexpr const char* kIncompleteCatalogue = R"({
  "gems": {"category_id": "gems", "name": "Gems", "products": []},
  "rings": {"category_id": "rings", "name": "Rings", "products": 1, "is_complete": false}
})";

inline constexpr const char* kCompleteCatalogue = R"({
  "gems": {"category_id": "gems", "name": "Gems", "products": [
    {"product_id": "ruby", "category_id": "gems", "name": "Ruby", "level": 1, "tags": ["red"]}]}
})";

} // namespace ShopTests
