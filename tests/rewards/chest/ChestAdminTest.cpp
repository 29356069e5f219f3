/*
 * Checks the administrator's chest calls by the requests they make and the moment their promises
 * settle. Reads are answered from a cached catalogue, kept apart from the player's. Writes go
 * through the recorded loads to a scripted transport, whose answers must be set up before the call
 * starts. Creating and removing are followed by a second request that reloads the catalogue, and
 * they resolve only once it is answered; updating makes one request. Nothing moves on by itself:
 * the tests step the frames.
 */
#include "engine/scene/FrameLoop.h"
#include "rewards/chest/ChestAdmin.h"
#include "rewards/chest/ChestControllerOnline.h"
#include "tests/rewards/chest/ChestFixture.h"
#include "tests/shop/sdk/CatalogueFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using TestSupport::ErrorMessage;
using Vorbex::Services::DevTools::Request::FormFile;
using Vorbex::Services::MetaGame::Chest::ChestAdmin;
using Vorbex::Services::MetaGame::Chest::ChestControllerOnline;

// Serves both as the object passed in and as the exact parameters expected in the load, so its key
// order and lack of spaces matter.
constexpr const char* kHourObject = R"({"product_id":"hour","category_id":"chests","activationTime":3600000})";
constexpr const char* kHourAnswer = R"({"product_id": "hour", "category_id": "chests", "name": "Hour chest",
  "activationTime": 3600000})";

// A missing id becomes "?" and a null chest "null", so a wrong list shows up as a readable
// mismatch.
std::vector<std::string> Ids(const std::vector<ChestAdmin::ChestPtr>& chests) {
    std::vector<std::string> ids;
    for (const auto& chest : chests) ids.push_back(chest ? chest->ProductId.value_or("?") : "null");
    return ids;
}

// The administrator's calls go to the scripted transport with a member session open; the player's are refused.
class ChestAdminTest : public RewardsTests::ChestFixtureOn<ShopTests::CatalogueFixture> {
protected:
    // The administrator catalogue's reload, as the backend answers it: the chests now there.
    static std::string ReloadedCatalogue(const std::string& chests) {
        // Takes the chests as comma-separated JSON objects; an empty string gives a category with
        // no chests, as after a removal.
        return Reply(R"({"products": {"chests": {"category_id": "chests", "products": [)" + chests + "]}}})");
    }
    // Steps frames until the transport has been given `count` requests (or a bound is reached).
    void FramesUntilSent(std::size_t count) {
        // The count covers every request since the test began, not just those of the current call.
        // The bound of 200 steps of 0.25 ends the wait if a request is not made, leaving the
        // caller's checks to fail.
        for (int frame = 0; frame < 200 && transport.Sent().size() < count; ++frame) Engine::FrameLoop::Step(0.25);
    }
};

TEST_F(ChestAdminTest, ChestsAreReadFromTheAudiencesOwnCatalogue) {
    Cache(false, R"({"chests": {"category_id": "chests", "products": [{"product_id": "small", "category_id": "chests"}]}})");
    Cache(true, R"({"chests": {"category_id": "chests", "products": [)" + std::string(kHourAnswer) + "]}}");
    auto player = ChestControllerOnline::GetChests();
    auto admin = ChestAdmin::GetChests();
    ASSERT_TRUE(player.IsResolved()) << ErrorMessage(player);
    ASSERT_TRUE(admin.IsResolved()) << ErrorMessage(admin);
    EXPECT_THAT(Ids(player.Value()), ElementsAre("small"));
    EXPECT_THAT(Ids(admin.Value()), ElementsAre("hour"));
    auto hour = ChestAdmin::GetChest("hour");
    ASSERT_TRUE(hour.IsResolved()) << ErrorMessage(hour);
    // The pointers are compared, not the contents: looking up one chest gives the same object as
    // the list does.
    EXPECT_EQ(hour.Value(), admin.Value()[0]);
    auto small = ChestControllerOnline::GetChest("small");
    ASSERT_TRUE(small.IsResolved()) << ErrorMessage(small);
    EXPECT_EQ(small.Value(), player.Value()[0]);
    // Both catalogues came from the cache, so none of the four reads needed a request.
    EXPECT_TRUE(transport.Sent().empty());
}

