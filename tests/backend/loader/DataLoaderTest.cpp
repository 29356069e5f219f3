/*
 * Checks which source answers a DataLoader call and what is left in the cache afterwards. A valid
 * cache entry answers first; otherwise an expired entry or a packaged file can answer, and the
 * backend too when the route may be sent. Backend results are merged into cached models by id and
 * stored again. Replies are queued on a fake transport and consumed in sending order, so each test
 * queues them before the load that needs them. Such loads settle within the call, while packaged
 * files need Settle.
 */
#include "backend/loader/DataLoader.h"

#include "backend/hooks/RequestHooks.h"
#include "backend/packaged/StreamingAssets.h"
#include "engine/prefs/Preferences.h"
#include "engine/settings/Clock.h"
#include "tests/backend/request/RequestFixture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using BackendTests::ENVIRONMENT;
using BackendTests::ErrorCode;
using BackendTests::ErrorMessage;
using Vorbex::Libs::JSON::JSONArray;
using Vorbex::Libs::JSON::JSONBasedClass;
using Vorbex::Libs::JSON::JSONObject;
using Vorbex::Services::DevTools::DataLoader;
using Vorbex::Services::DevTools::Cache::DataCache;
using Vorbex::Services::DevTools::Cache::TIME_UNIT;
using Vorbex::Services::DevTools::Request::RequestHooks;
using Vorbex::Tools::Plexa::StreamingAssets;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A model merged by id.
class Product : public JSONBasedClass {
public:
    using JSONBasedClass::Init;
    // A missing id or name becomes an empty string, so a model built from an empty object is still
    // a usable Product with the name "".
    void Init(const std::shared_ptr<JSONObject>& json) override {
        id = ToText(json->Get("id")).value_or("");
        name = ToText(json->Get("name")).value_or("");
        price = ToInt(json->Get("price"));
    }
    std::shared_ptr<JSONObject> ToJSON() const override {
        auto json = std::make_shared<JSONObject>();
        json->Set("id", id);
        json->Set("name", name);
        json->Set("price", price);
        return json;
    }
    // Identity rests on the id alone, so a changed name or price still matches the cached model.
    // Null or another model type is never the same.
    bool IsSame(const std::shared_ptr<JSONBasedClass>& other) const override {
        const auto product = std::dynamic_pointer_cast<Product>(other);
        return product && product->id == id;
    }
    // Copies the values into this instance and keeps the object itself, so code already holding
    // the pointer sees the new name and price. Null or a different type returns false and changes
    // nothing.
    bool Update(const std::shared_ptr<JSONBasedClass>& other) override {
        const auto product = std::dynamic_pointer_cast<Product>(other);
        if (!product) return false;
        name = product->name;
        price = product->price;
        return true;
    }
    std::string id;
    std::string name;
    int price = 0;
};

using Products = std::vector<std::shared_ptr<Product>>;

std::vector<std::string> Names(const Products& products) {
    std::vector<std::string> names;
    // A null model is shown as text instead of being dereferenced, so a failed comparison prints
    // the list and does not crash the test.
    for (const auto& product : products) names.push_back(product ? product->name : "<null>");
    return names;
}

// The three routes differ in whether they are sent under this fixture: the player route is refused
// before sending, the administrator route goes out when the call sets adminUse, and the public
// route goes out without that flag.
constexpr const char* kPlayerRoute = "/shop/product/get/all/ownership";
constexpr const char* kAdminRoute = "/admin/shop/product/get/all";
constexpr const char* kPublicRoute = "/public/cross_promotion/get/promotions";

class DataLoaderTest : public BackendTests::RequestFixture {
protected:
    void SetUp() override {
        // The base set-up runs first because the members used next belong to the fixture. The
        // token opened here is the one administrator requests are later expected to carry.
        RequestFixture::SetUp();
        members->Open(ENVIRONMENT::PRODUCTION, "m1", "member-token");
        // Packaged files are read from this test's own folder, so a file written by one test
        // cannot answer a load in another.
        StreamingAssets::SetFolderForTests(folder_.Path().string());
    }
    void TearDown() override {
        RequestFixture::TearDown();
    }

