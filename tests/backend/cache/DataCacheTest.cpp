/*
 * Pins down what the data cache holds in memory, what it writes to the preferences and when the
 * two may differ. A write on the main thread stores the entry and the key list at once; one from
 * another thread shows in memory immediately and reaches the store with the next frame. Reads
 * prefer the memory copy and fall back to the stored text, so tests drop the memory copies to
 * force the second path. The pinned clock supplies the entry dates, which lets stored texts be
 * compared whole.
 */
#include "backend/cache/DataCache.h"

#include "engine/prefs/SqlitePreferencesStore.h"
#include "tests/backend/cache/CacheFixture.h"
#include "tests/support/KilledChild.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <thread>

namespace BackendTests {
namespace {

using Engine::Testing::KillingStore;
using Engine::Testing::RunInKilledChild;

using Vorbex::Libs::JSON::JSONNode;
using Vorbex::Libs::JSON::JSONObject;
using Vorbex::Services::DevTools::Cache::CachedData;
using Vorbex::Services::DevTools::Cache::DataCache;
using Vorbex::Services::DevTools::Cache::TIME_UNIT;
using ENVIRONMENT = Vorbex::Services::Nimbrel::WorkspaceSettings::ENVIRONMENT;

using DataCacheTest = CacheFixture;

TEST_F(DataCacheTest, StoredTextsAtAFixedTime) {
    DataCache::CacheJSONObject("PLAIN", Object(R"({"a":1,"b":"x"})"));
    DataCache::CacheValue("VALUE", "5", 5, TIME_UNIT::Minutes, true);
    DataCache::CacheJSONArray("ARRAY", Array("[1,true,\"t\"]"), 2, TIME_UNIT::Hours);
    DataCache::CacheOne("ONE", std::make_shared<Gem>("ruby", 3), 1, TIME_UNIT::Months);
    DataCache::CacheList("LIST", DataCache::ModelList<Gem>{std::make_shared<Gem>("a", 1), std::make_shared<Gem>("b", 2)});
    std::map<std::string, int> counts{{"x", 1}, {"y", 2}};
    DataCache::CacheDictionary("MAP", counts, 3, TIME_UNIT::Days, true);

    // All entries share one shape: data is an array even around a single object or value, lifetime
    // is in milliseconds with -1 for no expiry, and date is the time of writing. Five minutes give
    // 5 * 60 * 1000 = 300000, and a month of 30 days gives 30 * 86400000 = 2592000000, which is
    // beyond a signed 32-bit integer.
    EXPECT_EQ(Stored("PLAIN"), R"({"data":[{"a":1,"b":"x"}],"lifetime":-1,"date":1700000000000})");
    EXPECT_EQ(Stored("VALUE"), R"({"data":[{"value":"5"}],"lifetime":300000,"date":1700000000000})");
    EXPECT_EQ(Stored("ARRAY"), R"({"data":[1,true,"t"],"lifetime":7200000,"date":1700000000000})");
    EXPECT_EQ(Stored("ONE"), R"({"data":[{"name":"ruby","carats":3}],"lifetime":2592000000,"date":1700000000000})");
    EXPECT_EQ(Stored("LIST"),
              R"({"data":[{"name":"a","carats":1},{"name":"b","carats":2}],"lifetime":-1,"date":1700000000000})");
    EXPECT_EQ(Stored("MAP"), R"({"data":[{"x":1,"y":2}],"lifetime":259200000,"date":1700000000000})");
    // Only the entries written without keep-on-logout, in order of first write, as a bare array.
    EXPECT_EQ(Stored("key_for_keys"), R"(["PLAIN","ARRAY","ONE","LIST"])");
}

TEST_F(DataCacheTest, PreferencesKeyPrefixes) {
    struct Case {
        std::optional<ENVIRONMENT> environment;
        const char* key;
        const char* expected;
    };
    // With no environment, or in production, a key stays bare; STAGE and LOCAL put their name and
    // an underscore in front. WORKSPACE_SETTINGS and SYMBOLS are exempt and stay bare there too.
    // The exemption depends on case, so symbols does get its prefix.
    const Case cases[] = {
        {std::nullopt, "UserSession", "UserSession"},
        {ENVIRONMENT::PRODUCTION, "UserSession", "UserSession"},
        {ENVIRONMENT::STAGE, "UserSession", "STAGE_UserSession"},
        {ENVIRONMENT::LOCAL, "SHOP_CATALOGUE", "LOCAL_SHOP_CATALOGUE"},
        {ENVIRONMENT::STAGE, "key_for_keys", "STAGE_key_for_keys"},
        {ENVIRONMENT::STAGE, "WORKSPACE_SETTINGS", "WORKSPACE_SETTINGS"},
        {ENVIRONMENT::LOCAL, "SYMBOLS", "SYMBOLS"},
        {ENVIRONMENT::STAGE, "symbols", "STAGE_symbols"},
    };
    for (const Case& c : cases) EXPECT_EQ(DataCache::GetCacheKey(c.key, c.environment), c.expected) << c.key;

    DataCache::CacheJSONObject("UserSession", Object(R"({"id":"s"})"), -1, TIME_UNIT::Milliseconds, false,
                               ENVIRONMENT::STAGE);
    DataCache::CacheJSONObject("WORKSPACE_SETTINGS", Object(R"({"w":1})"), -1, TIME_UNIT::Milliseconds, false,
                               ENVIRONMENT::STAGE);
    EXPECT_TRUE(InStore("STAGE_UserSession"));
    EXPECT_FALSE(InStore("UserSession"));
    EXPECT_TRUE(InStore("WORKSPACE_SETTINGS"));
    // The list itself is stored under a prefixed key but names its entries by their bare keys. It
    // also includes WORKSPACE_SETTINGS, whose entry has no prefix in the store.
    EXPECT_EQ(Stored("STAGE_key_for_keys"), R"(["UserSession","WORKSPACE_SETTINGS"])");
    EXPECT_FALSE(InStore("key_for_keys"));
    EXPECT_TRUE(DataCache::HasDataKey("UserSession", ENVIRONMENT::STAGE));
    // Asked without an environment, the cache does not find the stage entry.
    EXPECT_FALSE(DataCache::HasDataKey("UserSession"));
}

TEST_F(DataCacheTest, ValidityBoundaries) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* name;
        std::int64_t time;
        TIME_UNIT unit;
        std::int64_t age; // milliseconds between the write and the read
        bool valid;
    };
    // An entry is valid while its age is below its lifetime: with 1000 ms, an age of 999 is valid
    // and 1000 is not, and a lifetime of 0 is over at once. A negative time means no expiry
    // whatever the unit. The age of 100 years stands for "never"; its 100LL makes the product 64
    // bits wide, as 3153600000000 does not fit into 32.
    const Case cases[] = {
        {"lifetime 0 at once", 0, TIME_UNIT::Milliseconds, 0, false},
        {"one ms younger than its lifetime", 1, TIME_UNIT::Seconds, 999, true},
        {"age equal to lifetime", 1, TIME_UNIT::Seconds, 1000, false},
        {"default lifetime never expires", -1, TIME_UNIT::Milliseconds, 100LL * 365 * 86400000, true},
        {"any negative lifetime never expires", -7, TIME_UNIT::Days, 100LL * 365 * 86400000, true},
        {"a month is 30 days", 1, TIME_UNIT::Months, 2591999999, true},
        {"a month and no more", 1, TIME_UNIT::Months, 2592000000, false},
        {"date in the future", 1, TIME_UNIT::Seconds, -5000, true},
        {"overflowing lifetime saturates", kMax, TIME_UNIT::Months, 100LL * 365 * 86400000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the key K, so memory, store and clock are put back each time. The clock
        // must stand at kNow for the write and move only afterwards, since the entry takes its
        // date from it.
        DataCache::ResetForTests();
        Engine::Preferences::ResetForTests();
        Engine::Clock::SetForTests(kNow);
        DataCache::CacheJSONObject("K", Object(R"({"v":1})"), c.time, c.unit);
        Engine::Clock::SetForTests(kNow + c.age);

        // The first pass reads the memory copy and the second the stored text. Both have to come
        // to the same verdict.
        for (const bool restarted : {false, true}) {
            if (restarted) Restart();
            std::shared_ptr<CachedData> cachedData;
            const auto object = DataCache::GetJSONObject("K", cachedData);
            EXPECT_EQ(object != nullptr, c.valid) << "restarted " << restarted;
            // Expired or not, the entry comes back.
            ASSERT_NE(cachedData, nullptr);
            EXPECT_EQ(cachedData->IsValid(), c.valid);
            // False for the entry as this run wrote it, true once it has been read from its stored
            // text.
            EXPECT_EQ(cachedData->FromCache(), restarted);
            EXPECT_EQ(DataCache::GetJSONArray("K") != nullptr, c.valid);
        }
    }
    Engine::Preferences::ResetForTests();
    DataCache::ResetForTests();
    Engine::Clock::SetForTests(kNow);
    DataCache::CacheJSONObject("K", Object("{}"), kMax, TIME_UNIT::Months);
    // The product would overflow, so the lifetime stops at the 64-bit maximum,
    // 9223372036854775807. The JSON text keeps 15 digits and rounds it slightly upwards, past that
    // maximum. The last case of the table shows that such an entry is still valid when read back.
    EXPECT_EQ(Stored("K"), R"({"data":[{}],"lifetime":9.22337203685478E+18,"date":1700000000000})");
}

TEST_F(DataCacheTest, KeyListSurvivesRestartsAndKeepOnLogoutKeysStayOut) {
    // A file is used so that Restart really opens the store again.
    UseFile();
    DataCache::CacheValue("A", 1);
    DataCache::CacheValue("KEPT", 1, -1, TIME_UNIT::Milliseconds, true);
    // Writing a listed key again neither repeats it nor moves it.
    DataCache::CacheValue("A", 2);
    DataCache::CacheValue("B", 1);
    DataCache::CacheValue("B", 1, -1, TIME_UNIT::Milliseconds, true); // once listed, stays listed
    EXPECT_EQ(Stored("key_for_keys"), R"(["A","B"])");

    Restart();
    // The stored list has to be loaded before C is added, or the new text would name C alone.
    DataCache::CacheValue("C", 1);
    EXPECT_EQ(Stored("key_for_keys"), R"(["A","B","C"])");
    DataCache::RemoveOne("A");
    EXPECT_EQ(Stored("key_for_keys"), R"(["B","C"])");
    EXPECT_FALSE(InStore("A"));

    // RemoveAll goes by the key list, so KEPT, which was never listed, survives it. The list
    // remains as an empty array and is not deleted.
    DataCache::RemoveAll();
    EXPECT_EQ(Stored("key_for_keys"), "[]");
    EXPECT_FALSE(InStore("B"));
    EXPECT_FALSE(InStore("C"));
    EXPECT_TRUE(InStore("KEPT"));
    EXPECT_EQ(DataCache::GetValue("KEPT")->AsInt(), 1);
}

// An entry and the key list naming it are one commit: a process killed between the two writes keeps neither
// change, one killed after them both.
TEST_F(DataCacheTest, AKillBetweenAnEntryAndItsKeyListSplitsNeither) {
    struct Case {
        const char* operation;
        int killAfterWrites; // 0: killed once the operation is over
    };
    // Each operation makes two writes. After write 2 both changes have been issued, yet neither is
    // expected to last, because only the finished commit makes them permanent.
    for (const Case c : {Case{"write", 1}, Case{"write", 2}, Case{"write", 0}, Case{"remove", 1},
                         Case{"remove", 2}, Case{"remove", 0}}) {
        const bool write = std::string(c.operation) == "write";
        SCOPED_TRACE(std::string(c.operation) + ", killed after write " + std::to_string(c.killAfterWrites));
        std::filesystem::remove(File());
        // The kill ends a child process, so the test itself lives on and can open the file the
        // child left.
        RunInKilledChild([&] {
            auto store = std::make_shared<KillingStore>(std::make_shared<Engine::SqlitePreferencesStore>(File()));
            Engine::Preferences::Use(store);
            DataCache::CacheValue("OLD", 1);
            // The counter is armed only after OLD is in place, so the writes that stored OLD do
            // not count.
            store->KillAfterWrites(c.killAfterWrites);
            if (write) DataCache::CacheValue("NEW", 2);
            else DataCache::RemoveOne("OLD");
        });
        UseFile();
        Restart();
        const std::string key = write ? "NEW" : "OLD";
        const bool done = c.killAfterWrites == 0;
        // One comparison covers both operations: NEW is there only if the write finished, and OLD
        // only if the removal did not. For a removal killed after write 1, false == false says
        // that OLD is still stored.
        EXPECT_EQ(InStore(key), write == done);
        // The quotes make this a search for the whole key. Whatever the kill left behind, the list
        // and the entry have to agree.
        EXPECT_EQ(Stored("key_for_keys").find('"' + key + '"') != std::string::npos, InStore(key))
            << Stored("key_for_keys");
        // Lets go of the file before the next case deletes it.
        Engine::Preferences::ResetForTests();
    }
}

TEST_F(DataCacheTest, AnUnreadableStoredKeyListStartsEmpty) {
    // The text parses but is an object where a list is expected. The cache starts a new list, and
    // the next listed write replaces this text.
    Engine::Preferences::SetString("key_for_keys", R"({"not":"a list"})");
    DataCache::CacheValue("A", 1);
    EXPECT_EQ(Stored("key_for_keys"), R"(["A"])");
}

TEST_F(DataCacheTest, TypedReadsHandOutTheCachedInstancesWithinARun) {
    const auto ruby = std::make_shared<Gem>("ruby", 3);
    DataCache::CacheOne("ONE", ruby);
    EXPECT_EQ(DataCache::GetOne<Gem>("ONE"), ruby);

    // Memory holds the caller's instance and not a copy, so a change to it shows in later reads
    // without another write.
    ruby->carats = 4;
    EXPECT_EQ(DataCache::GetJSONObject("ONE")->Get("carats")->AsInt(), 4);
    // The stored text changes only with the next write.
    EXPECT_EQ(Stored("ONE"), R"({"data":[{"name":"ruby","carats":3}],"lifetime":-1,"date":1700000000000})");

    const DataCache::ModelList<Gem> gems{std::make_shared<Gem>("a", 1), std::make_shared<Gem>("b", 2)};
    DataCache::CacheList("LIST", gems);
    EXPECT_EQ(*DataCache::GetList<Gem>("LIST"), gems);
    // A list read as a single model gives its first element.
    EXPECT_EQ(DataCache::GetOne<Gem>("LIST"), gems[0]);

    // Another model type is not handed out.
    EXPECT_EQ(DataCache::GetOne<Metal>("ONE"), nullptr);
    // An entry of another model type gives an empty list, not nullopt, which is the answer for a
    // missing entry. GetOne makes no such difference and gives null for both.
    EXPECT_TRUE(DataCache::GetList<Metal>("LIST")->empty());
}

TEST_F(DataCacheTest, ModelsAreRebuiltOnceAfterARestart) {
    UseFile();
    DataCache::CacheList("LIST", DataCache::ModelList<Gem>{std::make_shared<Gem>("a", 1), std::make_shared<Gem>("b", 2)});
    Restart();

    std::shared_ptr<CachedData> cachedData;
    // After the restart only JSON is there. The first typed read builds the models and puts them
    // into the entry, where later reads find them.
    const auto first = DataCache::GetList<Gem>("LIST", cachedData);
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ((*first)[1]->name, "b");
    EXPECT_EQ((*first)[1]->carats, 2);
    // Rebuilding the models also ends the entry's state of coming from the store, although nothing
    // was written in this run.
    EXPECT_FALSE(cachedData->FromCache());
    // From now on the same instances.
    EXPECT_EQ(*DataCache::GetList<Gem>("LIST"), *first);
    EXPECT_EQ(DataCache::GetOne<Gem>("LIST"), (*first)[0]);
    // A model element read as an object is its fresh JSON.
    const auto object = DataCache::GetJSONObject("LIST");
    EXPECT_EQ(object->ToString(), R"({"name":"a","carats":1})");
    // The JSON is made anew for each read, so two reads give different objects, and changing one
    // does not reach the model.
    EXPECT_NE(object, DataCache::GetJSONObject("LIST"));

    // GetOne first after a restart works alike.
    Restart();
    const auto one = DataCache::GetOne<Gem>("LIST");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->name, "a");
    EXPECT_EQ(DataCache::GetOne<Gem>("LIST"), one);
    // Whichever typed read comes first builds the instance for the other: the list starts with the
    // model GetOne made.
    EXPECT_EQ(DataCache::GetList<Gem>("LIST")->at(0), one);
}

