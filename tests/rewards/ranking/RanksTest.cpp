/*
 * Checks the ranking boards from their JSON form to the cache and the backend. Reads are answered
 * from entries the tests put in the cache, because live player reads are refused as if offline; a
 * refusal therefore proves that no entry was there. Each board has a separate entry for the
 * global, friends and mixed scopes. Sending a score goes over real HTTP to a local server and
 * drops the three entries of that board before the request is answered.
 */
#include "backend/request/Encryption.h"
#include "backend/request/VorbexError.h"
#include "rewards/ranking/Ranks.h"
#include "tests/rewards/ranking/RankingFixture.h"
#include "tests/support/TestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace RewardsTests {
namespace {

using BackendTests::ErrorCode;
using BackendTests::ErrorMessage;
using Vorbex::Services::DevTools::Encryption;
using ::testing::ElementsAre;

using RanksTest = RankingFixture;

// Entries 1 and 2 of a board, and the player's own entry of the given best score.
std::string Board(int myBestScore) {
    // Only the first entry and the player's own have a "rank_id", so the optional field is covered
    // both ways. The score passed in also works as a marker that tells one cached board from
    // another.
    return R"({"ranks": [{"id": "u1", "username": "Ann", "best_score": 900, "rank": 1, "rank_id": "b"},
                         {"id": "u2", "username": "Bob", "best_score": 800, "rank": 2}],
               "my_rank": {"id": "me", "username": "Me", "best_score": )" +
           std::to_string(myBestScore) + R"(, "rank": 17, "rank_id": "b"}})";
}

TEST(RanksKeyTest, OneKeyPerBoardAndScope) {
    using Vorbex::Services::MetaGame::Ranking::Ranks;
    using Vorbex::Services::MetaGame::Ranking::RANKS_TYPE;
    EXPECT_EQ(Ranks::GetCacheKey("weekly", RANKS_TYPE::GLOBAL), "RANKS_weekly_global");
    EXPECT_EQ(Ranks::GetCacheKey("weekly", RANKS_TYPE::FRIENDS), "RANKS_weekly_friends");
    EXPECT_EQ(Ranks::GetCacheKey("weekly", RANKS_TYPE::MIXED), "RANKS_weekly_mixed");
    // A value outside the enumeration adds no scope name but keeps the underscore, so its key
    // differs from the three real ones.
    EXPECT_EQ(Ranks::GetCacheKey("weekly", static_cast<RANKS_TYPE>(7)), "RANKS_weekly_");
}

TEST_F(RanksTest, TheBoardAndItsEntriesAreReadAndWrittenBack) {
    const auto board = std::make_shared<RankResponse>(Object(Board(4200)));
    ASSERT_TRUE(board->Ranks);
    // Stops on a wrong size, because the lines below index into the list.
    ASSERT_EQ(board->Ranks->size(), 2u);
    EXPECT_EQ(board->Ranks->at(0)->Id, "u1");
    EXPECT_EQ(board->Ranks->at(0)->UserName, "Ann");
    EXPECT_EQ(board->Ranks->at(0)->BestScore, 900);
    EXPECT_EQ(board->Ranks->at(0)->RankId, "b");
    EXPECT_EQ(board->Ranks->at(1)->Rank, 2);
    // An absent id is kept as no value, distinct from an id with no characters.
    EXPECT_EQ(board->Ranks->at(1)->RankId, std::nullopt);
    ASSERT_TRUE(board->MyRank);
    EXPECT_EQ(board->MyRank->Rank, 17);

    const auto written = board->ToJSON();
    // The written form uses the same field names as the input, which is what lets the result be
    // read again below.
    EXPECT_EQ(written->Get("ranks")->Count(), 2);
    EXPECT_EQ(written->Get("ranks")->Get(0)->Get("best_score")->AsInt(), 900);
    EXPECT_EQ(written->Get("ranks")->Get(0)->Get("username")->Value(), "Ann");
    EXPECT_EQ(written->Get("my_rank")->Get("rank")->AsInt(), 17);
    EXPECT_EQ(written->Get("my_rank")->Get("rank_id")->Value(), "b");
    // Read back, the board is the same.
    const auto again = std::make_shared<RankResponse>(written);
    EXPECT_EQ(again->ToJSON()->ToString(), written->ToString());

    // Without "my_rank" the player's entry is blank: no id, no score.
    const auto without = std::make_shared<RankResponse>(Object(R"({"ranks": []})"));
    // The entry object exists even when the field is missing, so callers can read its score
    // without a null check.
    ASSERT_TRUE(without->MyRank);
    EXPECT_EQ(without->MyRank->Id, std::nullopt);
    EXPECT_EQ(without->MyRank->BestScore, 0);
    EXPECT_EQ(without->Ranks->size(), 0u);
    // A response that was never filled still writes an object and a list, not nulls.
    RankResponse empty;
    EXPECT_EQ(empty.ToJSON()->Get("my_rank")->ToString(), "{}");
    EXPECT_EQ(empty.ToJSON()->Get("ranks")->ToString(), "[]");

    UserRank score;
    score.BestScore = 12345;
    // The argument is the number of decimal places held in the whole-number score: 12345 / 100
    // gives 123.45, and 0 leaves it as it is.
    EXPECT_DOUBLE_EQ(score.ScoreDouble(2), 123.45);
    EXPECT_DOUBLE_EQ(score.ScoreDouble(0), 12345.0);
}