    void Package(const std::string& name, const std::string& content) {
        // The stream is a temporary that closes at the end of the statement, so the content is on
        // disk before a load reads it.
        std::ofstream(folder_ / name) << content;
    }
    // An entry left by an earlier run, written at kNow.
    static void CacheProducts(const std::string& key, const std::string& array, std::int64_t lifetimeMs = -1) {
        // Builds the stored form by hand: data, lifetime in milliseconds and date. The array is
        // inserted as raw text and must be valid JSON. With a lifetime of 1000, moving the clock
        // by 5000 makes the entry expired.
        Engine::Preferences::SetString(key, R"({"data":)" + array + R"(,"lifetime":)" + std::to_string(lifetimeMs) +
                                                R"(,"date":)" + std::to_string(kNow) + "}");
    }
    static std::string ProductsReply(const std::string& products) {
        return R"({"status": 1, "data": {"products": )" + products + "}}";
    }
    static Vorbex::Libs::JSON::JSONNodePtr StoredEntry(const std::string& key) {
        // Parsing the stored text lets tests compare single values without depending on how the
        // entry is laid out.
        return Vorbex::Libs::JSON::JSON::Parse(Stored(key));
    }

private:
    TestSupport::TempFolder folder_;
};

// --- where the answer comes from --------------------------------------------------------------------------------

TEST_F(DataLoaderTest, AValidEntryAnswersAtOnceAndNothingIsSentEvenOnARefusedRoute) {
    CacheProducts("SHOP", R"([{"id": "a", "name": "Ruby"}])");
    // A map is cached as an object keyed by id, whereas a list is cached as an array, so the two
    // kinds need separate cache keys.
    DataCache::CacheJSONObject("MAP", Object(R"({"a": {"name": "Ruby"}})"));

    // The same array entry serves three kinds of load: the whole list, its first element for
    // GetOne, and the raw array.
    auto list = DataLoader::GetList<Product>(kPlayerRoute, "products", nullptr, "SHOP");
    auto one = DataLoader::GetOne<Product>(kPlayerRoute, "product", nullptr, "SHOP");
    auto array = DataLoader::GetJSONArray(kPlayerRoute, "products", nullptr, "SHOP");
    auto map = DataLoader::GetMap<Product>(kPlayerRoute, "products", nullptr, "MAP");
    // forceReset without adminUse changes nothing.
    auto forced = DataLoader::GetList<Product>(kPlayerRoute, "products", nullptr, "SHOP", true, std::nullopt, false,
                                               false, true);

    // No frame has run since the calls, so being resolved here means the cache answered within the
    // call itself.
    ASSERT_TRUE(list.IsResolved()) << ErrorMessage(list);
    EXPECT_THAT(Names(list.Value()), ElementsAre("Ruby"));
    ASSERT_TRUE(one.IsResolved());
    EXPECT_EQ(one.Value(), list.Value()[0]); // the cache's own instance
    ASSERT_TRUE(array.IsResolved());
    EXPECT_EQ(array.Value()->Count(), 1);
    ASSERT_TRUE(map.IsResolved()) << ErrorMessage(map);
    EXPECT_EQ((*map.Value().Find("a"))->name, "Ruby");
    ASSERT_TRUE(forced.IsResolved());
    EXPECT_TRUE(transport.Sent().empty());
    // A cache hit ends the load before the gate is consulted, which is why the refused route does
    // not matter.
    EXPECT_TRUE(gate->calls.empty());
}

TEST_F(DataLoaderTest, AnExpiredEntryOnARefusedRouteAnswersQuietlyAndStaysAsItWas) {
    CacheProducts("SHOP", R"([{"id": "a", "name": "Old ruby"}])", 1000);
    Engine::Clock::AdvanceForTests(5000);
    // Keeps the exact stored text, so the later comparison catches any rewrite, even one that only
    // renewed the date.
    const std::string before = Stored("SHOP");

    auto list = DataLoader::GetList<Product>(kPlayerRoute, "products", nullptr, "SHOP");
    auto array = DataLoader::GetJSONArray(kPlayerRoute, "products", nullptr, "SHOP");
    // These frames give a late send or cache write the chance to happen before the checks that
    // expect none.
    for (int i = 0; i < 3; ++i) Frame();

    ASSERT_TRUE(list.IsResolved()) << ErrorMessage(list);
    EXPECT_THAT(Names(list.Value()), ElementsAre("Old ruby"));
    ASSERT_TRUE(array.IsResolved());
    EXPECT_EQ(Stored("SHOP"), before);
    EXPECT_TRUE(transport.Sent().empty());
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);
}

