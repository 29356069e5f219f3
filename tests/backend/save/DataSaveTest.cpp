#include "backend/save/DataSave.h"

#include "engine/prefs/SqlitePreferencesStore.h"
#include "tests/support/KilledChild.h"
#include "tests/backend/save/SaveFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace BackendTests {
namespace {

using Engine::Testing::KillingStore;
using Engine::Testing::RunInKilledChild;

using Vorbex::Services::CustomUserData::DataSave;
using Vorbex::Services::CustomUserData::DataSaveField;
using Vorbex::Services::CustomUserData::DataSaveFormatError;
using Vorbex::Services::CustomUserData::UndefinedKeyException;
using Vorbex::Services::DevTools::Cache::DataCache;
using Vorbex::Services::DevTools::Cache::TIME_UNIT;

struct Ring {
    std::string gem;
    std::int32_t page = 0;
    static constexpr auto DataSaveFields() {
        return std::make_tuple(DataSaveField<Ring, std::string>{"gem", &Ring::gem},
                               DataSaveField<Ring, std::int32_t>{"page", &Ring::page});
    }
    bool operator==(const Ring&) const = default;
};

using DataSaveTest = SaveFixture;

TEST_F(DataSaveTest, StoredTextsOfAWrite) {
    EXPECT_EQ(DataSave::Set("PLAYER_MONEY", 5), 5);
    DataSave::Set<std::string>("NAME", "Lu \"Gem\"");
    EXPECT_EQ(Stored("user_data_PLAYER_MONEY"), R"({"data":[{"value":"5"}],"lifetime":-1,"date":1700000000000})");
    EXPECT_EQ(Stored("user_data_NAME"),
              R"({"data":[{"value":"\"Lu \\\"Gem\\\"\""}],"lifetime":-1,"date":1700000000000})");
    EXPECT_EQ(Stored("data_save_key"), R"({"data":["PLAYER_MONEY","NAME"],"lifetime":-1,"date":1700000000000})");
    // The values join the key list; the list of keys is kept on logout.
    EXPECT_EQ(Stored("key_for_keys"), R"(["user_data_PLAYER_MONEY","user_data_NAME"])");
}

TEST_F(DataSaveTest, ValuesRoundTripWithinARunAndAfterARestart) {
    UseFile();
    DataSave::Set("INT", 5);
    DataSave::Set("BOOL", true);
    DataSave::Set("FLOAT", 0.1f);
    DataSave::Set("DOUBLE", 1.0 / 3.0);
    DataSave::Set("TEXT", "\u00e9t\u00e9 \U0001F48E");
    DataSave::Set("LIST", std::vector<std::int32_t>{3, 1, 2});
    DataSave::Set("RINGS", std::vector<Ring>{{"ruby", 1}, {"opal", 2}});

    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "in the run");
        if (restarted) Restart();
        EXPECT_EQ(DataSave::Get<int>("INT"), 5);
        EXPECT_TRUE(DataSave::Get<bool>("BOOL"));
        EXPECT_EQ(DataSave::Get<float>("FLOAT"), 0.1f);
        EXPECT_EQ(DataSave::Get<double>("DOUBLE"), 1.0 / 3.0);
        EXPECT_EQ(DataSave::Get<std::string>("TEXT"), "\u00e9t\u00e9 \U0001F48E");
        EXPECT_EQ(DataSave::Get<std::vector<std::int32_t>>("LIST"), (std::vector<std::int32_t>{3, 1, 2}));
        EXPECT_EQ(DataSave::Get<std::vector<Ring>>("RINGS"), (std::vector<Ring>{{"ruby", 1}, {"opal", 2}}));
        EXPECT_TRUE(DataSave::Exist("INT"));
    }
    EXPECT_EQ(Stored("user_data_INT"), R"({"data":[{"value":"5"}],"lifetime":-1,"date":1700000000000})");
}

