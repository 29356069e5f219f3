/*
 * Drives ShopSDK through its catalogue, category, product, start-up and reset calls and checks
 * what each one loads, sends, saves and returns. The tests fill the cache, the packaged file or
 * the queue of transport replies first, then make the call, because the call takes what is already
 * there. Results are read at three levels: loads holds what the loader was asked, transport.Sent()
 * what went out as a request, and Saves with StoredCatalogue what was written back. Administrator
 * requests reach the transport, while player requests are refused before it, so player tests live
 * on cached or packaged data. Where a promise is checked without Run, it has to settle during the
 * call itself.
 */
#include "tests/shop/sdk/CatalogueFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ShopTests::CatalogueFixture;
using ShopTests::kCatalogue;
using ShopTests::kCompleteCatalogue;
using ShopTests::kIncompleteCatalogue;
using TestSupport::ErrorMessage;
using LEVELS = Vorbex::Services::MetaGame::Shop::ShopProduct::LEVELS;

class ShopSDKTest : public CatalogueFixture {};

// --- the whole catalogue ---------------------------------------------------------------------------------------

TEST_F(ShopSDKTest, TheCatalogueLoadCarriesTheAudiencesRouteKeysAndFlags) {
    for (const bool isAdmin : {false, true}) {
        SCOPED_TRACE(isAdmin);
        // Emptied on each pass so that index 0 below is the load of this audience and not the one
        // before it.
        loads.clear();
        // A complete catalogue keeps this to a single load; an incomplete one would trigger a
        // second, forced load and break the count.
        Cache(isAdmin, kCompleteCatalogue);
        Run(ShopSDK::GetCatalogue(isAdmin, false, false));
        ASSERT_EQ(loads.size(), 1u);
        const auto& call = loads[0].call;
        EXPECT_EQ(call.route, isAdmin ? "/admin/shop/product/get/all" : "/shop/product/get/all/ownership");
        EXPECT_EQ(call.dataKey, "products");
        EXPECT_EQ(call.cacheKey, isAdmin ? "SHOP_ADMIN_CATALOGUE" : "SHOP_CATALOGUE");
        EXPECT_EQ(call.pathInStreamingAssets, "shop_catalogue.json");
        EXPECT_EQ(loads[0].parameters, "");
        EXPECT_EQ(call.adminUse, isAdmin);
        EXPECT_TRUE(call.useAppSlug);
        EXPECT_FALSE(call.poolRequest);
        EXPECT_TRUE(call.needSDKInitialized);
        EXPECT_EQ(call.file, nullptr);
        // The number and the unit are separate fields; together they ask for a cache time of three
        // hours.
        EXPECT_EQ(call.nbCacheTime, 3);
        EXPECT_EQ(call.timeUnit, Vorbex::Services::DevTools::Cache::TIME_UNIT::Hours);
        EXPECT_FALSE(call.environment.has_value());
    }
}