TEST_F(DataLoaderTest, APackagedFileAnswersARefusedRouteAndIsCachedWithTheCallersLifetime) {
    Package("shop_catalogue.json", R"([{"id": "a", "name": "Packaged ruby"}, {"id": "b", "name": "Pearl"}])");

    // The route is refused and nothing is cached, so the file is the only source left. The
    // trailing 2 and Minutes are the lifetime for the entry it creates.
    auto list = DataLoader::GetList<Product>(kPlayerRoute, "products", nullptr, "SHOP", true, "shop_catalogue.json",
                                             false, false, false, true, nullptr, 2, TIME_UNIT::Minutes);
    Settle(list);

    ASSERT_TRUE(list.IsResolved()) << ErrorMessage(list);
    EXPECT_THAT(Names(list.Value()), ElementsAre("Packaged ruby", "Pearl"));
    const auto entry = StoredEntry("SHOP");
    // Two minutes are stored as 2 * 60 * 1000 = 120000 milliseconds.
    EXPECT_EQ(entry->Get("lifetime")->AsLong(), 120000);
    EXPECT_EQ(entry->Get("data")->Get(1)->Get("name")->Value(), "Pearl");
    EXPECT_TRUE(transport.Sent().empty());

    // A packaged map is wrapped in an array: the object inside it holds the ids as member names,
    // here c.
    Package("one.json", R"([{"c": {"name": "Opal"}}])");
    auto map = DataLoader::GetMap<Product>(kPlayerRoute, "products", nullptr, "MAP", true, "one.json");
    Settle(map);
    ASSERT_TRUE(map.IsResolved()) << ErrorMessage(map);
    ASSERT_NE(map.Value().Find("c"), nullptr);
    EXPECT_EQ((*map.Value().Find("c"))->name, "Opal");
    EXPECT_THAT(Stored("MAP"), HasSubstr("Opal"));
}

TEST_F(DataLoaderTest, WithNothingToFallBackOnARefusedRouteRejectsBeforeSending) {
    Package("not_an_array.json", R"({"id": "a"})");
    auto list = DataLoader::GetList<Product>(kPlayerRoute, "products", nullptr, "SHOP");
    auto one = DataLoader::GetOne<Product>(kPlayerRoute, "product");
    auto array = DataLoader::GetJSONArray(kPlayerRoute, "products", nullptr, std::nullopt, true, "missing.json");
    // A file that exists but holds an object where an array is needed counts as no fallback, so
    // this load ends like the one without a file.
    auto notArray = DataLoader::GetList<Product>(kPlayerRoute, "products", nullptr, "SHOP", true, "not_an_array.json");
    auto map = DataLoader::GetMap<Product>(kPlayerRoute, "products", nullptr, "MAP");
    // Only the two loads that name a file have to be waited for; the others have no file to read.
    Settle(array);
    Settle(notArray);

    for (const auto* message : {&list, &notArray}) EXPECT_EQ(ErrorMessage(*message), "OFFLINE SELECTED");
    EXPECT_EQ(ErrorMessage(one), "OFFLINE SELECTED");
    EXPECT_EQ(ErrorMessage(array), "OFFLINE SELECTED");
    // GetMap rejects a refused route with its own message, unlike the other three kinds of load.
    EXPECT_EQ(ErrorMessage(map), "SETUP NO INTERNET");
    EXPECT_TRUE(transport.Sent().empty());
    EXPECT_TRUE(gate->calls.empty());
}