TEST_F(ChestAdminTest, EachWriteSendsItsRouteAndFieldsAndCreateAndRemoveWaitForTheCatalogueReload) {
    // One write and what it should cause. `start` makes the call only when its turn comes, after
    // the transport is ready, and returns a function that can be asked for the outcome again and
    // again.
    struct Case {
        const char* name;
        // Starts the call; the returned function tells whether it has resolved, and with the chest "hour".
        std::function<std::function<std::string()>()> start;
        const char* route;
        const char* dataKey;
        std::string parameters;
        std::string answer;
        bool reloads;
        bool withFile;
    };
    const auto file = std::make_shared<FormFile>(std::vector<std::uint8_t>{1, 2, 3}, "hour.png");
    // Turns a promise into a text to compare: "pending", the error's message, or id and activation
    // time, such as "hour 3600000". It keeps its own copy of the promise, so it can be polled
    // after the call returned.
    const auto chestResult = [](Engine::Promise<ChestAdmin::ChestPtr> promise) {
        return [promise] {
            if (!promise.IsResolved()) return promise.IsPending() ? std::string("pending") : ErrorMessage(promise);
            return promise.Value() ? promise.Value()->ProductId.value_or("?") + " " +
                                         std::to_string(promise.Value()->ActivationTime)
                                   : std::string("null");
        };
    };
    const Case cases[] = {
        {"UpdateChest", [&] { return chestResult(ChestAdmin::UpdateChest(Object(kHourObject), file)); },
         "/admin/chest/update", "product", kHourObject, Reply(std::string(R"({"product": )") + kHourAnswer + "}"),
         false, true},
        {"CreateChest", [&] { return chestResult(ChestAdmin::CreateChest(Object(kHourObject), file)); },
         "/admin/chest/create", "chest", kHourObject, Reply(std::string(R"({"chest": )") + kHourAnswer + "}"), true,
         true},
        {"CreateChest without a file", [&] { return chestResult(ChestAdmin::CreateChest(Object(kHourObject), nullptr)); },
         "/admin/chest/create", "chest", kHourObject, Reply(std::string(R"({"chest": )") + kHourAnswer + "}"), true,
         false},
        {"RemoveChest",
         [&] {
             // Removal yields no chest to describe, so it has its own poller, ending in "removed".
             const auto removed = ChestAdmin::RemoveChest(Chest(kHourAnswer));
             return std::function<std::string()>([removed] {
                 if (removed.IsPending()) return std::string("pending");
                 return removed.IsResolved() ? std::string("removed") : ErrorMessage(removed);
             });
         },
         "/admin/chest/remove", "chests", R"({"product_id":"hour"})", Reply(R"({"chests": []})"), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the loads makes loads[0] this case's write. The transport's list is not
        // cleared, so `before` marks where this case's requests begin.
        loads.clear();
        const std::size_t before = transport.Sent().size();
        // The write's answer is queued first and the hold second, so the write is answered at once
        // while the reload stays open until Release.
        transport.Reply(c.answer);
        if (c.reloads) transport.Hold();
        const auto outcome = c.start();
        FramesUntilSent(before + (c.reloads ? 2 : 1));
        const std::string done = std::string(c.name) == "RemoveChest" ? "removed" : "hour 3600000";
        if (c.reloads) {
            ASSERT_EQ(transport.Sent().size(), before + 2);
            EXPECT_EQ(transport.Sent().back().url, "https://prod.test/api/admin/shop/product/get/all");
            // With the write answered and the reload still held, only a call that waits for the
            // catalogue can be pending here.
            EXPECT_EQ(outcome(), "pending") << "resolved before the catalogue was reloaded";
            transport.Release(ReloadedCatalogue(std::string(c.name) == "RemoveChest" ? "" : kHourAnswer));
            for (int frame = 0; frame < 20 && outcome() == "pending"; ++frame) Engine::FrameLoop::Step(0.25);
        } else {
            for (int frame = 0; frame < 20 && outcome() == "pending"; ++frame) Engine::FrameLoop::Step(0.25);
            // Checked after the outcome has settled, when a reload would have been sent.
            EXPECT_EQ(transport.Sent().size(), before + 1) << "no reload";
        }
        EXPECT_EQ(outcome(), done);

        // Indexed by `before`, as the last request may be the reload and not the write.
        const auto& sent = transport.Sent()[before];
        EXPECT_EQ(sent.url, std::string("https://prod.test/api") + c.route);
        // The very file object passed in is expected, or null where none was given.
        EXPECT_EQ(sent.file, c.withFile ? file : nullptr);
        ASSERT_FALSE(loads.empty());
        const auto& load = loads[0];
        EXPECT_EQ(load.call.route, c.route);
        // For a removal this is the product id alone, although the chest passed in has more
        // fields.
        EXPECT_EQ(load.parameters, c.parameters);
        EXPECT_EQ(load.call.dataKey, c.dataKey);
        EXPECT_FALSE(load.call.cacheKey.has_value());
        EXPECT_TRUE(load.call.useAppSlug);
        EXPECT_FALSE(load.call.pathInStreamingAssets.has_value());
        EXPECT_TRUE(load.call.adminUse);
        EXPECT_FALSE(load.call.poolRequest);
        EXPECT_FALSE(load.call.forceReset);
        EXPECT_TRUE(load.call.needSDKInitialized);
        EXPECT_EQ(load.call.nbCacheTime, 3);
        EXPECT_EQ(load.call.timeUnit, Vorbex::Services::DevTools::Cache::TIME_UNIT::Hours);
    }
}

TEST_F(ChestAdminTest, AFailedCreationReloadsNothing) {
    transport.Fail("Chest already exists");
    auto created = ChestAdmin::CreateChest(Object(kHourObject), nullptr);
    Run(created);
    ASSERT_TRUE(created.IsRejected());
    EXPECT_THAT(ErrorMessage(created), ::testing::HasSubstr("Chest already exists"));
    // Twenty more frames give a reload the chance to start; the one request counted is the
    // creation itself.
    for (int frame = 0; frame < 20; ++frame) Engine::FrameLoop::Step(0.25);
    EXPECT_EQ(transport.Sent().size(), 1u);
}

TEST_F(ChestAdminTest, WithoutAMemberSessionEveryWriteIsRefusedAndNothingIsSent) {
    // Must come before the calls, which are then refused without reaching the transport.
    members->sessions.clear();
    // Generic because a removal's promise has another type than the other two. A failed ASSERT
    // inside it leaves only the lambda, so the remaining promises are still checked.
    const auto expectRefused = [](const auto& promise) {
        ASSERT_TRUE(promise.IsRejected());
        EXPECT_EQ(BackendTests::ErrorCode(promise), 607);
        EXPECT_EQ(ErrorMessage(promise), "You are not logged in.");
    };
    auto remove = ChestAdmin::RemoveChest(Chest(kHourAnswer));
    auto update = ChestAdmin::UpdateChest(Object(kHourObject), nullptr);
    auto create = ChestAdmin::CreateChest(Object(kHourObject), nullptr);
    Run(remove);
    Run(update);
    Run(create);
    expectRefused(remove);
    expectRefused(update);
    expectRefused(create);
    for (int frame = 0; frame < 20; ++frame) Engine::FrameLoop::Step(0.25);
    EXPECT_TRUE(transport.Sent().empty());
}

} // namespace