TEST_F(ShopSDKTest, AnIncompleteCatalogueIsLoadedExactlyOnceMoreForcedAndAllowingIncomplete) {
    struct Case {
        bool isAdmin;
        bool allowIncomplete;
        std::vector<bool> forced; // per catalogue load
        // Requests that reached the transport, which can be fewer than the loads because a load
        // may be answered from the cache.
        std::size_t sent;
    };
    // Row three traced: the administrator does not accept an incomplete catalogue, so the first
    // load (not forced) is followed by a forced one, and both go out, giving {false, true} and 2
    // sent. Row four accepts the first answer, giving {false} and 1. The player rows follow the
    // same pattern of loads but send 0.
    const Case cases[] = {
        {false, false, {false, true}, 0},
        {false, true, {false}, 0},
        {true, false, {false, true}, 2},
        {true, true, {false}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "admin " << c.isAdmin << " allowIncomplete " << c.allowIncomplete);
        // Both entries go, because the previous row leaves its catalogue in the cache and that
        // could answer this row's first load without a request.
        DataCache::RemoveOne(std::string(ShopCatalogue::CACHE_KEY));
        DataCache::RemoveOne(std::string(ShopCatalogue::ADMIN_CACHE_KEY));
        loads.clear();
        // The sent list grows across the rows, so each row is judged by the difference from this
        // count.
        const std::size_t sentBefore = transport.Sent().size();
        if (c.isAdmin) {
            // One reply for each load that may happen. The row that sends once leaves the second
            // reply queued, and as it is the last row no later one picks it up.
            transport.Reply(Reply(std::string(R"({"products": )") + kIncompleteCatalogue + "}"));
            transport.Reply(Reply(std::string(R"({"products": )") + kIncompleteCatalogue + "}"));
        } else {
            // The player's route gives no answer here, so the cached entry has to serve the forced
            // load as well as the first one.
            Cache(false, kIncompleteCatalogue);
        }
        auto catalogue = ShopSDK::GetCatalogue(c.isAdmin, false, c.allowIncomplete);
        Run(catalogue);
        ASSERT_TRUE(catalogue.IsResolved()) << ErrorMessage(catalogue);
        // What the further load gives is used, still incomplete.
        EXPECT_FALSE(catalogue.Value()->IsComplete);
        // Collected in call order, so the comparison covers both how many loads there were and
        // which of them was forced.
        std::vector<bool> forced;
        for (const auto& load : loads) forced.push_back(load.call.forceReset);
        EXPECT_EQ(forced, c.forced);
        EXPECT_EQ(transport.Sent().size() - sentBefore, c.sent);
        // Every later read works on the very instance the cache holds.
        auto again = ShopSDK::GetCatalogue(c.isAdmin, false, true);
        // There is no Run before this check: once a catalogue is held, a read that allows an
        // incomplete one must settle at once. Callers share that instance, so a change made
        // through one is seen by the others.
        ASSERT_TRUE(again.IsResolved());
        EXPECT_EQ(again.Value(), catalogue.Value());
    }
}

TEST_F(ShopSDKTest, APlayersSyncWithAValidEntrySendsNothingAndAnAdministratorsAsks) {
    Cache(false, kCompleteCatalogue);
    Cache(true, kCompleteCatalogue);
    // The sync forces its load, yet a valid player entry still answers it during the call, which
    // is why nothing is run or queued for it.
    auto player = ShopSDK::SyncCatalogue(false);
    ASSERT_TRUE(player.IsResolved()) << ErrorMessage(player);
    EXPECT_TRUE(player.Value()->Catalogue.Contains("gems"));
    EXPECT_TRUE(transport.Sent().empty());
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(loads[0].call.forceReset);

    // The answer names hats and leaves gems out, so finding gems afterwards proves that the sync
    // merges and does not replace.
    transport.Reply(Reply(R"({"products": {"hats": {"category_id": "hats", "products": []}}})"));
    auto admin = ShopSDK::SyncCatalogue(true);
    Run(admin);
    ASSERT_TRUE(admin.IsResolved()) << ErrorMessage(admin);
    // Nothing had been sent up to this point, so the single request belongs to the administrator.
    ASSERT_EQ(transport.Sent().size(), 1u);
    EXPECT_EQ(transport.Sent()[0].url, "https://prod.test/api/admin/shop/product/get/all");
    // The answer merged into what was cached.
    EXPECT_TRUE(admin.Value()->Catalogue.Contains("gems"));
    EXPECT_TRUE(admin.Value()->Catalogue.Contains("hats"));
}