TEST_F(DataLoaderTest, PublicRoutesAndAdministratorCallsAreSentAndCached) {
    // The order of these replies must match the order of the loads below: promotions first, then
    // products.
    transport.Reply(R"({"status": 1, "data": {"promotions": [{"id": "x", "name": "Other game"}]}})");
    transport.Reply(ProductsReply(R"([{"id": "a", "name": "Ruby"}])"));

    auto promotions = DataLoader::GetList<Product>(kPublicRoute, "promotions", nullptr, "PROMOS");
    auto admin = DataLoader::GetList<Product>(kAdminRoute, "products", nullptr, "ADMIN_SHOP", false, std::nullopt,
                                              true);

    ASSERT_TRUE(promotions.IsResolved()) << ErrorMessage(promotions);
    EXPECT_THAT(Names(promotions.Value()), ElementsAre("Other game"));
    ASSERT_TRUE(admin.IsResolved()) << ErrorMessage(admin);
    EXPECT_THAT(Names(admin.Value()), ElementsAre("Ruby"));
    ASSERT_EQ(transport.Sent().size(), 2u);
    // The device field depends on the kind of call: the public load reports android and the
    // administrator load reports editor.
    EXPECT_EQ(transport.Sent()[0].Field("device"), "android");
    EXPECT_EQ(transport.Sent()[1].Field("device"), "editor");
    EXPECT_THAT(Stored("PROMOS"), HasSubstr("Other game"));
    // No lifetime was passed, so the default of three hours applies: 3 * 3600000 = 10800000
    // milliseconds.
    EXPECT_EQ(StoredEntry("ADMIN_SHOP")->Get("lifetime")->AsLong(), 3 * 3600000);
}

TEST_F(DataLoaderTest, TheBackendWinsOverTheFileWhenItAnswersFirst) {
    Package("shop_catalogue.json", R"([{"id": "a", "name": "Packaged ruby"}])");
    // A queued reply is delivered during the call, ahead of the packaged file, so the backend's
    // ruby is both returned and stored.
    transport.Reply(ProductsReply(R"([{"id": "a", "name": "Backend ruby"}])"));

    auto list = DataLoader::GetList<Product>(kAdminRoute, "products", nullptr, "SHOP", true, "shop_catalogue.json",
                                             true);
    Settle(list);

    ASSERT_TRUE(list.IsResolved()) << ErrorMessage(list);
    EXPECT_THAT(Names(list.Value()), ElementsAre("Backend ruby"));
    EXPECT_THAT(Stored("SHOP"), HasSubstr("Backend ruby"));
}

TEST_F(DataLoaderTest, ALaterBackendAnswerRefreshesTheEntryAfterTheCallerWasAnswered) {
    CacheProducts("SHOP", R"([{"id": "a", "name": "Old ruby"}])", 1000);
    Engine::Clock::AdvanceForTests(5000);
    // Holding the transport leaves the request open, so the expired entry answers first and the
    // backend's reply arrives only at Release.
    transport.Hold();

    auto list = DataLoader::GetList<Product>(kAdminRoute, "products", nullptr, "SHOP", true, std::nullopt, true);
    ASSERT_TRUE(list.IsResolved());
    // The pointer is kept to show that the refresh changes this very object and does not replace
    // it.
    const auto handedOut = list.Value()[0];
    EXPECT_EQ(handedOut->name, "Old ruby");

    transport.Release(ProductsReply(R"([{"id": "a", "name": "New ruby"}])"));
    EXPECT_EQ(handedOut->name, "New ruby"); // merged into the instance handed out
    EXPECT_THAT(Stored("SHOP"), HasSubstr("New ruby"));
    // No further reply is queued: the refreshed entry is valid again and answers with the same
    // instance.
    auto again = DataLoader::GetList<Product>(kAdminRoute, "products", nullptr, "SHOP", true, std::nullopt, true);
    ASSERT_TRUE(again.IsResolved());
    EXPECT_EQ(again.Value()[0], handedOut);
}

// --- merging ----------------------------------------------------------------------------------------------------

