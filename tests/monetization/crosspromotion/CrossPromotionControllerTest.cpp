/*
 * Checks how promotion lists are loaded, cached and drawn from, and how a model's images are
 * fetched. The load tests talk to a local HTTPS server: format and platform select the request,
 * the cache key and the packaged file, and the reply becomes a list of models. The pick tests
 * build models in memory and read the outcome back through promotions(), a static map keyed by
 * wire name that the fixture resets around each test. Promises advance as frames run, so a test
 * settles one before reading it, unless an immediate answer is what it checks.
 */
#include "monetization/crosspromotion/CrossPromotionController.h"

#include "backend/cache/DataCache.h"
#include "backend/media/CachedImage.h"
#include "backend/request/VorbexError.h"
#include "engine/prefs/Preferences.h"
#include "engine/texture/Texture2D.h"
#include "tests/monetization/crosspromotion/CrossPromotionFixture.h"
#include "tests/support/WebPump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using MonetizationTests::CrossPromotionFixture;
using MonetizationTests::CrossPromotionServerFixture;
using TestSupport::Reply;
using Vorbex::Services::DevTools::Request::VorbexError;
using ::testing::ElementsAre;
using ::testing::Pair;

// The leading "gems" is the slug of the application record that the server fixture packages, so
// the two have to change together.
constexpr const char* kRoute = "/gems/public/cross_promotion/get/promotions";
// The key ends in the wire name and the platform. A load that names no platform is stored under
// "android", which is why the first test can look here.
constexpr const char* kSquareKey = "CROSS_PROMOTION_APPS_video_square_404_434_android";

using ModelList = Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionController::ModelList;

std::vector<std::string> Names(const ModelList& list) {
    std::vector<std::string> names;
    for (const auto& model : list) names.push_back(model->Name.value_or("<none>"));
    return names;
}

// The records go in as raw JSON text separated by commas, inside the envelope of a successful
// reply (status 1). The error test writes its own envelope with status 0.
std::string Applications(const std::string& records) {
    return R"({"status": 1, "data": {"applications": [)" + records + "]}}";
}

// --- the load ---------------------------------------------------------------------------------------------------

class CrossPromotionLoadTest : public CrossPromotionServerFixture {
protected:
    // Reads the raw stored text rather than going through a load, because the lifetime is part of
    // the entry and does not show in the resulting models.
    static Vorbex::Libs::JSON::JSONNodePtr StoredEntry(const std::string& key) {
        return Vorbex::Libs::JSON::JSON::Parse(Stored(key));
    }
};