TEST_F(ShopSDKTest, SkippedEmptyCategoriesFetchTheListOnceThenTheCatalogueIsComplete) {
    // The empty array under chests holds no category object, so chests is skipped and flagged. The
    // object under gems counts as a category even though its product list is empty. The replies
    // are used in order: the catalogue first, then the category list that supplies chests.
    transport.Reply(Reply(R"({"products": {"chests": [], "gems": {"category_id": "gems", "products": []}}})"));
    transport.Reply(Reply(R"({"categories": [{"category_id": "chests", "name": "Chests"}]})"));
    auto catalogue = ShopSDK::GetCatalogue(true, false, false);
    Run(catalogue);
    ASSERT_TRUE(catalogue.IsResolved()) << ErrorMessage(catalogue);
    EXPECT_TRUE(catalogue.Value()->IsComplete);
    EXPECT_FALSE(catalogue.Value()->SkippedEmptyCategories);
    EXPECT_TRUE(catalogue.Value()->Catalogue.Contains("chests"));
    ASSERT_EQ(transport.Sent().size(), 2u);
    EXPECT_EQ(transport.Sent()[1].url, "https://prod.test/api/admin/shop/category/get/all");
    // The list is the last load made, after the catalogue that showed it was needed.
    const auto& list = loads.back();
    EXPECT_EQ(list.call.kind, ShopLoaderCall::Kind::List);
    EXPECT_EQ(list.call.dataKey, "categories");
    // The list has neither a cache entry nor a packaged file of its own; what it brings lives on
    // in the catalogue.
    EXPECT_FALSE(list.call.cacheKey.has_value());
    EXPECT_FALSE(list.call.pathInStreamingAssets.has_value());

    // The flag is cleared by now, so this read needs neither the catalogue nor the list from the
    // server and the total stays at 2.
    Run(ShopSDK::GetCatalogue(true, false, false));
    EXPECT_EQ(transport.Sent().size(), 2u);
}

// The player's category list is refused here: the catalogue is still usable, flagged as before, and asked again.
TEST_F(ShopSDKTest, ACatalogueResolvesWhenTheCategoryListIsRefusedAndAsksAgainNextTime) {
    Cache(false, R"({"chests": [], "gems": {"category_id": "gems", "products": []}})");
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        auto catalogue = ShopSDK::GetCatalogue(false, false, false);
        Run(catalogue);
        ASSERT_TRUE(catalogue.IsResolved()) << ErrorMessage(catalogue);
        EXPECT_TRUE(catalogue.Value()->SkippedEmptyCategories);
        EXPECT_TRUE(catalogue.Value()->Catalogue.Contains("gems"));
        // The recorded loads are not cleared between passes, so this is a running total: 1 after
        // the first call and 2 after the second. A total stuck at 1 would mean the refusal had
        // been taken as a final answer.
        int listLoads = 0;
        for (const auto& load : loads) listLoads += load.call.route == "/shop/category/get/all" ? 1 : 0;
        EXPECT_EQ(listLoads, call);
    }
    EXPECT_TRUE(transport.Sent().empty());
}

TEST_F(ShopSDKTest, ALoadThatYieldsNoCatalogueFails) {
    auto player = ShopSDK::GetCatalogue(false, false, false); // nothing cached or packaged; the route is refused
    Run(player);
    // The loader's own message has to come through unchanged, so a caller can tell a refused route
    // from other failures.
    EXPECT_EQ(ErrorMessage(player), "OFFLINE SELECTED");
    // So does everything built on it.
    auto category = ShopSDK::GetLocalCategory("gems", false);
    Run(category);
    EXPECT_TRUE(category.IsRejected());
}

// --- categories ----------------------------------------------------------------------------------------------