TEST_F(DataLoaderTest, AForcedAdministratorLoadSkipsCacheAndFileAndMergesIntoTheCachedModels) {
    CacheProducts("SHOP", R"([{"id": "a", "name": "Ruby", "price": 1}, {"id": "b", "name": "Pearl", "price": 2}])");
    // This first load creates the two cached models, which the forced load must then update in
    // place.
    auto cached = DataLoader::GetList<Product>(kAdminRoute, "products", nullptr, "SHOP", true, std::nullopt, true);
    ASSERT_TRUE(cached.IsResolved());
    const auto ruby = cached.Value()[0];
    const auto pearl = cached.Value()[1];
    Package("shop_catalogue.json", R"([{"id": "z", "name": "Packaged"}])");
    // The reply reverses the cached order and puts a new product between the two: b and a match by
    // id and are updated, while c is added.
    transport.Reply(ProductsReply(R"([{"id": "b", "name": "Pearl", "price": 20}, {"id": "c", "name": "Opal"},
                                      {"id": "a", "name": "Ruby", "price": 10}])"));

    // With adminUse set, forceReset passes over a valid entry and the packaged file alike. The
    // packaged product z would otherwise be able to show up in the result.
    auto forced = DataLoader::GetList<Product>(kAdminRoute, "products", nullptr, "SHOP", true, "shop_catalogue.json",
                                               true, false, true);
    Settle(forced);

    ASSERT_TRUE(forced.IsResolved()) << ErrorMessage(forced);
    const auto& merged = forced.Value();
    EXPECT_THAT(Names(merged), ElementsAre("Pearl", "Opal", "Ruby")); // the backend's order
    EXPECT_EQ(merged[0], pearl);
    EXPECT_EQ(merged[2], ruby);
    EXPECT_EQ(pearl->price, 20);
    EXPECT_EQ(ruby->price, 10);
    // The stored entry follows the merged list, so the new product sits at index 1 there too.
    const auto entry = StoredEntry("SHOP")->Get("data");
    EXPECT_EQ(entry->Count(), 3);
    EXPECT_EQ(entry->Get(1)->Get("name")->Value(), "Opal");
}