TEST_F(DataCacheTest, CopiesAndSharedObjects) {
    DataCache::CacheJSONObject("K", Object(R"({"v":1})"));
    // An array read from memory is a copy...
    DataCache::GetJSONArray("K")->Add(Object(R"({"w":2})"));
    EXPECT_EQ(DataCache::GetJSONArray("K")->Count(), 1);
    // ...while a plain object is the memory copy itself.
    DataCache::GetJSONObject("K")->Set("v", 7);
    EXPECT_EQ(DataCache::GetJSONObject("K")->Get("v")->AsInt(), 7);

    // A key in memory is not read from the store again in the run, until the memory copies are dropped.
    Engine::Preferences::SetString("K", R"({"data":[{"v":9}],"lifetime":-1,"date":0})");
    EXPECT_EQ(DataCache::GetJSONObject("K")->Get("v")->AsInt(), 7);
    DataCache::ClearLists();
    EXPECT_EQ(DataCache::GetJSONObject("K")->Get("v")->AsInt(), 9);
}

TEST_F(DataCacheTest, ValuesAndEmptyLists) {
    DataCache::CacheValue("V", 12.5);
    EXPECT_DOUBLE_EQ(DataCache::GetValue("V")->AsDouble(), 12.5);
    const auto fallback = Vorbex::Libs::JSON::MakeTextNode("none");
    // The same node comes back, not a copy of it.
    EXPECT_EQ(DataCache::GetValue("MISSING", fallback), fallback);
    // An object without "value" gives the missing member's placeholder, not the default.
    DataCache::CacheJSONObject("NO_VALUE", Object(R"({"other":1})"));
    const auto placeholder = DataCache::GetValue("NO_VALUE", fallback);
    EXPECT_NE(placeholder, fallback);
    // AreEqual counts the placeholder as equal to a null node pointer. A caller who wants to
    // notice a missing "value" has to test for that, since the fallback is not used here.
    EXPECT_TRUE(JSONNode::AreEqual(placeholder, Vorbex::Libs::JSON::JSONNodePtr()));

    DataCache::CacheList("EMPTY", DataCache::ModelList<Gem>{});
    // An empty list is an entry in its own right: GetList gives a list with no elements, while the
    // reads of a single element give null.
    EXPECT_EQ(Stored("EMPTY"), R"({"data":[],"lifetime":-1,"date":1700000000000})");
    ASSERT_TRUE(DataCache::GetList<Gem>("EMPTY").has_value());
    EXPECT_TRUE(DataCache::GetList<Gem>("EMPTY")->empty());
    EXPECT_EQ(DataCache::GetOne<Gem>("EMPTY"), nullptr);
    EXPECT_EQ(DataCache::GetJSONObject("EMPTY"), nullptr);

    // No list removes the entry.
    DataCache::CacheList<Gem>("EMPTY", std::nullopt);
    EXPECT_FALSE(InStore("EMPTY"));
    EXPECT_FALSE(DataCache::GetList<Gem>("EMPTY").has_value());
}