TEST_F(ShopSDKTest, GetLocalCategoryInsertsOnlyWhatItIsGivenAndSavesOnce) {
    Cache(false, kCompleteCatalogue);
    struct Case {
        const char* name;
        std::string categoryId;
        const char* fallback;
        // Whether pearl is passed along as the product asking for its category.
        bool requesting;
        bool found;
        int saves;
    };
    // The rows share one cached catalogue and depend on their order. Row four puts pearl into gems
    // and saves once; row five offers the same pearl again, finds it there and saves nothing. The
    // hats added by row two are looked up again after the loop.
    const Case cases[] = {
        {"unknown, no fallback", "hats", nullptr, false, false, 0},
        {"unknown, fallback", "hats", R"({"category_id": "hats", "name": "Hats"})", false, true, 1},
        {"known, nothing new", "gems", nullptr, false, true, 0},
        {"known, a product it lacks", "gems", nullptr, true, true, 1},
        {"known, that product again", "gems", nullptr, true, true, 0},
    };
    // One instance serves both requesting rows, so the pointer check at the end shows that the
    // category keeps the product it was given and not a copy.
    auto pearl = std::make_shared<ShopProduct>();
    pearl->CategoryId = "gems";
    pearl->ProductId = "pearl";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = Saves(false);
        auto category = ShopSDK::GetLocalCategory(c.categoryId, false, c.fallback ? Object(c.fallback) : nullptr,
                                                  c.requesting ? pearl : nullptr);
        ASSERT_TRUE(category.IsResolved()) << ErrorMessage(category);
        // An unknown category is not an error: the promise resolves with a null pointer, which
        // callers must test for.
        EXPECT_EQ(category.Value() != nullptr, c.found);
        EXPECT_EQ(Saves(false) - before, c.saves);
        if (c.found) {
            auto catalogue = ShopSDK::GetCatalogue(false, false, true);
            // The category returned must be the catalogue's own object, otherwise changes made to
            // it would never reach the catalogue.
            EXPECT_EQ(*catalogue.Value()->Catalogue.Find(c.categoryId), category.Value());
        }
    }
    // Looks at the stored JSON, since an insertion held only in memory would pass the checks
    // above.
    EXPECT_TRUE(StoredCatalogue(false)->Has("hats"));
    auto gems = ShopSDK::GetLocalCategory("gems", false);
    EXPECT_EQ(*gems.Value()->Products.Find("pearl"), pearl);
    EXPECT_TRUE(loads.size() > 0 && transport.Sent().empty());
}

TEST_F(ShopSDKTest, ACompleteCategoryIsLocalAndAnIncompleteOneIsAlwaysAsked) {
    Cache(true, kCatalogue);
    // Only rings is marked, so gems in the same catalogue can show the local path while rings
    // shows the asking one.
    MarkIncomplete(true, "rings");
    auto gems = ShopSDK::GetCategory("gems", true);
    ASSERT_TRUE(gems.IsResolved()) << ErrorMessage(gems);
    EXPECT_EQ(gems.Value()->Name, "Gems");
    EXPECT_TRUE(transport.Sent().empty());

    // Taken before the requests so that the pointer comparison below can prove the answers were
    // merged into this object.
    auto local = ShopSDK::GetLocalCategory("rings", true);
    // The first answer already brings the new name and the band product, yet the second pass must
    // send again: receiving an answer does not by itself make the category count as complete.
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        transport.Reply(Reply(R"({"category": {"category_id": "rings", "name": "New rings", "products": [
            {"product_id": "band", "category_id": "rings"}]}})"));
        auto rings = ShopSDK::GetCategory("rings", true);
        Run(rings);
        ASSERT_TRUE(rings.IsResolved()) << ErrorMessage(rings);
        EXPECT_EQ(transport.Sent().size(), static_cast<std::size_t>(call));
        EXPECT_EQ(transport.Sent().back().url, "https://prod.test/api/admin/shop/category/get/one");
        EXPECT_EQ(transport.Sent().back().Field("category_id"), "rings");
        // The catalogue's own category took the answer.
        EXPECT_EQ(rings.Value(), local.Value());
        EXPECT_EQ(rings.Value()->Name, "New rings");
        EXPECT_TRUE(rings.Value()->Products.Contains("band"));
    }
    EXPECT_EQ(StoredCatalogue(true)->Get("rings")->AsObject()->Get("name")->Value(), "New rings");
}