TEST_F(RanksTest, EachReadAnswersFromItsOwnScopesEntry) {
    // Scores 1, 2 and 3 mark the scopes, so an answer taken from the wrong entry shows in the
    // player's score.
    CacheBoard(Ranks::GetCacheKey("b", RANKS_TYPE::GLOBAL), Board(1));
    CacheBoard(Ranks::GetCacheKey("b", RANKS_TYPE::FRIENDS), Board(2));
    CacheBoard(Ranks::GetCacheKey("b", RANKS_TYPE::MIXED), Board(3));

    // The three reads are started before any is settled, so they must not disturb one another.
    const auto global = Ranks::GetGlobalRanks("b");
    const auto friends = Ranks::GetFriendsRanks("b");
    const auto mixed = Ranks::GetRanks("b");
    for (const auto* read : {&global, &friends, &mixed}) Settle(*read);
    ASSERT_TRUE(global.IsResolved()) << ErrorMessage(global);
    ASSERT_TRUE(friends.IsResolved()) << ErrorMessage(friends);
    ASSERT_TRUE(mixed.IsResolved()) << ErrorMessage(mixed);
    EXPECT_EQ(global.Value()->MyRank->BestScore, 1);
    EXPECT_EQ(friends.Value()->MyRank->BestScore, 2);
    EXPECT_EQ(mixed.Value()->MyRank->BestScore, 3);
    EXPECT_EQ(global.Value()->Ranks->at(0)->UserName, "Ann");
}

TEST_F(RanksTest, ALaterPageIsTheFirstPagesEntryAndABoardWithoutOneIsRefused) {
    CacheBoard(Ranks::GetCacheKey("b", RANKS_TYPE::GLOBAL), Board(5));
    const auto first = Ranks::GetGlobalRanks("b");
    // "40" asks for a later page, but the cache key has no place for a page, so the answer is the
    // first page's.
    const auto later = Ranks::GetGlobalRanks("b", "40");
    Settle(first);
    Settle(later);
    ASSERT_TRUE(later.IsResolved()) << ErrorMessage(later);
    EXPECT_EQ(later.Value(), first.Value());

    // An expired entry still answers (the request behind it is refused); none at all gives the refusal.
    CacheBoard(Ranks::GetCacheKey("old", RANKS_TYPE::FRIENDS), Board(6), false);
    // This entry is dated an hour before the test's clock with a lifetime of 1, so it is long
    // expired.
    const auto expired = Ranks::GetFriendsRanks("old");
    const auto missing = Ranks::GetRanks("none");
    Settle(expired);
    Settle(missing);
    ASSERT_TRUE(expired.IsResolved()) << ErrorMessage(expired);
    EXPECT_EQ(expired.Value()->MyRank->BestScore, 6);
    // With neither an entry nor a backend, the refusal itself reaches the caller.
    ASSERT_TRUE(missing.IsRejected());
    EXPECT_EQ(ErrorMessage(missing), "OFFLINE SELECTED");
}

// --- sending a score, over HTTP -----------------------------------------------------------------------------

class RanksSendTest : public RankingFixture {
protected:
    void SetUp() override {
        RankingFixture::SetUp();
        UseRealTransport();
        Engine::WebTransport::SetCaFile(server.CaFile());
        // The server is a member and so already exists when SetUp runs, which is why its port is
        // known here.
        Engine::Settings::Set(Vorbex::Services::Nimbrel::WorkspaceSettings::kProductionHostSetting,
                              "127.0.0.1:" + std::to_string(server.Port()));
        // The application's id is the first part of the route the server answers on, "/gems/...".
        application->application = Vorbex::Services::DevTools::Request::SelectedApplication{"gems", "1.4.2"};
        for (const RANKS_TYPE type : {RANKS_TYPE::GLOBAL, RANKS_TYPE::FRIENDS, RANKS_TYPE::MIXED})
            CacheBoard(Ranks::GetCacheKey("b", type), Board(100));
        // A second board as a control: it must survive a send to "b".
        CacheBoard(Ranks::GetCacheKey("other", RANKS_TYPE::GLOBAL), Board(100));
    }
    static bool Cached(const std::string& rankId, RANKS_TYPE type) {
        return DataCache::HasDataKey(Ranks::GetCacheKey(rankId, type));
    }
    // One false answer covers the three scopes at once.
    static bool AnyScopeCached(const std::string& rankId) {
        return Cached(rankId, RANKS_TYPE::GLOBAL) || Cached(rankId, RANKS_TYPE::FRIENDS) ||
               Cached(rankId, RANKS_TYPE::MIXED);
    }