TEST_F(DataCacheTest, DictionariesRoundTrip) {
    DataCache::CacheDictionary("GEMS", Vorbex::Tools::Extensions::ModelDictionary<Gem>{
                                           {"r", std::make_shared<Gem>("ruby", 3)}, {"s", std::make_shared<Gem>("sapphire", 5)}});
    // A dictionary is one object with its keys as members, so the entry holds a single element
    // however many models there are.
    const auto gems = DataCache::GetDictionary<Gem>("GEMS");
    ASSERT_TRUE(gems.has_value());
    ASSERT_EQ(gems->size(), 2u);
    EXPECT_EQ((*gems->Find("s"))->name, "sapphire");

    using Listed = Vorbex::Tools::Extensions::ModelListedDictionary<Gem>;
    // The layout is the same single object, but each member is an array of models.
    DataCache::CacheListedDictionary("BY_SHOP", Listed{{"one", {std::make_shared<Gem>("a", 1), std::make_shared<Gem>("b", 2)}}});
    EXPECT_EQ(Stored("BY_SHOP"),
              R"({"data":[{"one":[{"name":"a","carats":1},{"name":"b","carats":2}]}],"lifetime":-1,"date":1700000000000})");
    const auto listed = DataCache::GetListedDictionary<Gem>("BY_SHOP");
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ((*listed->Find("one"))[1]->name, "b");
    EXPECT_FALSE(DataCache::GetDictionary<Gem>("MISSING").has_value());
}