TEST_F(ShopSDKTest, CategoryQueriesOfACategoryNobodyHasGiveNull) {
    Cache(true, kCompleteCatalogue);
    // One empty answer for each of the four queries below, so none of them learns anything about
    // hats.
    transport.Reply(Reply("{}"));
    transport.Reply(Reply("{}"));
    transport.Reply(Reply("{}"));
    transport.Reply(Reply("{}"));
    auto tag = ShopSDK::GetCategoryTag("hats", "red", true);
    auto byTag = ShopSDK::GetCategoryByTag("hats", true);
    auto category = ShopSDK::GetCategory("hats", true);
    auto level = ShopSDK::GetCategoryLevel("hats", LEVELS::GOLD, true);
    Run(tag);
    Run(byTag);
    Run(category);
    Run(level);
    ASSERT_TRUE(tag.IsResolved()) << ErrorMessage(tag);
    // The absence of a category shows differently by return type: tags and levels give an empty
    // optional, while a category gives a null pointer. None of these queries rejects.
    EXPECT_FALSE(tag.Value().has_value());
    ASSERT_TRUE(byTag.IsResolved()) << ErrorMessage(byTag);
    EXPECT_FALSE(byTag.Value().has_value());
    ASSERT_TRUE(category.IsResolved());
    EXPECT_EQ(category.Value(), nullptr);
    ASSERT_TRUE(level.IsResolved());
    EXPECT_FALSE(level.Value().has_value());
    // A query that found nothing must not leave an empty hats entry behind in the stored
    // catalogue.
    EXPECT_FALSE(StoredCatalogue(true)->Has("hats"));

    // A known one answers from the catalogue's entry.
    auto red = ShopSDK::GetCategoryTag("gems", "red", true);
    ASSERT_TRUE(red.IsResolved());
    EXPECT_TRUE(red.Value()->Contains("ruby"));
}

TEST_F(ShopSDKTest, ALevelIsAskedUntilItsAnswerHasBeenMergedThenItIsLocal) {
    Cache(true, kCatalogue);
    // This answer has no wrapping key, in line with the level request having no data key. It mixes
    // two levels on purpose to exercise the filter.
    transport.Reply(Reply(R"({"category_id": "rings", "products": [
        {"product_id": "gold-band", "category_id": "rings", "level": 1},
        {"product_id": "silver-band", "category_id": "rings", "level": 0}]})"));
    auto gold = ShopSDK::GetCategoryLevel("rings", LEVELS::GOLD, true);
    Run(gold);
    ASSERT_TRUE(gold.IsResolved()) << ErrorMessage(gold);
    ASSERT_TRUE(gold.Value().has_value());
    // Asking for GOLD keeps gold-band with level 1 and drops silver-band with level 0, so one of
    // the two products remains.
    EXPECT_EQ(gold.Value()->size(), 1u);
    EXPECT_TRUE(gold.Value()->Contains("gold-band"));
    auto again = ShopSDK::GetCategoryLevel("rings", LEVELS::GOLD, true);
    ASSERT_TRUE(again.IsResolved());
    EXPECT_TRUE(again.Value()->Contains("gold-band"));
    EXPECT_EQ(transport.Sent().size(), 1u);
}

// --- each request per audience ----------------------------------------------------------------------------------