TEST_F(DataSaveTest, MissingNullAndUnreadableValues) {
    try {
        DataSave::Get<int>("NEVER");
        FAIL() << "no exception";
    } catch (const UndefinedKeyException& e) {
        EXPECT_STREQ(e.what(), "YOU ARE TRYING TO ACCESS A KEY THAT DOESN'T EXIST THE SHAMEFUL KEY IS \u2192 NEVER");
    }
    EXPECT_EQ(DataSave::Get<int>("NEVER", 7), 7);
    EXPECT_FALSE(DataSave::Exist("NEVER"));
    EXPECT_FALSE(InStore("user_data_NEVER"));

    // Saved as null: it exists, but has no usable value.
    DataSave::Set("NONE", std::optional<int>());
    EXPECT_EQ(Stored("user_data_NONE"), R"({"data":[{"value":"null"}],"lifetime":-1,"date":1700000000000})");
    EXPECT_TRUE(DataSave::Exist("NONE"));
    EXPECT_THROW(DataSave::Get<int>("NONE"), UndefinedKeyException);
    EXPECT_EQ(DataSave::Get<int>("NONE", 3), 3);

    // A text that is not of the type asked for is the codec's error.
    DataSave::Set("WORD", std::string("abc"));
    EXPECT_THROW(DataSave::Get<int>("WORD"), DataSaveFormatError);

    // A damaged entry is logged and deleted; the read gives the default.
    Engine::Preferences::SetString("user_data_BROKEN", R"({"data":[{"value":"1"}]}})");
    EXPECT_EQ(DataSave::Get<int>("BROKEN", 9), 9);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Error, "Error : JSON Parse: Too many closing brackets"));
    EXPECT_FALSE(InStore("user_data_BROKEN"));
    EXPECT_THROW(DataSave::Get<int>("BROKEN"), UndefinedKeyException);
}

TEST_F(DataSaveTest, TheMemoryTextWinsOverTheEntryForTheRun) {
    DataSave::Set("K", 1);
    DataCache::CacheValue("user_data_K", "2");
    EXPECT_EQ(DataSave::Get<int>("K"), 1);
}

TEST_F(DataSaveTest, TheTenthWriteSinceAPushPushes) {
    FakeBackend();
    for (int i = 1; i <= 9; ++i) DataSave::Set("K" + std::to_string(i % 3), i);
    EXPECT_TRUE(calls.empty());
    DataSave::Set("K", 10);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, "loader");
    EXPECT_EQ(calls[0].route, "/custom_user_data/send");
    EXPECT_EQ(calls[0].parameters, R"({"custom_user_data":{"K1":"7","K2":"8","K0":"9","K":"10"}})");
    const auto& request = calls[0].request;
    EXPECT_EQ(request.dataKey, std::nullopt);
    EXPECT_EQ(request.cacheKey, std::nullopt);
    EXPECT_EQ(request.pathInStreamingAssets, std::nullopt);
    EXPECT_TRUE(request.useAppSlug);
    EXPECT_FALSE(request.adminUse);
    EXPECT_FALSE(request.poolRequest);
    EXPECT_FALSE(request.forceReset);
    EXPECT_TRUE(request.needSDKInitialized);
    EXPECT_EQ(request.nbCacheTime, 3);
    EXPECT_EQ(request.timeUnit, TIME_UNIT::Hours);
    EXPECT_EQ(request.environment, std::nullopt);

    // The count starts again.
    for (int i = 0; i < 9; ++i) DataSave::Set("K", i);
    EXPECT_EQ(calls.size(), 1u);
    DataSave::Set("K", 0);
    EXPECT_EQ(calls.size(), 2u);

    // Only the time rule remains.
    DataSave::SetMaxSetPush(std::numeric_limits<std::int32_t>::max());
    EXPECT_FALSE(DataSave::SetPushEnabled());
    for (int i = 0; i < 25; ++i) DataSave::Set("K", i);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(DataSaveTest, AWriteThirtySecondsAfterThePushPushes) {
    FakeBackend();
    DataSave::Set("K", 0); // the class is set up now, at kNow
    Engine::Clock::SetForTests(kNow + 29900);
    DataSave::Set("K", 1);
    EXPECT_TRUE(calls.empty());
    Engine::Clock::SetForTests(kNow + 30000);
    DataSave::Set("K", 2);
    EXPECT_EQ(calls.size(), 1u);
    // Both counters start again from this push.
    Engine::Clock::SetForTests(kNow + 59999);
    for (int i = 0; i < 9; ++i) DataSave::Set("K", i);
    EXPECT_EQ(calls.size(), 1u);

    DataSave::DisableSetPush();
    DataSave::SetMaxTimePush(std::numeric_limits<std::int32_t>::max());
    EXPECT_FALSE(DataSave::TimePushEnabled());
    Engine::Clock::SetForTests(kNow + 3600000);
    DataSave::Set("K", 3);
    EXPECT_EQ(calls.size(), 1u);
    DataSave::SetMaxTimePush(5);
    EXPECT_TRUE(DataSave::TimePushEnabled());
    DataSave::Set("K", 4);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(DataSaveTest, ARefusedPushDisturbsNothing) {
    // No request layer registered: the push is refused locally.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(DataSave::Set("K", i), i);
    auto push = DataSave::Push();
    ASSERT_TRUE(push.IsRejected());
    EXPECT_EQ(ErrorText(push.Error()), "OFFLINE SELECTED");
    EXPECT_EQ(DataSave::Get<int>("K"), 9);
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);

    // A request layer that throws instead of answering is refused the same way.
    RequestHooks::SetLoaderGetOne([](const auto&) -> RequestHooks::ResponsePromise { throw std::runtime_error("down"); });
    EXPECT_EQ(ErrorText(DataSave::Push().Error()), "down");
}