TEST_F(DataLoaderTest, OneObjectComesFromTheDataKeyOrTheWholeData) {
    struct Case {
        std::optional<std::string> dataKey;
        const char* reply;
        const char* name; // nullptr: resolves with null
    };
    // Without a data key the whole data object is the model. A key absent from the reply gives a
    // model with empty fields, but a value of the wrong kind, an array or a number, resolves with
    // null and does not reject.
    const Case cases[] = {
        {"product", R"({"status": 1, "data": {"product": {"id": "a", "name": "Ruby"}}})", "Ruby"},
        {std::nullopt, R"({"status": 1, "data": {"id": "a", "name": "Whole"}})", "Whole"},
        {"product", R"({"status": 1, "data": {}})", ""},
        {"product", R"({"status": 1, "data": {"product": [1, 2]}})", nullptr},
        {"product", R"({"status": 1, "data": {"product": 3}})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        transport.Reply(c.reply);
        // No cache key is passed, so one case's result cannot answer the next case.
        auto one = DataLoader::GetOne<Product>(kAdminRoute, c.dataKey, nullptr, std::nullopt, true, std::nullopt, true);
        ASSERT_TRUE(one.IsResolved()) << ErrorMessage(one);
        if (!c.name) {
            EXPECT_EQ(one.Value(), nullptr);
            continue;
        }
        ASSERT_NE(one.Value(), nullptr);
        EXPECT_EQ(one.Value()->name, c.name);
    }
}

TEST_F(DataLoaderTest, AListWithoutDataKeyFailsOnceTheReplyHasCome) {
    transport.Reply(ProductsReply("[]"));
    // The missing data key is noticed only when the reply is read: the request has already gone
    // out, and nothing is stored.
    auto list = DataLoader::GetList<Product>(kAdminRoute, std::nullopt, nullptr, "SHOP", true, std::nullopt, true);
    ASSERT_TRUE(list.IsRejected());
    EXPECT_EQ(ErrorMessage(list), "dataKey should be defined");
    EXPECT_EQ(transport.Sent().size(), 1u);
    EXPECT_FALSE(InStore("SHOP"));

    transport.Reply(R"({"status": 1, "data": {}})");
    // Here the key is given but the reply lacks it, which counts as an empty list and not as an
    // error.
    auto absent = DataLoader::GetList<Product>(kAdminRoute, "products", nullptr, std::nullopt, true, std::nullopt,
                                               true);
    ASSERT_TRUE(absent.IsResolved()) << ErrorMessage(absent);
    EXPECT_TRUE(absent.Value().empty());
}

TEST_F(DataLoaderTest, ABackendFailureWithNothingElseRejectsWithTheBackendsError) {
    transport.Reply(R"({"status": 0, "errors": [{"code": 504, "message": "No access"}]})");
    auto list = DataLoader::GetList<Product>(kAdminRoute, "products", nullptr, "SHOP", true, std::nullopt, true);
    ASSERT_TRUE(list.IsRejected());
    // The code comes from the errors list in the reply. With no entry and no file to answer
    // instead, that error reaches the caller unchanged.
    EXPECT_EQ(ErrorCode(list), 504);
}

TEST_F(DataLoaderTest, AMapIsKeyedByIdAndReadBackFromTheCache) {
    transport.Reply(
        R"({"status": 1, "data": {"memberships": {"org1": {"name": "Org one"}, "org2": {"name": "Two"}}}})");
    auto map = DataLoader::GetMap<Product>("/admin/member/get/applications", "memberships", nullptr, "ORGS", false,
                                           std::nullopt, true);
    ASSERT_TRUE(map.IsResolved()) << ErrorMessage(map);
    ASSERT_EQ(map.Value().size(), 2u);
    // The keys are the member names under memberships; the models themselves carry no id in this
    // reply.
    EXPECT_EQ(map.Value().At(0).first, "org1");
    EXPECT_EQ(map.Value().At(1).first, "org2");
    EXPECT_EQ((*map.Value().Find("org2"))->name, "Two");
    EXPECT_THAT(Stored("ORGS"), HasSubstr("Org one"));
}

// --- pooling ----------------------------------------------------------------------------------------------------

TEST_F(DataLoaderTest, AnUnresolvableHostPoolsTheCallersFieldsOnlyAndTheLoadStillRejects) {
    // A signed-in player makes the public request carry credentials, so the later search of the
    // stored pool has real values to look for.
    session->id = "player42";
    session->token = "player-token";
    // A reference to the pool's own list, so each size check below sees the current content
    // without fetching it again.
    const auto& pooled = DataLoader::REQUESTS_POOL()->PooledRequests();

    // A timeout rejects the load but is not pooled, although pooling is switched on; the next
    // failure, an unresolved host, is what puts a request in the pool.
    transport.Fail("Request timeout");
    auto timeout = DataLoader::GetOne<Product>("/admin/shop/other", "product", nullptr, std::nullopt, false,
                                               std::nullopt, true, true);
    EXPECT_EQ(ErrorMessage(timeout), "Request timeout");
    EXPECT_TRUE(pooled.empty());

    transport.Fail("Cannot resolve destination host");
    auto player = DataLoader::GetJSONArray("/public/signed/score", "scores", Object(R"({"score": 3})"),
                                           std::nullopt, true, std::nullopt, false, true);
    EXPECT_EQ(ErrorMessage(player), "Cannot resolve destination host");
    ASSERT_EQ(pooled.size(), 1u);
    // The pooled request holds just what the caller passed, {"score":3}, without the fields added
    // for sending.
    EXPECT_EQ(pooled[0]->Parameters->ToString(), R"({"score":3})");
    // The form sent did carry the credentials and a signature; the stored pool holds none of them.
    EXPECT_TRUE(transport.Sent().at(1).Field("signature").has_value());
    EXPECT_EQ(transport.Sent().at(1).Field("token"), "player-token");
    for (const char* secret : {"token", "signature", "timestamp", "deviceId", "player42"})
        EXPECT_THAT(Stored("POOLED_REQUESTS"), Not(HasSubstr(secret))) << secret;

    // The next pooled load's replay drops the player request unsent, then its own request is pooled.
    transport.Fail("Cannot resolve destination host");
    auto parameters = Object(R"({"product_id": "ring"})");
    auto admin = DataLoader::GetOne<Product>("/admin/shop/product/update", "product", parameters, std::nullopt, false,
                                             std::nullopt, true, true);
    EXPECT_EQ(ErrorMessage(admin), "Cannot resolve destination host");
    // Three sends for three loads, so the replay of the player's request added none.
    ASSERT_EQ(transport.Sent().size(), 3u);
    EXPECT_EQ(transport.Sent()[2].Field("token"), "member-token");
    ASSERT_EQ(pooled.size(), 1u);
    EXPECT_EQ(pooled[0]->Route, "/admin/shop/product/update");
    EXPECT_FALSE(pooled[0]->UseAppSlug);
    EXPECT_EQ(pooled[0]->Parameters->ToString(), R"({"product_id":"ring"})");
    // The same search for the administrator's request, this time with the member's token and id
    // and the editor device value.
    for (const char* secret : {"token", "member-token", "m1", "deviceId", "editor"})
        EXPECT_THAT(Stored("POOLED_REQUESTS"), Not(HasSubstr(secret))) << secret;
    // The caller's object still has its single field, so credentials must not be added to the
    // object passed in.
    EXPECT_EQ(parameters->Count(), 1);
}

TEST_F(DataLoaderTest, APooledLoadReplaysThePoolFirstAndAFailedReplayStopsIt) {
    // The request is placed in the pool directly, so no failed load is needed to fill it.
    DataLoader::REQUESTS_POOL()->AddRequest(std::make_shared<Vorbex::Services::DevTools::Request::APIRequest>(
        "/admin/shop/update", Object(R"({"k": 1})"), false));
    // This reply goes to the replayed request. Its failure becomes the result of the new load,
    // whose own request is never sent, so a single send is counted.
    transport.Reply(R"({"status": 0, "errors": [{"code": 500, "message": "Access denied"}]})");

    auto blocked = DataLoader::GetOne<Product>(kAdminRoute, "product", nullptr, std::nullopt, false, std::nullopt,
                                               true, true);
    ASSERT_TRUE(blocked.IsRejected());
    EXPECT_EQ(ErrorCode(blocked), 500);
    ASSERT_EQ(transport.Sent().size(), 1u);
    EXPECT_EQ(transport.Sent()[0].url, "https://prod.test/api/admin/shop/update");

    // The failed request stayed in the pool and is replayed first, so it takes the first reply and
    // the load takes the second. With the earlier attempt that makes 1 + 2 = 3 sends, and the pool
    // ends up empty.
    transport.Reply(R"({"status": 1})");
    transport.Reply(R"({"status": 1, "data": {"product": {"id": "a", "name": "Ruby"}}})");
    auto sent = DataLoader::GetOne<Product>(kAdminRoute, "product", nullptr, std::nullopt, false, std::nullopt, true,
                                            true);
    ASSERT_TRUE(sent.IsResolved()) << ErrorMessage(sent);
    EXPECT_EQ(sent.Value()->name, "Ruby");
    EXPECT_EQ(transport.Sent().size(), 3u);
    EXPECT_TRUE(DataLoader::REQUESTS_POOL()->PooledRequests().empty());
}

// --- the data layer's hooks -------------------------------------------------------------------------------------

TEST_F(DataLoaderTest, TheRegisteredHooksReachTheLoaderAndTheSender) {
    // RequestHooks reaches the loader and the sender through what is registered here, so this
    // comes before both hook calls.
    DataLoader::RegisterHooks();
    // Only the route is set. The remaining defaults make this an ordinary player load, which is
    // refused before anything is sent.
    Vorbex::Services::DevTools::Request::LoaderRequest push;
    push.route = "/custom_user_data/send";
    auto refused = RequestHooks::LoaderGetOne(push);
    ASSERT_TRUE(refused.IsRejected());
    EXPECT_EQ(ErrorMessage(refused), "OFFLINE SELECTED");

    transport.Reply(R"({"status": 1, "data": {"values": {}}})");
    // Post goes to the sender and not through the loader, so this request is sent and becomes the
    // first one the transport records.
    auto pulled = RequestHooks::Post("/custom_user_data/get", Object(R"({"keys": "[]"})"), false);
    ASSERT_TRUE(pulled.IsResolved()) << ErrorMessage(pulled);
    EXPECT_EQ(transport.Sent().at(0).url, "https://prod.test/api/custom_user_data/get");
}

} // namespace