TEST_F(ShopSDKTest, EachRequestsRouteParametersAndDataKeyPerAudience) {
    struct Case {
        const char* name;
        std::function<void(bool)> call;
        const char* playerRoute;
        // No value means that the answer itself is the payload and nothing is unwrapped from it.
        std::optional<std::string> playerDataKey;
        const char* adminRoute;
        std::optional<std::string> adminDataKey;
        const char* parameters;
    };
    // The handlers are empty because the recorded request is what counts, not its outcome. The
    // level goes out as a number, so EPIC appears as 2. The product row asks for pearl, which gems
    // lacks; a product found locally, such as ruby, would make no request.
    const Case cases[] = {
        {"category", [](bool admin) { ShopSDK::GetCategory("rings", admin).Done([](auto) {}, [](auto) {}); },
         "/shop/product/get/category", std::nullopt, "/admin/shop/category/get/one", "category",
         R"({"category_id":"rings"})"},
        {"level",
         [](bool admin) { ShopSDK::GetCategoryLevel("rings", LEVELS::EPIC, admin).Done([](auto) {}, [](auto) {}); },
         "/shop/product/get/category/level", std::nullopt, "/admin/shop/product/get/category/level", std::nullopt,
         R"({"category_id":"rings","level":2})"},
        {"product", [](bool admin) { ShopSDK::GetProduct("gems", "pearl", admin).Done([](auto) {}, [](auto) {}); },
         "/shop/product/get/one", "product", "/admin/shop/product/get/one", "product",
         R"({"category_id":"gems","product_id":"pearl"})"},
    };
    for (const auto& c : cases) {
        for (const bool admin : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << " admin " << admin);
            // Earlier passes change the cached catalogue by merging and marking, so each starts
            // from a fresh cache. The order matters: the category can be marked once the catalogue
            // is cached, and the loads are cleared last so that the setup leaves no trace in them.
            DataCache::ResetForTests();
            Cache(admin, kCatalogue);
            MarkIncomplete(admin, "rings");
            loads.clear();
            const std::size_t sentBefore = transport.Sent().size();
            transport.Reply(Reply("{}"));
            c.call(admin);
            // The calls stored in the table return nothing to wait on, so a fixed number of frames
            // is played in place of Run.
            for (int frame = 0; frame < 4; ++frame) Frame();
            // The catalogue is loaded before the request of interest, so this picks the first load
            // on another route. Later loads, such as a category fetched by a merge, are ignored.
            const Load* request = nullptr;
            for (const auto& load : loads)
                if (load.call.route != (admin ? "/admin/shop/product/get/all" : "/shop/product/get/all/ownership"))
                    request = request ? request : &load;
            ASSERT_NE(request, nullptr);
            EXPECT_EQ(request->call.route, admin ? c.adminRoute : c.playerRoute);
            EXPECT_EQ(request->call.dataKey, admin ? c.adminDataKey : c.playerDataKey);
            EXPECT_EQ(request->parameters, c.parameters);
            EXPECT_EQ(request->call.adminUse, admin);
            EXPECT_FALSE(request->call.cacheKey.has_value());
            EXPECT_FALSE(request->call.pathInStreamingAssets.has_value());
            EXPECT_FALSE(request->call.poolRequest);
            EXPECT_TRUE(request->call.needSDKInitialized);
            EXPECT_EQ(request->call.nbCacheTime, 3);
            // The player's routes never leave the device here.
            if (!admin) EXPECT_EQ(transport.Sent().size(), sentBefore);
            else EXPECT_EQ(transport.Sent().at(sentBefore).url, std::string("https://prod.test/api") + c.adminRoute);
            // The player pass never uses its queued reply. A fresh transport drops it, so it
            // cannot answer the next pass, and its handler then has to be installed again.
            transport = {};
            Vorbex::Services::DevTools::Request::RequestHandler::SetTransportForTests(transport.Handler());
        }
    }
}

// --- products ---------------------------------------------------------------------------------------------------

TEST_F(ShopSDKTest, AProductMissingLocallyMarksItsCategoryAndTheMergeFetchesTheWholeCategory) {
    Cache(true, kCatalogue);
    auto gems = ShopSDK::GetLocalCategory("gems", true);
    // Replies in the order they are used: the missing product first, then the whole category. The
    // lookup that fails marks gems incomplete, and merging the product into an incomplete category
    // is what causes the second request.
    transport.Reply(Reply(R"({"product": {"product_id": "pearl", "category_id": "gems", "name": "Pearl"}})"));
    transport.Reply(Reply(R"({"category": {"category_id": "gems", "products": [
        {"product_id": "pearl", "category_id": "gems", "name": "Pearl"},
        {"product_id": "diamond", "category_id": "gems", "name": "Diamond"}]}})"));
    auto pearl = ShopSDK::GetProduct("gems", "pearl", true);
    Run(pearl);
    ASSERT_TRUE(pearl.IsResolved()) << ErrorMessage(pearl);
    ASSERT_EQ(transport.Sent().size(), 2u);
    EXPECT_EQ(transport.Sent()[0].url, "https://prod.test/api/admin/shop/product/get/one");
    EXPECT_EQ(transport.Sent()[1].url, "https://prod.test/api/admin/shop/category/get/one");
    // The product handed back is the one the category holds, so the caller and the catalogue work
    // on the same object.
    EXPECT_EQ(pearl.Value(), *gems.Value()->Products.Find("pearl"));
    EXPECT_EQ(pearl.Value()->Name, "Pearl");
    EXPECT_TRUE(gems.Value()->Products.Contains("diamond"));
    // The category answer does not mention ruby. It stays because a merge adds and updates but
    // does not remove what is absent from the answer.
    EXPECT_TRUE(gems.Value()->Products.Contains("ruby"));
}