TEST_F(DataCacheTest, UnreadableEntryIsLoggedAndDeleted) {
    struct Case {
        const char* text;
        const char* line;
    };
    // The first text has one closing bracket too many. The second is well-formed on the outside;
    // its error shows only when the string in data is itself parsed as an array.
    const Case cases[] = {
        {R"({"data":[1]}})", "Error : JSON Parse: Too many closing brackets"},
        {R"({"data":"[1, \"x]"})", "Error : JSON Parse: Quotation marks seems to be messed up."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log->Clear();
        // Written in the normal way first, so that BROKEN is in the key list and its removal from
        // there can be checked. Dropping the memory copies then makes the read go to the damaged
        // text.
        DataCache::CacheValue("BROKEN", 1);
        DataCache::ClearLists();
        Engine::Preferences::SetString("BROKEN", c.text);

        // Starts out non-null, so the check below proves that a failed read clears the caller's
        // pointer.
        std::shared_ptr<CachedData> cachedData = std::make_shared<CachedData>();
        EXPECT_EQ(DataCache::GetJSONObject("BROKEN", cachedData), nullptr);
        EXPECT_EQ(cachedData, nullptr);
        EXPECT_TRUE(log->HasLine(Engine::LogType::Error, c.line));
        EXPECT_FALSE(InStore("BROKEN"));
        EXPECT_EQ(Stored("key_for_keys"), "[]");
    }
    // A text that parses but is no entry object is refused the same way.
    Engine::Preferences::SetString("LIST_TEXT", "[1,2]");
    EXPECT_EQ(DataCache::GetJSONArray("LIST_TEXT"), nullptr);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "Error : "));
    EXPECT_FALSE(InStore("LIST_TEXT"));
}