TEST_F(DataSaveTest, ClearForgetsOneValueAndPushes) {
    FakeBackend();
    DataSave::Set("A", 1);
    DataSave::Set("B", 2);
    DataSave::Clear("A");
    EXPECT_FALSE(DataSave::Exist("A"));
    EXPECT_FALSE(InStore("user_data_A"));
    EXPECT_EQ(DataSave::Get<int>("A", -1), -1);
    // The key stays listed.
    EXPECT_EQ(DataCache::GetJSONArray("data_save_key")->ToString(), R"(["A","B"])");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].parameters, R"({"custom_user_data":{"B":"2"}})");
}

// After a restart the first save used to rewrite "data_save_key" with this run's keys only.
TEST_F(DataSaveTest, TheKeyListKeepsTheKeysOfEarlierRuns) {
    UseFile();
    DataSave::Set("A", 1);
    DataSave::Set("B", 2);
    Restart();
    DataSave::Set("B", 3);
    DataSave::Set("C", 4);
    EXPECT_EQ(DataCache::GetJSONArray("data_save_key")->ToString(), R"(["A","B","C"])");
    EXPECT_EQ(DataSave::CachedKeys(), (std::vector<std::string>{"A", "B", "C"}));

    Restart();
    FakeBackend();
    DataSave::Pull();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].parameters, R"({"containers_id":["A","B","C"]})");

    // Clearing in a fresh run reaches the values of every run.
    Restart();
    DataSave::ClearCache();
    for (const char* key : {"A", "B", "C"}) {
        EXPECT_FALSE(InStore(std::string("user_data_") + key)) << key;
        EXPECT_FALSE(DataSave::Exist(key)) << key;
    }
}

TEST_F(DataSaveTest, PullMergesTheBackendsValues) {
    FakeBackend();
    DataSave::Set("A", 1);
    reply = Reply(R"({"status":1,"data":{"custom_user_data":{"B":5,"A":[1,2],"S":"\"x\""}}})");
    std::shared_ptr<APIResponse> answer;
    DataSave::Pull().Then([&](const std::shared_ptr<APIResponse>& r) { answer = r; });
    EXPECT_EQ(answer, reply);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, "post");
    EXPECT_EQ(calls[0].route, "/custom_user_data/get");
    EXPECT_TRUE(calls[0].needSDKInitialized);
    EXPECT_EQ(calls[0].parameters, R"({"containers_id":["A"]})");

    EXPECT_EQ(DataSave::Get<int>("B"), 5);
    EXPECT_EQ(DataSave::Get<std::vector<int>>("A"), (std::vector<int>{1, 2}));
    // A JSON string node is kept as its quoted text.
    EXPECT_EQ(DataSave::Get<std::string>("S"), "\"x\"");
    EXPECT_EQ(Stored("user_data_B"), R"({"data":[{"value":"5"}],"lifetime":-1,"date":1700000000000})");
    EXPECT_EQ(DataCache::GetJSONArray("data_save_key")->ToString(), R"(["A","B","S"])");
    // Written by a pull, the key list is no longer kept on logout.
    EXPECT_EQ(Stored("key_for_keys"), R"(["user_data_A","data_save_key","user_data_B","user_data_S"])");

    // A reply without values changes nothing; a failed one rejects.
    reply = Reply(R"({"status":1,"data":{}})");
    EXPECT_TRUE(DataSave::Pull().IsResolved());
    refuse = true;
    EXPECT_TRUE(DataSave::Pull().IsRejected());
    EXPECT_EQ(DataSave::Get<int>("B"), 5);
}