TEST_F(ShopSDKTest, AfterARefusedProductRequestTheCategoryStaysIncompleteAndIsAskedAgain) {
    Cache(false, kCatalogue);
    auto pearl = ShopSDK::GetProduct("gems", "pearl", false);
    Run(pearl);
    EXPECT_EQ(ErrorMessage(pearl), "OFFLINE SELECTED");
    auto gems = ShopSDK::GetLocalCategory("gems", false);
    // Gems starts out complete in this catalogue, so the mark comes from the failed product
    // lookup. It must outlast the refusal, or the category would be taken as complete without
    // pearl.
    EXPECT_FALSE(gems.Value()->IsComplete);
    // Cleared so that the routes below belong to the second attempt alone: the catalogue first,
    // then the category still marked as incomplete.
    loads.clear();
    auto again = ShopSDK::GetCategory("gems", false);
    Run(again);
    EXPECT_THAT(Routes(), ElementsAre("/shop/product/get/all/ownership", "/shop/product/get/category"));
}

TEST_F(ShopSDKTest, AProductFoundLocallyStillGoesThroughTheMerge) {
    Cache(false, kCatalogue);
    // A local hit is not a pure read: it sends nothing, but passing through the merge writes the
    // catalogue once.
    auto ruby = ShopSDK::GetProduct("gems", "ruby", false);
    ASSERT_TRUE(ruby.IsResolved()) << ErrorMessage(ruby);
    EXPECT_EQ(ruby.Value()->Quantity, 2);
    EXPECT_EQ(ruby.Value(), *ShopSDK::GetLocalCategory("gems", false).Value()->Products.Find("ruby"));
    // The merge offered it to its category, which saved the catalogue.
    EXPECT_EQ(Saves(false), 1);
    EXPECT_TRUE(transport.Sent().empty());
}

TEST_F(ShopSDKTest, AProductReadWithoutItsCategoryFindsItAndIsRegisteredInIt) {
    Cache(false, kCatalogue);
    auto pearl = std::make_shared<ShopProduct>();
    // Init does the registering: it finds the category by id, links the product to it and adds
    // this same instance to the category's products.
    pearl->Init(Object(R"({"product_id": "pearl", "category_id": "gems", "name": "Pearl"})"));
    auto hat = std::make_shared<ShopProduct>();
    hat->Init(Object(R"({"product_id": "cap", "category_id": "hats", "category": {"category_id": "hats"}})"));

    const auto gems = ShopSDK::GetLocalCategory("gems", false).Value();
    // The link back to the category is weak, so a product does not keep its category alive; it can
    // be locked here because the catalogue holds the category.
    EXPECT_EQ(pearl->Category.lock(), gems);
    EXPECT_EQ(*gems->Products.Find("pearl"), pearl);
    // An unknown category comes from the product's own "category" object.
    const auto hats = ShopSDK::GetLocalCategory("hats", false).Value();
    ASSERT_NE(hats, nullptr);
    EXPECT_EQ(hat->Category.lock(), hats);
    EXPECT_EQ(*hats->Products.Find("cap"), hat);
    EXPECT_TRUE(transport.Sent().empty());
}

TEST_F(ShopSDKTest, AProductOfAnotherTypeIsRejected) {
    Cache(false, kCatalogue);
    // Ruby exists in gems but is not a pack. The mismatch arrives as a rejected promise, not as a
    // null product or an exception thrown from the call.
    auto pack = ShopSDK::GetProduct<Vorbex::Services::MetaGame::Shop::ShopProductPack>("gems", "ruby", false);
    ASSERT_TRUE(pack.IsRejected());
    EXPECT_THROW(std::rethrow_exception(pack.Error()), InvalidCastError);
}

