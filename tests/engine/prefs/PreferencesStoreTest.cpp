/*
 * Holds the memory and SQLite stores to one contract by running every test once per store through
 * the common interface. It covers exact values and strict types, deletion, calls from several
 * threads, and batches that nest, commit or undo. SetUp picks the store from the test parameter,
 * and batches act on that same store through a shared pointer that does not own it.
 */
#include "engine/prefs/MemoryPreferencesStore.h"
#include "engine/prefs/PreferencesBatch.h"
#include "engine/prefs/SqlitePreferencesStore.h"
#include "tests/engine/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// The same contract for both stores.
class PreferencesStoreTest : public ::testing::TestWithParam<const char*> {
protected:
    // Compared as a std::string because the parameter is a char pointer. Any name other than
    // "Sqlite" gets the memory store.
    void SetUp() override {
        if (std::string(GetParam()) == "Sqlite")
            store = std::make_unique<SqlitePreferencesStore>(folder / "prefs.sqlite");
        else
            store = std::make_unique<MemoryPreferencesStore>();
    }
    // Declared before the store so that it is destroyed after it: the database is closed before
    // its folder object goes.
    Testing::TempFolder folder;
    std::unique_ptr<IPreferencesStore> store;
};

TEST_P(PreferencesStoreTest, MissingKeysGiveTheDefault) {
    EXPECT_EQ(store->GetString("none", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("none", -7), -7);
    EXPECT_EQ(store->GetFloat("none", 2.5f), 2.5f);
    EXPECT_FALSE(store->HasKey("none"));
}

TEST_P(PreferencesStoreTest, EachValueKeepsItsTypeAndIsReadBackExactly) {
    // The length is given because the text holds a nul; without it the string would end after the
    // 10 bytes before that nul. The last character takes two bytes, which makes 22.
    const std::string text("line\nwith \0 nul and \xC3\xA9", 22);
    store->SetString("text", text);
    store->SetString("empty", "");
    store->SetInt("min", std::numeric_limits<std::int32_t>::min());
    store->SetInt("max", std::numeric_limits<std::int32_t>::max());
    // 0.1 has no exact binary form and denorm_min is the smallest positive float, so rounding or
    // flushing to zero on the way would show in these exact comparisons.
    store->SetFloat("tenth", 0.1f);
    store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());

    EXPECT_EQ(store->GetString("text", ""), text);
    EXPECT_EQ(store->GetString("empty", "default"), ""); // an empty text is a value, not a missing key
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetInt("min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetInt("max", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->GetFloat("tenth", 0), 0.1f);
    EXPECT_EQ(store->GetFloat("tiny", 0), std::numeric_limits<float>::denorm_min());
}

// Nothing is converted, not even the text "12" or the whole number 12.0f to an int: a value of
// another type reads like an absent key.
TEST_P(PreferencesStoreTest, ReadingAsAnotherTypeGivesTheDefault) {
    store->SetString("s", "12");
    store->SetInt("i", 12);
    store->SetFloat("f", 12.0f);
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);

    store->SetString("i", "now text"); // a set replaces the type too
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->GetString("i", ""), "now text");
}

TEST_P(PreferencesStoreTest, DeleteKeyAndDeleteAll) {
    store->SetString("a", "1");
    store->SetInt("b", 2);
    store->SetString("", "empty key");
    store->DeleteKey("a");
    // Deleting a key that was never set is not an error and leaves the others alone.
    store->DeleteKey("never set");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_EQ(store->GetString("", ""), "empty key");

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey(""));
    store->SetInt("b", 3); // still usable after deleting everything
    store->Save();
    EXPECT_EQ(store->GetInt("b", 0), 3);
}

TEST_P(PreferencesStoreTest, ConcurrentCallersSeeTheirOwnValues) {
    constexpr int kThreads = 4, kKeys = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < kKeys; ++i) {
                const std::string key = std::to_string(t) + "/" + std::to_string(i);
                // With fewer than 1000 keys per thread, no two pairs share a value: thread 3 and
                // key 49 give 3049. A mix-up between threads would therefore be seen.
                store->SetInt(key, t * 1000 + i);
                EXPECT_EQ(store->GetInt(key, -1), t * 1000 + i);
            }
        });
    // After all threads are joined, every value is read again to catch writes that a later one
    // overwrote or lost.
    for (auto& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kKeys; ++i)
            EXPECT_EQ(store->GetInt(std::to_string(t) + "/" + std::to_string(i), -1), t * 1000 + i);
}

TEST_P(PreferencesStoreTest, BatchesCommitTogetherAndNestedOnesUndoOnlyTheirOwn) {
    // PreferencesBatch takes a shared pointer, but the fixture's unique_ptr owns the store. The
    // empty deleter prevents a second delete.
    std::shared_ptr<IPreferencesStore> shared(store.get(), [](IPreferencesStore*) {});
    store->SetInt("kept", 1);
    store->SetString("gone", "x");
    {
        PreferencesBatch outer(shared);
        store->SetInt("kept", 2);
        store->SetString("outer", "o");
        EXPECT_EQ(store->GetInt("kept", 0), 2); // a batch reads its own writes
        {
            // Leaves its scope without Commit, so both its write and its delete are undone while
            // the outer batch keeps "kept" = 2 and goes on.
            PreferencesBatch inner(shared);
            store->SetString("inner", "abandoned");
            store->DeleteKey("gone");
        }
        EXPECT_FALSE(store->HasKey("inner"));
        EXPECT_TRUE(store->HasKey("gone"));
        {
            PreferencesBatch inner(shared);
            store->SetFloat("nested", 0.5f);
            // An inner commit hands its writes to the outer batch; they last once that one commits
            // too.
            inner.Commit();
        }
        outer.Commit();
    }
    EXPECT_EQ(store->GetInt("kept", 0), 2);
    EXPECT_EQ(store->GetString("outer", ""), "o");
    EXPECT_EQ(store->GetFloat("nested", 0), 0.5f);

    // An exception in the scope undoes the whole batch, inner commits included.
    try {
        PreferencesBatch outer(shared);
        store->SetInt("kept", 3);
        {
            PreferencesBatch inner(shared);
            // The most drastic inner change: although committed, it is undone with the outer
            // batch, and the earlier values come back.
            store->DeleteAll();
            inner.Commit();
        }
        throw std::runtime_error("failed half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store->GetInt("kept", 0), 2);
    EXPECT_EQ(store->GetString("outer", ""), "o");
}

// Another thread's call waits for the batch to end instead of joining it, so abandoning the batch keeps it.
TEST_P(PreferencesStoreTest, AnotherThreadsWriteIsNotPartOfABatch) {
    std::shared_ptr<IPreferencesStore> shared(store.get(), [](IPreferencesStore*) {});
    // Declared outside the batch's scope because it can be joined only after the batch has ended.
    // Joining inside would wait forever: the thread waits for the batch, and the batch for the
    // join.
    std::thread other;
    {
        PreferencesBatch batch(shared);
        store->SetInt("mine", 1);
        // Whether this write is tried during the batch or starts after it, the expected result is
        // the same, so the test does not depend on timing.
        other = std::thread([this] { store->SetInt("theirs", 2); });
    }
    other.join();
    EXPECT_FALSE(store->HasKey("mine"));
    EXPECT_EQ(store->GetInt("theirs", 0), 2);
}

// The parameter doubles as the suffix of the test name, so it may hold just letters, digits and
// underscores. "Sqlite" must also match the text compared in SetUp.
INSTANTIATE_TEST_SUITE_P(Stores, PreferencesStoreTest, ::testing::Values("Memory", "Sqlite"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace Engine