// A new key's value, "key_for_keys" and "data_save_key" are one commit, for a write and for a pull: a process
// killed between any two of them keeps none, so no stored value is ever out of reach of the key lists.
TEST_F(DataSaveTest, AKillBetweenAValueAndItsKeyListsSplitsNone) {
    struct Case {
        const char* operation;
        int killAfterWrites; // 0: killed once the operation is over
    };
    for (const Case c : {Case{"set", 1}, Case{"set", 2}, Case{"set", 3}, Case{"set", 0}, Case{"pull", 1},
                         Case{"pull", 2}, Case{"pull", 3}, Case{"pull", 4}, Case{"pull", 0}}) {
        SCOPED_TRACE(std::string(c.operation) + ", killed after write " + std::to_string(c.killAfterWrites));
        std::filesystem::remove(File());
        RunInKilledChild([&] {
            auto store = std::make_shared<KillingStore>(std::make_shared<Engine::SqlitePreferencesStore>(File()));
            Engine::Preferences::Use(store);
            DataSave::Set("OLD", 1);
            store->KillAfterWrites(c.killAfterWrites);
            if (std::string(c.operation) == "set") {
                DataSave::Set("NEW", 2);
            } else {
                FakeBackend();
                reply = Reply(R"({"status":1,"data":{"custom_user_data":{"NEW":2}}})");
                DataSave::Pull();
            }
        });
        UseFile();
        Restart();
        const bool stored = InStore("user_data_NEW");
        EXPECT_EQ(stored, c.killAfterWrites == 0);
        EXPECT_EQ(Stored("key_for_keys").find("\"user_data_NEW\"") != std::string::npos, stored)
            << Stored("key_for_keys");
        EXPECT_EQ(Stored("data_save_key").find("\"NEW\"") != std::string::npos, stored) << Stored("data_save_key");
        EXPECT_EQ(DataSave::Get<int>("OLD"), 1);
        Engine::Preferences::ResetForTests();
    }
}

// The store is created on first use; rules set before that stay as the caller set them.
TEST_F(DataSaveTest, PushRulesSetBeforeTheFirstUseAreKept) {
    FakeBackend();
    DataSave::DisableSetPush();
    DataSave::SetMaxTimePush(60);
    for (int i = 0; i < 20; ++i) DataSave::Set("K", i);
    EXPECT_FALSE(DataSave::SetPushEnabled());
    EXPECT_EQ(DataSave::MAX_TIME_PUSH(), 60);
    EXPECT_TRUE(calls.empty());
    Engine::Clock::SetForTests(kNow + 60000);
    DataSave::Set("K", 20);
    EXPECT_EQ(calls.size(), 1u);

    // Without any rule set, the first use finds the defaults.
    ResetSave();
    EXPECT_TRUE(DataSave::SetPushEnabled());
    EXPECT_TRUE(DataSave::TimePushEnabled());
    EXPECT_EQ(DataSave::MAX_SET_PUSH(), DataSave::DEFAULT_MAX_SET_PUSH);
    EXPECT_EQ(DataSave::MAX_TIME_PUSH(), DataSave::DEFAULT_MAX_TIME_PUSH);
}

TEST_F(DataSaveTest, ASavedValueSurvivesAKilledProcess) {
    const auto file = File(); // named after this process, so taken before the fork
    RunInKilledChild([&] {
        Engine::Preferences::OpenFile(file);
        DataSave::Set("PLAYER_MONEY", 1234);
        DataSave::Set("SAVED_RINGS", std::vector<Ring>{{"ruby", 3}});
    });

    UseFile();
    Restart();
    EXPECT_EQ(DataSave::Get<int>("PLAYER_MONEY"), 1234);
    EXPECT_EQ(DataSave::Get<std::vector<Ring>>("SAVED_RINGS"), (std::vector<Ring>{{"ruby", 3}}));
}

} // namespace
} // namespace BackendTests
