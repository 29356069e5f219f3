/*
 * Checks how administrator requests that are kept in the preferences get replayed later. Entries
 * come in through AddRequest or are planted as stored JSON, and a flush then sends them one at a
 * time, oldest first, dropping each once its answer counts as done. The transport either answers
 * at once or holds a reply until the test releases it, which exposes the states in between. Tests
 * compare the list in memory with the stored text, as both have to agree.
 */
#include "backend/request/RequestsPool.h"

#include "backend/loader/DataLoader.h"
#include "engine/prefs/Preferences.h"
#include "tests/backend/request/RequestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using BackendTests::ENVIRONMENT;
using BackendTests::ErrorCode;
using BackendTests::ErrorMessage;
using Vorbex::Services::DevTools::DataLoader;
using Vorbex::Services::DevTools::Request::APIRequest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class RequestsPoolTest : public BackendTests::RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        // A replay needs an open member session to send anything, so each test starts with one;
        // the test for the missing session clears it again.
        members->Open(ENVIRONMENT::PRODUCTION, "m1", "member-token");
    }

    // A pool left by an earlier run: the entry as the preferences store holds it.
    static void StorePool(const std::string& elements) {
        // The argument is pasted in unescaped, so it must be the complete JSON array, brackets
        // included.
        Engine::Preferences::SetString("POOLED_REQUESTS",
                                       R"({"data":)" + elements + R"(,"lifetime":-1,"date":1600000000000})");
    }
    // Routes come back in pool order, so comparing with ElementsAre checks the order as well as
    // the content.
    static std::vector<std::string> PooledRoutes() {
        std::vector<std::string> routes;
        for (const auto& request : DataLoader::REQUESTS_POOL()->PooledRequests()) routes.push_back(request->Route);
        return routes;
    }
    static std::string StoredPool() { return Stored("POOLED_REQUESTS"); }

    // The parameters are the same for each entry, so tests tell entries apart by route.
    static std::shared_ptr<APIRequest> Pooled(const std::string& route) {
        return std::make_shared<APIRequest>(route, Object(R"({"k": "v"})"), false);
    }
};

TEST_F(RequestsPoolTest, AReplayDropsPlayerRequestsAndSendsAdministratorRequestsOldestFirst) {
    StorePool(R"([{"route": "/custom_user_data/send", "parameters": {"k": 1}, "useAppSlug": true},
                  {"route": "/admin/shop/update", "parameters": {"k": 2}, "useAppSlug": false},
                  {"route": "/master/reindex", "parameters": {"k": 3}, "useAppSlug": false}])");
    // One hold per request expected to go out. Without them the whole replay would finish inside
    // the flush call and the steps between could not be seen.
    transport.Hold();
    transport.Hold();

    auto replay = DataLoader::FlushRequestsPool();

    ASSERT_EQ(transport.Sent().size(), 1u);
    EXPECT_EQ(transport.Sent()[0].url, "https://prod.test/api/admin/shop/update");
    EXPECT_EQ(transport.Sent()[0].Field("k"), "2");
    // The player request is gone at once, but the request in flight stays in the pool until its
    // answer arrives, so an interrupted replay does not lose it.
    EXPECT_THAT(PooledRoutes(), ElementsAre("/admin/shop/update", "/master/reindex"));
    EXPECT_THAT(StoredPool(), Not(HasSubstr("custom_user_data")));

    // Releasing the first answer is what sends the second request.
    transport.Release(R"({"status": 1})");
    ASSERT_EQ(transport.Sent().size(), 2u);
    EXPECT_EQ(transport.Sent()[1].url, "https://prod.test/api/master/reindex");
    EXPECT_TRUE(replay.IsPending());

    transport.Release(R"({"status": 1})");
    ASSERT_TRUE(replay.IsResolved()) << ErrorMessage(replay);
    EXPECT_TRUE(replay.Value());
    EXPECT_TRUE(PooledRoutes().empty());
    // The emptied pool is written back as an empty array; the stored entry itself remains.
    EXPECT_THAT(StoredPool(), HasSubstr(R"("data":[])"));
}

