/*
 * Checks the friend search and the import of social network friends against a scripted transport
 * and a scripted Graph SDK. A test queues the backend's reply, starts the operation, lets frames
 * run until the promise settles, and then inspects both the result and the requests recorded as
 * sent. The import has two stages, a Graph query for the friends list and then a backend request
 * with the ids found, so the test has to answer both.
 */
#include "backend/account/Friendship.h"

#include "tests/backend/account/AccountFixture.h"

#include <gtest/gtest.h>

namespace BackendTests {
namespace {

using Platform::Facebook::FacebookSdk;
using Platform::Facebook::GraphResult;
using Vorbex::Libs::JSON::JSONArray;
using Vorbex::Services::MetaGame::Friendship;

class FriendshipTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        // The order counts: Install puts a gate of its own in place that fails without a backend,
        // so the fixture's gate has to be set after it.
        Account::Install();
        // The request layer's gate stays the fixture's, which lets requests through.
        Request::RequestServices::SetStartupGate(gate);
    }
};

TEST_F(FriendshipTest, SearchNeedsAnAccount) {
    const auto search = Friendship::SearchVorbexUser("an");
    ASSERT_TRUE(search.IsRejected());
    EXPECT_EQ(ErrorCode(search), 607);
    EXPECT_EQ(ErrorMessage(search), "You are not logged in.");
    EXPECT_TRUE(transport.Sent().empty());
}

TEST_F(FriendshipTest, SearchAnswers) {
    OpenSession("u1", "tok");
    struct Case {
        const char* name;
        const char* reply;
        std::vector<std::string> ids; // of the users found
        std::optional<int> errorCode;
    };
    // A missing users key is an empty result, but a users value of the wrong type rejects with
    // code -1. A code sent by the backend, such as 201, comes through unchanged.
    const Case cases[] = {
        {"two users in order", R"({"status":1,"data":{"users":[{"id":"b","firstname":"Bo"},{"id":"a"}]}})",
         {"b", "a"}, std::nullopt},
        {"no users key", R"({"status":1,"data":{}})", {}, std::nullopt},
        {"users is an object", R"({"status":1,"data":{"users":{"id":"a"}}})", {}, -1},
        {"users is a text", R"({"status":1,"data":{"users":"a"}})", {}, -1},
        {"backend error", R"({"status":0,"errors":[{"code":201,"message":"Prefix too short"}]})", {}, 201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transport.Reply(c.reply);
        const auto search = Friendship::SearchVorbexUser("an");
        Settle(search);
        if (c.errorCode) {
            ASSERT_TRUE(search.IsRejected());
            EXPECT_EQ(ErrorCode(search), *c.errorCode);
            if (*c.errorCode == -1) {
                EXPECT_EQ(ErrorMessage(search), "Could not parse JSONObject.");
            }
            continue;
        }
        ASSERT_TRUE(search.IsResolved()) << ErrorMessage(search);
        std::vector<std::string> ids;
        // The question mark makes a user without an id show up as a plain mismatch in the
        // comparison.
        for (const auto& user : search.Value()) ids.push_back(user->Id.value_or("?"));
        EXPECT_EQ(ids, c.ids);
    }
    ASSERT_FALSE(transport.Sent().empty());
    const auto& sent = transport.Sent()[0];
    EXPECT_NE(sent.url.find("/friendship/search"), std::string::npos);
    EXPECT_EQ(sent.Field("prefix"), "an");
    EXPECT_EQ(sent.Field("id"), "u1");
    ASSERT_FALSE(gate->calls.empty());
    EXPECT_TRUE(gate->calls[0].autoCreateAccount);
}

TEST_F(FriendshipTest, AddingSocialNetworkFriends) {
    // An empty list is answered on the device with the success response, even with forceAdd set.
    const auto none = Friendship::AddFacebookFriends(std::make_shared<JSONArray>(), true);
    ASSERT_TRUE(none.IsResolved());
    EXPECT_EQ(none.Value(), Request::APIResponse::SuccessResponse());
    EXPECT_TRUE(transport.Sent().empty());

    auto ids = std::make_shared<JSONArray>();
    ids->Add(Vorbex::Libs::JSON::MakeTextNode("fb1"));
    ids->Add(Vorbex::Libs::JSON::MakeTextNode("fb2"));
    // False goes first, so Sent()[0] is the plain route and Sent()[1] the forced one ending in
    // /friends.
    for (const bool forceAdd : {false, true}) {
        transport.Reply(R"({"status":1,"data":{}})");
        Settle(Friendship::AddFacebookFriends(ids, forceAdd));
    }
    transport.Reply(R"({"status":1,"data":{}})");
    Settle(Friendship::AddFacebookFriend("fb3", false));

    ASSERT_EQ(transport.Sent().size(), 3u);
    EXPECT_TRUE(transport.Sent()[0].url.ends_with("/friendship/add/facebook"));
    EXPECT_TRUE(transport.Sent()[1].url.ends_with("/friendship/add/facebook/friends"));
    // One text holding the JSON array.
    EXPECT_EQ(transport.Sent()[0].Field("facebook_ids"), R"(["fb1","fb2"])");
    EXPECT_EQ(transport.Sent()[2].Field("facebook_ids"), R"(["fb3"])");
}

TEST_F(FriendshipTest, ImportReadsTheFriendsListThenAddsIt) {
    // Queued ahead of the import, because the backend request follows from the Graph answer while
    // Settle is running.
    transport.Reply(R"({"status":1,"data":{}})");
    const auto imported = Friendship::ImportAllFacebookFriends(true);
    // One frame lets the import issue its Graph query; before that there is no request to answer.
    Frame();
    ASSERT_EQ(FacebookSdk::GraphRequests().size(), 1u);
    EXPECT_EQ(FacebookSdk::GraphRequests()[0].query, "/me/friends?fields=id");
    EXPECT_TRUE(FacebookSdk::GraphRequests()[0].formData.empty());
    // The number 22 is sent on as the text "22" and the entry without an id is skipped, so three
    // entries give two ids.
    FacebookSdk::AnswerGraph(GraphResult::Success(R"({"data":[{"id":"11","name":"A"},{"id":22},{"name":"no id"}]})"));
    Settle(imported);
    ASSERT_TRUE(imported.IsResolved()) << ErrorMessage(imported);
    ASSERT_EQ(transport.Sent().size(), 1u);
    EXPECT_EQ(transport.Sent()[0].Field("facebook_ids"), R"(["11","22"])");

    // No friends: nothing is sent.
    const auto empty = Friendship::ImportAllFacebookFriends(false);
    Frame();
    FacebookSdk::AnswerGraph(GraphResult::Success(R"({"data":[]})"));
    ASSERT_TRUE(empty.IsResolved());
    // The count of 1 is still the request of the first import.
    EXPECT_EQ(transport.Sent().size(), 1u);

    // A Graph failure must reject, or it would look like a player without friends.
    const auto failed = Friendship::FetchAllFacebookriends();
    Frame();
    FacebookSdk::AnswerGraph(GraphResult::Failure("no network"));
    EXPECT_TRUE(failed.IsRejected());
}

} // namespace
} // namespace BackendTests