TEST_F(DataCacheTest, EntriesStoredInOlderShapesAreRead) {
    // "data" holding one object, or the JSON text of an array.
    Engine::Preferences::SetString("OBJECT", R"({"data":{"name":"a","carats":1},"lifetime":-1,"date":0})");
    Engine::Preferences::SetString("TEXT", R"({"data":"[{\"name\":\"b\"}]","lifetime":-1,"date":0})");
    // Both shapes end up as a list of elements, from which GetOne takes the first as it does for
    // current entries.
    EXPECT_EQ(DataCache::GetOne<Gem>("OBJECT")->name, "a");
    EXPECT_EQ(DataCache::GetOne<Gem>("TEXT")->name, "b");
    // No "data": an entry that is never valid.
    Engine::Preferences::SetString("EMPTY", R"({"lifetime":-1,"date":0})");
    std::shared_ptr<CachedData> cachedData;
    // The lifetime of -1 does not help: without data the entry is invalid. It is still handed back
    // through the pointer and, unlike an unreadable text, not treated as an error.
    EXPECT_EQ(DataCache::GetJSONArray("EMPTY", cachedData), nullptr);
    ASSERT_NE(cachedData, nullptr);
    EXPECT_FALSE(cachedData->IsValid());
}

// Adds the executor that carries store writes from other threads to the main thread, where Frame
// lets them run.
class DataCacheThreadTest : public CacheFixture {
protected:
    void SetUp() override {
        CacheFixture::SetUp();
        // Other threads may queue only once the executor exists.
        Vorbex::Tools::Plexa::MainThreadExecutor::initPlexaThread(true);
    }
    template <class F>
    static void OnWorker(F&& work) {
        // The join means the worker's cache call is complete when this returns. Only its store
        // write can still be waiting, so the checks that follow do not race with the worker.
        std::thread worker(std::forward<F>(work));
        worker.join();
    }
};

TEST_F(DataCacheThreadTest, AnOffThreadWriteReachesTheStoreOnTheNextFrame) {
    OnWorker([] { DataCache::CacheValue("W", 5); });
    EXPECT_EQ(DataCache::GetValue("W")->AsInt(), 5); // in memory at once
    // The entry and the key list wait together, so the store does not show one without the other.
    EXPECT_FALSE(InStore("W"));
    EXPECT_FALSE(InStore("key_for_keys"));
    Frame();
    EXPECT_EQ(Stored("W"), R"({"data":[{"value":5}],"lifetime":-1,"date":1700000000000})");
    EXPECT_EQ(Stored("key_for_keys"), R"(["W"])");
}

TEST_F(DataCacheThreadTest, TheLatestOfSeveralWritesIsStored) {
    OnWorker([] { DataCache::CacheValue("W", 1); });
    DataCache::CacheValue("W", 2); // on the main thread: stored at once
    OnWorker([] { DataCache::CacheValue("W", 3, -1, TIME_UNIT::Milliseconds, true); });
    EXPECT_EQ(DataCache::GetValue("W")->AsInt(), 3);
    // The store still has the main thread's 2 while memory already answers 3.
    EXPECT_EQ(Stored("W"), R"({"data":[{"value":2}],"lifetime":-1,"date":1700000000000})");
    // Work for the writes of 1 and 3 is still waiting at this point. The outdated 1 must not end
    // up in the store. W also stays listed, although its last write asked to be kept on logout,
    // because earlier writes had listed it.
    Frame();
    EXPECT_EQ(Stored("W"), R"({"data":[{"value":3}],"lifetime":-1,"date":1700000000000})");
    EXPECT_EQ(Stored("key_for_keys"), R"(["W"])");
}

// The memory copies used to be keyed by the bare key, so one environment could answer with another's data.
TEST_F(DataCacheThreadTest, EnvironmentsNeverShareEntriesOrKeyLists) {
    // This list exists before the cache first needs it, so the stage write has to load and extend
    // it, giving OLD and then K.
    Engine::Preferences::SetString("STAGE_key_for_keys", R"(["OLD"])");
    DataCache::CacheValue("K", "stage", -1, TIME_UNIT::Milliseconds, false, ENVIRONMENT::STAGE);
    DataCache::CacheValue("K", "production");
    EXPECT_EQ(DataCache::GetValue("K", nullptr, false, ENVIRONMENT::STAGE)->Value(), "stage");
    EXPECT_EQ(DataCache::GetValue("K")->Value(), "production");
    // K was not written for LOCAL, and the lookup does not fall back to another environment.
    EXPECT_EQ(DataCache::GetValue("K", nullptr, false, ENVIRONMENT::LOCAL), nullptr);
    EXPECT_EQ(Stored("STAGE_key_for_keys"), R"(["OLD","K"])");
    EXPECT_EQ(Stored("key_for_keys"), R"(["K"])");

    // A deferred write lands under its own environment's key with its own data.
    OnWorker([] {
        DataCache::CacheValue("D", "local", -1, TIME_UNIT::Milliseconds, false, ENVIRONMENT::LOCAL);
        DataCache::CacheValue("D", "production");
    });
    Frame();
    EXPECT_EQ(Stored("LOCAL_D"), R"({"data":[{"value":"local"}],"lifetime":-1,"date":1700000000000})");
    EXPECT_EQ(Stored("D"), R"({"data":[{"value":"production"}],"lifetime":-1,"date":1700000000000})");
    // As in the other lists, the key is named without its prefix.
    EXPECT_EQ(Stored("LOCAL_key_for_keys"), R"(["D"])");

    DataCache::RemoveOne("K", ENVIRONMENT::STAGE);
    EXPECT_EQ(DataCache::GetValue("K")->Value(), "production");
    // Only the stage list loses K; the key that was there before stays.
    EXPECT_EQ(Stored("STAGE_key_for_keys"), R"(["OLD"])");
}

// RemoveOne used to do nothing while the write it should undo was still waiting for its frame.
TEST_F(DataCacheThreadTest, RemovingAnEntryWhoseWriteIsStillQueued) {
    OnWorker([] { DataCache::CacheValue("W", 5); });
    // The removal empties memory at once, and the write still waiting for its frame must then have
    // no effect.
    DataCache::RemoveOne("W");
    EXPECT_EQ(DataCache::GetValue("W"), nullptr);
    Frame();
    EXPECT_FALSE(InStore("W"));
    // No list is stored either, because W was never written to the store. In the second half the
    // first write of S has already stored a list, so there it ends as an empty array.
    EXPECT_FALSE(InStore("key_for_keys"));
    EXPECT_EQ(DataCache::GetValue("W"), nullptr);

    // An older stored text is deleted too, and a write queued before the removal is not replayed.
    DataCache::CacheValue("S", 1);
    // Now the store holds 1 and a write of 2 is waiting. The removal has to undo both.
    OnWorker([] { DataCache::CacheValue("S", 2); });
    DataCache::RemoveOne("S");
    Frame();
    EXPECT_FALSE(InStore("S"));
    EXPECT_EQ(Stored("key_for_keys"), "[]");
}

TEST_F(DataCacheThreadTest, AQueuedRemovalNeverDeletesANewerWrite) {
    DataCache::CacheValue("S", 1);
    // The entry is gone from memory at once, but deleting its stored text has to wait for the
    // frame.
    OnWorker([] { DataCache::RemoveOne("S"); });
    EXPECT_EQ(DataCache::GetValue("S"), nullptr);
    // This write is stored immediately, before the queued removal runs. The removal then comes
    // upon a newer entry and must leave alone its text, its memory copy and its place in the key
    // list.
    DataCache::CacheValue("S", 2);
    Frame();
    EXPECT_EQ(Stored("S"), R"({"data":[{"value":2}],"lifetime":-1,"date":1700000000000})");
    EXPECT_EQ(Stored("key_for_keys"), R"(["S"])");
    EXPECT_EQ(DataCache::GetValue("S")->AsInt(), 2);
}

} // namespace
} // namespace BackendTests