// --- start-up and reset ----------------------------------------------------------------------------------------

TEST_F(ShopSDKTest, InitMergesThePackagedCatalogueKeepingQuantitiesAndActivations) {
    Cache(false, R"({"gems": {"category_id": "gems", "products": [
        {"product_id": "ruby", "category_id": "gems", "name": "Ruby", "quantity": 3, "activated": true}]}})");
    // The packaged file wraps the catalogue in an array, unlike the bare object in the cache. Its
    // ruby differs in name, quantity and activation, to show which side wins for each.
    Package(R"([{"gems": {"category_id": "gems", "products": [
        {"product_id": "ruby", "category_id": "gems", "name": "Ruby v2", "quantity": 0, "activated": false}]},
        "hats": {"category_id": "hats", "products": []}}])");
    auto catalogue = ShopSDK::Init(false);
    Run(catalogue);
    ASSERT_TRUE(catalogue.IsResolved()) << ErrorMessage(catalogue);
    const auto ruby = *(*catalogue.Value()->Catalogue.Find("gems"))->Products.Find("ruby");
    EXPECT_EQ(ruby->Name, "Ruby v2");
    // The cached 3 wins over the packaged 0, and likewise true over false for the activation,
    // while the name comes from the package. Without this rule a start-up would wipe what the
    // player owns.
    EXPECT_EQ(ruby->Quantity, 3);
    EXPECT_TRUE(ruby->Activated);
    EXPECT_TRUE(catalogue.Value()->Catalogue.Contains("hats"));
    // The changed ruby and the added hats are written together in one save.
    EXPECT_EQ(Saves(false), 1);
    EXPECT_TRUE(StoredCatalogue(false)->Has("hats"));
}

TEST_F(ShopSDKTest, InitRejectsWhenThePackagedFileHoldsNoCatalogue) {
    // Covers no file, an empty array, an array whose first element is not an object, and an object
    // where an array is expected. The null entry has to stay first, because later passes leave a
    // packaged file in place.
    for (const char* content : {static_cast<const char*>(nullptr), "[]", "[3]", "{}"}) {
        SCOPED_TRACE(content ? content : "no file");
        Cache(false, kCompleteCatalogue);
        if (content) Package(content);
        auto catalogue = ShopSDK::Init(false);
        Run(catalogue);
        EXPECT_TRUE(catalogue.IsRejected());
        // A failed start-up must not write, even though a usable catalogue was cached beforehand.
        EXPECT_EQ(Saves(false), 0);
    }
}

TEST_F(ShopSDKTest, ResetForgetsBothCataloguesAndThePackagedFileSoTheNextLoadIsNew) {
    Cache(false, kCompleteCatalogue);
    Cache(true, kCompleteCatalogue);
    // Loads the administrator's catalogue before the reset, so that the reset has one already in
    // use to forget.
    Run(ShopSDK::GetCatalogue(true, false, false));
    Package(std::string("[") + kCompleteCatalogue + "]");
    ShopSDK::Reset();
    EXPECT_FALSE(InStore(Key(false)));
    EXPECT_FALSE(InStore(Key(true)));
    EXPECT_FALSE(Packaged());

    transport.Reply(Reply(R"({"products": {"hats": {"category_id": "hats", "products": []}}})"));
    auto admin = ShopSDK::GetCatalogue(true, false, false);
    Run(admin);
    ASSERT_TRUE(admin.IsResolved()) << ErrorMessage(admin);
    EXPECT_EQ(transport.Sent().size(), 1u);
    // The new answer holds hats alone, so gems could come only from data that survived the reset.
    EXPECT_FALSE(admin.Value()->Catalogue.Contains("gems"));
    auto player = ShopSDK::GetCatalogue(false, false, false);
    Run(player);
    // With its cache entry and the packaged file both gone, the player's load has nothing left to
    // fall back on and ends in the refusal.
    EXPECT_EQ(ErrorMessage(player), "OFFLINE SELECTED");
}

} // namespace