    static constexpr const char* kRoute = "/gems/ranking/send/score";
    TestSupport::TestServer server{TestSupport::TestServer::Options{true}};
};

TEST_F(RanksSendTest, TheSignedScoreGoesOutAfterTheBoardIsForgotten) {
    server.Serve(kRoute, TestSupport::Reply::Json(R"({"status": 1, "data": {"rank": 3}})"));

    // No frame runs between this call and the checks below, so the entries must be dropped within
    // Send itself.
    const auto sent = Ranks::Send(1234, "b");
    // Gone before the backend has answered; another board keeps its entry.
    EXPECT_TRUE(sent.IsPending());
    EXPECT_FALSE(AnyScopeCached("b"));
    EXPECT_TRUE(Cached("other", RANKS_TYPE::GLOBAL));
    Settle(sent);

    ASSERT_TRUE(sent.IsResolved()) << ErrorMessage(sent);
    EXPECT_EQ(sent.Value()->Data->Get("rank")->AsInt(), 3);
    // Exactly one request, and a stop otherwise, since the next line reads the first.
    ASSERT_EQ(server.RequestCount(), 1u);
    const auto request = server.Request(0);
    auto names = request.FieldNames();
    // Further fields follow these four and aren't checked here. Were there fewer, the list would
    // be padded with blanks and the comparison would fail.
    names.resize(4);
    EXPECT_THAT(names, ElementsAre("score", "timestamp", "scoreKey", "rank_id"));
    EXPECT_EQ(request.Field("score"), "1234");
    EXPECT_EQ(request.Field("timestamp"), std::to_string(kNow));
    EXPECT_EQ(request.Field("rank_id"), "b");
    // The key fits the score and the time it was made for. The same key with 1235 in place of 1234
    // is turned down, so a changed score can't reuse it.
    EXPECT_TRUE(Encryption::CheckEncryption(1234, request.Field("scoreKey").value_or(""), kNow));
    EXPECT_FALSE(Encryption::CheckEncryption(1235, request.Field("scoreKey").value_or(""), kNow));

    // The next read of any scope does not come from the old entry.
    const auto next = Ranks::GetFriendsRanks("b");
    Settle(next);
    // Before the send this read would have been answered from the cached friends board; now only
    // the refusal is left.
    ASSERT_TRUE(next.IsRejected());
    EXPECT_EQ(ErrorMessage(next), "OFFLINE SELECTED");
}

TEST_F(RanksSendTest, AFailedPostRejectsWithTheBackendsErrorAndTheBoardStaysForgotten) {
    // The reply is a well-formed one whose body reports the failure, so the code and message below
    // come from the JSON.
    server.Serve(kRoute,
                 TestSupport::Reply::Json(R"({"status": 0, "errors": [{"code": 500, "message": "Access denied"}]})"));

    const auto sent = Ranks::Send(10, "b");
    Settle(sent);

    ASSERT_TRUE(sent.IsRejected());
    EXPECT_EQ(ErrorCode(sent), 500);
    EXPECT_EQ(ErrorMessage(sent), "Access denied");
    // The entries aren't put back after a failure; the next read has to ask the backend again.
    EXPECT_FALSE(AnyScopeCached("b"));
}

TEST_F(RanksSendTest, WithoutTheSigningKeyNothingIsForgottenOrSent) {
    // Set after SetUp, so the boards are already cached and the server is running when the send is
    // tried.
    Engine::Settings::Set(Encryption::kKeySetting, "");

    const auto sent = Ranks::Send(10, "b");
    Settle(sent);

    ASSERT_TRUE(sent.IsRejected());
    // The rejection comes before either side effect. If Send dropped the entries first, the player
    // would lose the cached boards for a score that never left.
    EXPECT_TRUE(Cached("b", RANKS_TYPE::GLOBAL));
    EXPECT_TRUE(Cached("b", RANKS_TYPE::FRIENDS));
    EXPECT_TRUE(Cached("b", RANKS_TYPE::MIXED));
    EXPECT_EQ(server.RequestCount(), 0u);
}

} // namespace
} // namespace RewardsTests