TEST_F(CrossPromotionLoadTest, TheListComesFromThePublicRouteForAndroidAndIsCachedForSevenDays) {
    // The middle record has a name and a slug but no icon address, so its check fails between two
    // complete records. That shows one bad record neither ends the list nor shifts its neighbours.
    server.Serve(kRoute, Reply::Json(Applications(Record("Gem", 1) + R"(, {"name": "No icon", "slug": "n"}, )" +
                                                        Record("Bead", 2))));

    auto load = CrossPromotionController::GetCrossPromos(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434);
    ASSERT_TRUE(Settle(load));

    ASSERT_TRUE(load.IsResolved()) << ErrorText(load.Error());
    // The record that fails its check is still in the list, with what was read before the failure.
    EXPECT_THAT(Names(load.Value()), ElementsAre("Gem", "No icon", "Bead"));
    // The slug was read before the check failed, while the links were not reached and stay null.
    // Code that walks a list must therefore expect null members in some models.
    EXPECT_EQ(load.Value()[1]->Slug, "n");
    EXPECT_EQ(load.Value()[1]->ClickTrackingLinks, nullptr);
    EXPECT_EQ(load.Value()[2]->AdsFormatEnum, CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434);
    EXPECT_EQ(load.Value()[2]->Weight, 2);
    ASSERT_EQ(server.RequestCount(), 1u);
    const auto request = server.Request(0);
    EXPECT_EQ(request.method, "POST");
    // Compares just the first two fields, in order. Fields that follow them do not affect this
    // check, but fewer than two would make the iterator range invalid.
    EXPECT_THAT(std::vector(request.fields.begin(), request.fields.begin() + 2),
                ElementsAre(Pair("format", "video_square_404_434"), Pair("platform", "android")));
    // A public route never waits for an account.
    EXPECT_FALSE(request.Field("token").has_value());

    const auto entry = StoredEntry(kSquareKey);
    ASSERT_TRUE(entry);
    // The lifetime is stored in milliseconds: 7 * 24 * 3600 * 1000 = 604,800,000.
    EXPECT_EQ(entry->Get("lifetime")->AsLong(), 7LL * 24 * 3600 * 1000);
    // All three records are stored, the incomplete one included, so a list read back from the
    // cache has the same length and order as the one from the backend.
    EXPECT_EQ(entry->Get("data")->Count(), 3);

    // Within the lifetime, the cache answers and nothing is sent.
    auto again = CrossPromotionController::GetCrossPromos(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434, std::nullopt,
                                                          true);
    ASSERT_TRUE(Settle(again));
    EXPECT_THAT(Names(again.Value()), ElementsAre("Gem", "No icon", "Bead"));
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(CrossPromotionLoadTest, ForceResetAsAdministratorAsksTheBackendDespiteAValidEntry) {
    server.Serve(kRoute, Reply::Json(Applications(Record("Old", 1))));
    auto first = CrossPromotionController::GetCrossPromos(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434);
    ASSERT_TRUE(Settle(first));
    ASSERT_EQ(server.RequestCount(), 1u);

    // The member has to be opened before the forced load, and after the first one, so that the
    // entry being bypassed was written by an ordinary request.
    OpenMember(ENVIRONMENT::PRODUCTION);
    // Replaces the reply of the same route. The name "New" can then come only from a second
    // request, while "Old" would mean that the cache had answered.
    server.Serve(kRoute, Reply::Json(Applications(Record("New", 1))));
    auto forced = CrossPromotionController::GetCrossPromos(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434, "android",
                                                           true, true);
    ASSERT_TRUE(Settle(forced));

    ASSERT_TRUE(forced.IsResolved()) << ErrorText(forced.Error());
    EXPECT_THAT(Names(forced.Value()), ElementsAre("New"));
    ASSERT_EQ(server.RequestCount(), 2u);
    EXPECT_EQ(server.Request(1).Field("device"), "editor");
}

TEST_F(CrossPromotionLoadTest, ThePackagedFileOfTheFormatAndPlatformAnswersWhileTheBackendFails) {
    // The packaged file is a bare JSON array without the reply envelope, and its name combines the
    // wire name and the platform. A file for another format or platform would not be found by this
    // load.
    Write("cross_promotion_apps_popup_ios.json", "[" + Record("Packaged", 1, "popup") + "]");
    server.Serve(kRoute, Reply::Text("down", 503));

    auto load = CrossPromotionController::GetCrossPromos(CROSSPROMOTION_FORMAT::POPUP, "ios");
    ASSERT_TRUE(Settle(load));

    ASSERT_TRUE(load.IsResolved()) << ErrorText(load.Error());
    EXPECT_THAT(Names(load.Value()), ElementsAre("Packaged"));
    EXPECT_EQ(load.Value()[0]->Creatives.size(), 1u);
    // The backend is still asked, for the next time.
    ASSERT_TRUE(TestSupport::PumpWebUntil([this] {
        Frame();
        return server.RequestCount() == 1;
    }));
    EXPECT_EQ(server.Request(0).Field("platform"), "ios");
    EXPECT_EQ(server.Request(0).Field("format"), "popup");
    // The packaged list is also written to the cache, under the key of the same format and
    // platform, although the backend has no list to offer.
    EXPECT_NE(Stored("CROSS_PROMOTION_APPS_popup_ios").find("Packaged"), std::string::npos);
}

TEST_F(CrossPromotionLoadTest, TheLoadersRejectionReachesBothLoads) {
    // The reply arrives normally and fails through its status of 0. The code and message of its
    // error become those of the exception.
    server.Serve(kRoute, Reply::Json(R"({"status": 0, "errors": [{"code": 500, "message": "Access denied"}]})"));

    auto list = CrossPromotionController::GetCrossPromos(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434);
    auto pick = CrossPromotionController::GetRandomCrossPromo(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434);
    ASSERT_TRUE(Settle(list));
    ASSERT_TRUE(Settle(pick));

    for (const auto& error : {list.Error(), pick.Error()}) {
        // Rethrowing a null exception_ptr is undefined, so this must stop the test first. An
        // exception of another type leaves the try block and fails the test as well.
        ASSERT_TRUE(error);
        try {
            std::rethrow_exception(error);
        } catch (const VorbexError& e) {
            EXPECT_EQ(static_cast<int>(e.Code), 500);
            EXPECT_STREQ(e.what(), "Access denied");
        }
    }
    // A failed load must not leave a pick behind, since readers of this map take an entry as the
    // current application of its format.
    EXPECT_TRUE(CrossPromotionController::promotions().empty());
}

// The refusal is immediate: the promise is already rejected when the call returns, so no Settle is
// needed. The value 7 stands for a number that has no wire name.
TEST_F(CrossPromotionLoadTest, AFormatOutsideTheTableIsRefusedBeforeAnythingIsSent) {
    auto load = CrossPromotionController::GetCrossPromos(static_cast<CROSSPROMOTION_FORMAT>(7));
    ASSERT_TRUE(load.IsRejected());
    try {
        std::rethrow_exception(load.Error());
    } catch (const VorbexError& e) {
        EXPECT_EQ(static_cast<int>(e.Code), -1);
        EXPECT_STREQ(e.what(), "Ads Type is not registered in SDK.");
    }
    // Lets a few frames pass before counting, so that a request sent late would still be noticed.
    Frames(4);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(CrossPromotionLoadTest, ThePickAfterTheLoadIsRecordedUnderTheWireName) {
    // With weights 0 and 5 the total is 5 and all of it belongs to "Only", which makes the outcome
    // certain without fixing a seed.
    server.Serve(kRoute,
                 Reply::Json(Applications(Record("Zero", 0, "banner_728_90") + ", " + Record("Only", 5, "banner_728_90"))));

    auto pick = CrossPromotionController::GetRandomCrossPromo(CROSSPROMOTION_FORMAT::BANNER_728_90);
    ASSERT_TRUE(Settle(pick));

    ASSERT_TRUE(pick.IsResolved()) << ErrorText(pick.Error());
    EXPECT_EQ(pick.Value()->Name, "Only");
    // Compares pointers: the map holds the very object handed to the caller, so both see the same
    // later changes.
    EXPECT_EQ(CrossPromotionController::promotions().at("banner_728_90"), pick.Value());

    // A list the pick cannot work with rejects the pick.
    server.Serve(kRoute, Reply::Json(Applications(Record("Minus", -4, "popup"))));
    auto refused = CrossPromotionController::GetRandomCrossPromo(CROSSPROMOTION_FORMAT::POPUP);
    ASSERT_TRUE(Settle(refused));
    ASSERT_TRUE(refused.IsRejected());
    EXPECT_THROW(std::rethrow_exception(refused.Error()), std::invalid_argument);
    // The one entry left is the banner from before, so the rejected pick added nothing for
    // "popup".
    EXPECT_EQ(CrossPromotionController::promotions().size(), 1u);
}

// --- the shipped promotion files ----------------------------------------------------------------------------------

TEST_F(CrossPromotionFixture, TheShippedPromotionFilesHoldCompleteApplications) {
    // Points the reader at the real assets in the source tree instead of the test's own folder, so
    // an incomplete record added to those files makes this test fail.
    Vorbex::Tools::Plexa::StreamingAssets::SetFolderForTests(std::string(JEWEL_SOURCE_DIR) + "/assets/StreamingAssets");
    for (const auto format : {CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434,
                              CROSSPROMOTION_FORMAT::VIDEO_INTERSTITIAL_320_570}) {
        const std::string file =
            "cross_promotion_apps_" + CrossPromotionController::WireName(format).value() + "_android.json";
        SCOPED_TRACE(file);
        auto array = Vorbex::Tools::Plexa::StreamingAssets::GetArray(file);
        ASSERT_TRUE(Settle(array));
        ASSERT_TRUE(array.IsResolved()) << ErrorText(array.Error());
        ASSERT_TRUE(array.Value());
        // More than one record is required, since a list of one would leave the weighted pick
        // nothing to choose between.
        ASSERT_GT(array.Value()->Count(), 1);
        for (const auto& record : array.Value()->Children()) {
            // Each record gets a fresh model and goes through the same check as backend data. A
            // positive weight is required too, because a weight of 0 beside positive ones is not
            // picked.
            CrossPromotionModel model(format);
            EXPECT_TRUE(model.InitWithCheck(record->AsObject()));
            EXPECT_GT(model.Weight, 0);
            EXPECT_FALSE(model.Creatives.empty());
            ASSERT_TRUE(model.FormatConfig);
            EXPECT_TRUE(model.FormatConfig->IsVideo);
        }
    }
}

// --- the weighted pick ---------------------------------------------------------------------------------------------

class CrossPromotionPickTest : public CrossPromotionFixture {
protected:
    // Names the models app0, app1 and so on. The names must differ, because Counts recognises a
    // pick by its name. Weights are set on the finished model, so the record's own weight of 0 is
    // irrelevant.
    static CrossPromotionController::ModelList Apps(const std::vector<std::int64_t>& weights) {
        CrossPromotionController::ModelList apps;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            auto app = Model(Record("app" + std::to_string(i), 0));
            app->Weight = static_cast<std::int32_t>(weights[i]);
            apps.push_back(app);
        }
        return apps;
    }
    // How often each application is picked in `draws` picks.
    static std::vector<int> Counts(const CrossPromotionController::ModelList& apps, int draws) {
        // Matching goes by name because a pick is a copy, and its pointer equals none of those in
        // the list.
        std::vector<int> counts(apps.size(), 0);
        for (int i = 0; i < draws; ++i) {
            const auto picked = CrossPromotionController::GetRandomCrossPromo(apps);
            for (std::size_t j = 0; j < apps.size(); ++j)
                if (picked->Name == apps[j]->Name) ++counts[j];
        }
        return counts;
    }
};

TEST_F(CrossPromotionPickTest, ApplicationsArePickedInProportionToTheirWeights) {
    // A fixed seed makes the counts repeatable. For weights 1 and 3, app1 is expected in 3/4 of
    // 2000 draws, or 1500; one standard deviation is about 19, so a margin of 100 is wide.
    CrossPromotionController::SetPickSeedForTests(11);
    const auto counts = Counts(Apps({1, 3}), 2000);
    EXPECT_NEAR(counts[1], 1500, 100);
    EXPECT_EQ(counts[0] + counts[1], 2000);

    // Weights near the 32-bit limit add up without overflow.
    const int max = std::numeric_limits<std::int32_t>::max();
    // The total is 2 * 2,147,483,647 = 4,294,967,294, which needs more than 32 bits; wrapped to 32
    // bits it would be -2 and count as negative. The two large weights share the draws evenly and
    // the 0 gets none.
    const auto big = Counts(Apps({max, max, 0}), 1000);
    EXPECT_NEAR(big[0], 500, 100);
    EXPECT_EQ(big[2], 0);
}

TEST_F(CrossPromotionPickTest, WeightsOfZeroGiveTheLastApplication) {
    // A total of 0 leaves no proportion to follow, yet a pick is still made. Fifty equal results
    // show a fixed rule and not a lucky draw.
    const auto counts = Counts(Apps({0, 0}), 50);
    EXPECT_THAT(counts, ElementsAre(0, 50));
}

TEST_F(CrossPromotionPickTest, ThePickIsACopyRecordedUnderTheWireNameAndAnEmptyListRecordsNothing) {
    // With weights 0 and 2 the pick has to be app1, so the copy can be compared with a known
    // source: another pointer, but the same JSON.
    const auto apps = Apps({0, 2});
    const auto picked = CrossPromotionController::GetRandomCrossPromo(apps);
    EXPECT_NE(picked, apps[1]);
    EXPECT_EQ(picked->ToJSON()->ToString(), apps[1]->ToJSON()->ToString());
    EXPECT_EQ(CrossPromotionController::promotions().at("video_square_404_434"), picked);

    // The explicit ModelList{} selects the overload that takes a list. An empty list gives a blank
    // model, not null, so callers have to look at its fields to tell that nothing was picked.
    const auto empty = CrossPromotionController::GetRandomCrossPromo(ModelList{});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->AdsFormat, std::nullopt);
    EXPECT_EQ(empty->Name, std::nullopt);
    ASSERT_EQ(CrossPromotionController::promotions().size(), 1u);
    EXPECT_EQ(CrossPromotionController::promotions().at("video_square_404_434"), picked);
}