TEST_F(RequestsPoolTest, SomeRefusalsCountAsDoneAndAnyOtherFailureStopsTheReplay) {
    for (const int code : {702, 100, 302, 601, 607}) {
        SCOPED_TRACE(code);
        // Reopened each round because a 601 logs the member out. The 607 round would otherwise be
        // refused locally and leave its queued reply unused for the next request.
        members->Open(ENVIRONMENT::PRODUCTION, "m1", "member-token");
        DataLoader::REQUESTS_POOL()->AddRequest(Pooled("/admin/shop/update"));
        transport.Reply(R"({"status": 0, "errors": [{"code": )" + std::to_string(code) + R"(, "message": "x"}]})");
        auto replay = DataLoader::FlushRequestsPool();
        ASSERT_TRUE(replay.IsResolved()) << ErrorMessage(replay);
        EXPECT_TRUE(PooledRoutes().empty());
    }

    DataLoader::REQUESTS_POOL()->AddRequest(Pooled("/admin/shop/update"));
    DataLoader::REQUESTS_POOL()->AddRequest(Pooled("/admin/shop/other"));
    transport.Reply(R"({"status": 0, "errors": [{"code": 500, "message": "Access denied"}]})");
    // The loop above has already sent requests, so the check below counts from here: one more
    // means the second entry was not tried.
    const auto sentBefore = transport.Sent().size();
    auto stopped = DataLoader::FlushRequestsPool();
    ASSERT_TRUE(stopped.IsRejected());
    EXPECT_EQ(ErrorCode(stopped), 500);
    EXPECT_EQ(transport.Sent().size(), sentBefore + 1);
    // The entry that failed stays, still in front, ready for a later replay.
    EXPECT_THAT(PooledRoutes(), ElementsAre("/admin/shop/update", "/admin/shop/other"));

    transport.Fail("Request timeout");
    auto network = DataLoader::FlushRequestsPool();
    ASSERT_TRUE(network.IsRejected());
    // A failure without any backend code stops the replay in the same way and keeps both entries.
    EXPECT_EQ(ErrorMessage(network), "Request timeout");
    EXPECT_EQ(PooledRoutes().size(), 2u);
}

// The request is refused locally with 607, one of the codes that count as done, so the pool
// empties although nothing was sent.
TEST_F(RequestsPoolTest, WithoutAMemberSessionPooledRequestsAreAnsweredLocallyAndLeave) {
    members->sessions.clear();
    DataLoader::REQUESTS_POOL()->AddRequest(Pooled("/admin/shop/update"));
    auto replay = DataLoader::FlushRequestsPool();
    ASSERT_TRUE(replay.IsResolved()) << ErrorMessage(replay);
    EXPECT_TRUE(transport.Sent().empty());
    EXPECT_TRUE(PooledRoutes().empty());
}

TEST_F(RequestsPoolTest, OverlappingReplaysRunOneAfterAnother) {
    DataLoader::REQUESTS_POOL()->AddRequest(Pooled("/admin/shop/update"));
    // One hold is enough, since only one request may go out even though two replays are started.
    transport.Hold();

    auto first = DataLoader::FlushRequestsPool();
    auto second = DataLoader::FlushRequestsPool(true);
    EXPECT_EQ(transport.Sent().size(), 1u);
    EXPECT_TRUE(second.IsPending());

    // A single release settles both: the first replay removes the entry, and the second then finds
    // nothing left to send.
    transport.Release(R"({"status": 1})");
    ASSERT_TRUE(first.IsResolved());
    ASSERT_TRUE(second.IsResolved());
    EXPECT_EQ(transport.Sent().size(), 1u); // the request was sent once
}

TEST_F(RequestsPoolTest, EntriesStoredWithTheSendersFieldsAreStrippedAndRewritten) {
    StorePool(R"([{"route": "/admin/shop/update", "useAppSlug": false, "parameters": {"name": "ring",
                   "device": "editor", "deviceId": "ADMIN_x", "id": "old-member", "token": "old-token"}},
                  {"route": "/shop/product/buy", "useAppSlug": true, "parameters": {"product_id": "p",
                   "signature": "c2ln", "timestamp": 1600000000000, "deviceId": "d", "app_version": "1.0.0",
                   "language": "en", "device": "android", "id": "p1", "token": "player-token"}}])");

    // Reading the pool has to come before looking at the stored text, because loading is what
    // strips the entries and writes them back.
    EXPECT_EQ(PooledRoutes().size(), 2u);
    const std::string stored = StoredPool();
    // These are substring checks: "device" also covers "deviceId", and the old member's id is
    // looked for by its value, as "id" alone would match "product_id".
    for (const char* gone : {"token", "signature", "old-member", "device", "app_version", "language"})
        EXPECT_THAT(stored, Not(HasSubstr(gone))) << gone;
    EXPECT_THAT(stored, HasSubstr(R"("name":"ring")"));
    EXPECT_THAT(stored, HasSubstr(R"("product_id":"p")"));

    // One reply suffices for two entries, because the player request is dropped without being
    // sent.
    transport.Reply(R"({"status": 1})");
    auto replay = DataLoader::FlushRequestsPool();
    ASSERT_TRUE(replay.IsResolved()) << ErrorMessage(replay);
    // Id and token are taken from the session open at replay time, not from what was stored with
    // the entry.
    EXPECT_EQ(transport.Sent().at(0).Field("token"), "member-token");
    EXPECT_EQ(transport.Sent().at(0).Field("id"), "m1");
}

} // namespace