TEST_F(CrossPromotionPickTest, ANegativeTotalOrAnApplicationThatCannotBeCopiedIsRefused) {
    // The total is 2 - 3 = -1 and is refused. Below, -1 + 3 = 2 is accepted: the running sum is -1
    // after app0 and 2 after app1, so app1 takes all 40 draws.
    EXPECT_THROW(CrossPromotionController::GetRandomCrossPromo(Apps({2, -3})), std::invalid_argument);
    // A negative weight inside a positive total still walks as the weights say.
    CrossPromotionController::SetPickSeedForTests(3);
    EXPECT_THAT(Counts(Apps({-1, 3}), 40), ElementsAre(0, 40));

    // Building a model from an incomplete record succeeds; it is the copy made by the pick that
    // fails. A list straight from the backend may hold such models.
    const CrossPromotionController::ModelList incomplete = {Model(R"({"name": "no icon"})")};
    EXPECT_THROW(CrossPromotionController::GetRandomCrossPromo(incomplete), std::logic_error);
}

// --- icons and creative sprites --------------------------------------------------------------------------------------

class CrossPromotionSpriteTest : public CrossPromotionFixture {
protected:
    // The packaged local copy of a sprite address under "medias/".
    void WriteSpriteCopy(const std::string& identifier) {
        auto texture = std::make_shared<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGBA32, false);
        const auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 2, 2), Engine::Vector2{0.5f, 0.5f});
        const std::string image64 = Vorbex::Services::DevTools::CachedImage("", sprite).GetBase64();
        Write("medias/" + identifier + ".json", R"([{"suffix":"","image64":")" + image64 + R"("}])");
    }
    void RemoveSpriteCopy(const std::string& identifier) {
        std::filesystem::remove(Root() / "pkg" / ("medias/" + identifier + ".json"));
    }
};

TEST_F(CrossPromotionSpriteTest, TheIconIsLoadedOnceAndKept) {
    const auto model = Model(Record("Gem", 1));
    WriteSpriteCopy("media.test/Gem");

    // Both calls are made before any frame runs, so the second meets a load still in progress and
    // must end with the same sprite.
    auto first = model->GetAppIcon();
    auto shared = model->GetAppIcon();
    ASSERT_TRUE(Settle(first));
    ASSERT_TRUE(Settle(shared));
    ASSERT_TRUE(first.IsResolved()) << ErrorText(first.Error());
    ASSERT_TRUE(first.Value());
    EXPECT_EQ(shared.Value(), first.Value());
    EXPECT_EQ(model->AppIconSprite.Get(), first.Value());

    // Kept: the copy is no longer read.
    RemoveSpriteCopy("media.test/Gem");
    // Already resolved without a frame, and with the file gone, so the answer can come only from
    // the sprite kept in the model.
    auto later = model->GetAppIcon();
    ASSERT_TRUE(later.IsResolved());
    EXPECT_EQ(later.Value(), first.Value());
}

TEST_F(CrossPromotionSpriteTest, ACreativeSpriteThatFailsIsAskedForAgainLater) {
    const auto model = Model(Record("Gem", 1, "video_square_404_434",
                                    R"([{"creative_id": "c1", "url": "https://cdn.test/c1.png"}])"));
    // Find is dereferenced without a test, so the id must match the creative_id in the record
    // above.
    const auto creative = *model->Creatives.Find(std::string("c1"));

    auto missing = creative->GetSprite();
    ASSERT_TRUE(Settle(missing));
    ASSERT_TRUE(missing.IsRejected());
    // With no local copy the image is refused rather than downloaded, and the message names the
    // full address.
    EXPECT_EQ(ErrorText(missing.Error()), "Not allowed to download distant image: https://cdn.test/c1.png");

    // The failure must not be remembered: once the copy exists, the same creative object finds it.
    // Success is remembered, so the last call is resolved at once.
    WriteSpriteCopy("cdn.test/c1");
    auto found = creative->GetSprite();
    ASSERT_TRUE(Settle(found));
    ASSERT_TRUE(found.IsResolved()) << ErrorText(found.Error());
    EXPECT_EQ(creative->_sprite.Get(), found.Value());
    auto again = creative->GetSprite();
    ASSERT_TRUE(again.IsResolved());
    EXPECT_EQ(again.Value(), found.Value());
}

} // namespace
