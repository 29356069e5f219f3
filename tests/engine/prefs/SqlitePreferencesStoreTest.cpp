#include "engine/prefs/PreferencesError.h"
#include "engine/prefs/SqlitePreferencesStore.h"
#include "tests/engine/settings/TempFolder.h"
#include "tests/support/KilledChild.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

namespace Engine {
namespace {

using Testing::RunInKilledChild;

std::string Content(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The error names the file (and says why, when reason is given).
void ExpectRefused(const std::filesystem::path& file, const std::string& reason = {},
                   std::chrono::milliseconds lockWait = SqlitePreferencesStore::kLockWait) {
    try {
        SqlitePreferencesStore store(file, lockWait);
        FAIL() << "opened " << file;
    } catch (const PreferencesError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        EXPECT_EQ(e.File(), file);
    }
}

// Runs statements on the file through a plain SQLite connection.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string CreatePrefs() { return std::string(SqlitePreferencesStore::kCreateTable) + ";"; }

class SqlitePreferencesStoreTest : public ::testing::Test {
protected:
    Testing::TempFolder folder;
    std::filesystem::path file = folder / "prefs.sqlite";
};

TEST_F(SqlitePreferencesStoreTest, ValuesSurviveClosingAndReopening) {
    {
        SqlitePreferencesStore store(file);
        store.SetString("name", "ruby");
        store.SetInt("level", 12);
        store.SetFloat("volume", 0.75f);
        store.SetString("gone", "x");
        store.DeleteKey("gone");
    }
    SqlitePreferencesStore store(file);
    EXPECT_EQ(store.GetString("name", ""), "ruby");
    EXPECT_EQ(store.GetInt("level", 0), 12);
    EXPECT_EQ(store.GetFloat("volume", 0), 0.75f);
    EXPECT_EQ(store.GetInt("name", -1), -1); // the type survives too
    EXPECT_FALSE(store.HasKey("gone"));
}

TEST_F(SqlitePreferencesStoreTest, ASetSurvivesAKillRightAfterItReturns) {
    RunInKilledChild([&] {
        // Left open on purpose: the kill must find the last set in the WAL, not merged by a clean close.
        auto* store = new SqlitePreferencesStore(file);
        store->SetString("before", "kept");
        store->SetInt("last", 99);
    });
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite-wal"));

    SqlitePreferencesStore store(file);
    EXPECT_EQ(store.GetString("before", ""), "kept");
    EXPECT_EQ(store.GetInt("last", 0), 99);
}

TEST_F(SqlitePreferencesStoreTest, AFileThatIsNotADatabaseIsRefusedAndLeftUntouched) {
    std::string garbage;
    for (int i = 0; i < 200; ++i) garbage += "player progress, not a database " + std::to_string(i) + "\n";
    std::ofstream(file, std::ios::binary) << garbage;

    ExpectRefused(file);
    EXPECT_EQ(Content(file), garbage);
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite-wal"));
}

TEST_F(SqlitePreferencesStoreTest, ADamagedDatabaseIsRefusedAndLeftUntouched) {
    {
        SqlitePreferencesStore store(file);
        for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = Content(file);
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t i = 4096; i < 4096 + 64; ++i) bytes[i] = '\x5A'; // the header of the second page
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    ExpectRefused(file);
    EXPECT_EQ(Content(file), bytes);
}

TEST_F(SqlitePreferencesStoreTest, AnUnopenablePathIsRefusedWithItsName) {
    std::filesystem::create_directory(folder / "a-folder");
    ExpectRefused(folder / "a-folder");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a-folder"));

    std::ofstream(folder / "plain-file") << "content";
    ExpectRefused(folder / "plain-file" / "prefs.sqlite");
    EXPECT_EQ(Content(folder / "plain-file"), "content");

    ExpectRefused(folder / "missing-folder" / "prefs.sqlite");
    EXPECT_FALSE(std::filesystem::exists(folder / "missing-folder"));
}

// Checked before anything is written: a refused database keeps every byte, its journal mode included.
TEST_F(SqlitePreferencesStoreTest, ADatabaseOfAnotherLayoutIsRefusedAndLeftUntouched) {
    struct Case {
        const char* name;
        std::string sql;
        const char* reason;
    };
    const Case cases[] = {
        {"another program's tables", "CREATE TABLE scores (player TEXT, points INTEGER); "
                                     "INSERT INTO scores VALUES ('lu', 12);",
         "another program (it holds scores and no prefs table)"},
        {"another program's tables, WAL", "PRAGMA journal_mode=WAL; CREATE TABLE scores (player TEXT);",
         "another program (it holds scores and no prefs table)"},
        {"ours and more", CreatePrefs() + "CREATE TABLE extra (x);", "another program (it holds extra)"},
        {"a prefs table of other columns", "CREATE TABLE prefs (name TEXT);", "its prefs table has other columns"},
        {"no table at all", "PRAGMA user_version = 7;", "it holds no prefs table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder / (std::string(c.name) + ".sqlite");
        RunSql(path, c.sql.c_str());
        const std::string before = Content(path);
        ASSERT_FALSE(before.empty());
        ExpectRefused(path, c.reason);
        EXPECT_EQ(Content(path), before);
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            EXPECT_FALSE(std::filesystem::exists(path.string() + suffix)) << suffix;
    }
}

// A zero-byte file is what a crash right after creating the file leaves; a file that holds our table in the
// rollback journal is what a crash before the switch to WAL leaves. Both are taken as ours.
TEST_F(SqlitePreferencesStoreTest, WhatACrashDuringCreationLeavesIsOpened) {
    std::ofstream(folder / "empty.sqlite").flush();
    RunSql(folder / "rollback.sqlite", CreatePrefs().c_str());
    for (const char* name : {"empty.sqlite", "rollback.sqlite"}) {
        SCOPED_TRACE(name);
        {
            SqlitePreferencesStore store(folder / name);
            store.SetString("k", "v");
        }
        SqlitePreferencesStore store(folder / name);
        EXPECT_EQ(store.GetString("k", ""), "v");
    }
}

// A second process holding the file locked: the error says so and names the file, and the file is unchanged.
TEST_F(SqlitePreferencesStoreTest, AFileLockedByAnotherProcessIsReportedInUse) {
    struct Case {
        const char* name;
        bool wal;
        const char* lock;
    };
    for (const Case c : {Case{"WAL, exclusive locking", true, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                                              "INSERT INTO prefs VALUES ('k', 1, 'v');"},
                         Case{"rollback journal, exclusive transaction", false, "BEGIN EXCLUSIVE;"}}) {
        SCOPED_TRACE(c.name);
        const auto path = folder / (std::string(c.name) + ".sqlite");
        if (c.wal) {
            SqlitePreferencesStore created(path);
        } else {
            RunSql(path, CreatePrefs().c_str());
        }
        const std::string before = Content(path);

        int locked[2], release[2];
        ASSERT_EQ(pipe(locked), 0);
        ASSERT_EQ(pipe(release), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(locked[0]);
            close(release[1]); // so that the parent closing its end ends the wait below
            sqlite3* db = nullptr;
            if (sqlite3_open(path.c_str(), &db) != SQLITE_OK || sqlite3_exec(db, c.lock, nullptr, nullptr, nullptr))
                _exit(3);
            char byte = 1;
            if (write(locked[1], &byte, 1) != 1) _exit(4);
            while (read(release[0], &byte, 1) > 0) {
            }
            _exit(0); // the lock goes with the process, the transaction is never committed
        }
        close(locked[1]);
        close(release[0]);
        char byte = 0;
        ASSERT_EQ(read(locked[0], &byte, 1), 1) << "the child could not lock the file";

        // No wait: the lock is held until the child is released.
        ExpectRefused(path, "is in use by another process", std::chrono::milliseconds(0));
        EXPECT_EQ(Content(path), before);

        close(release[1]);
        close(locked[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        SqlitePreferencesStore store(path);
        EXPECT_FALSE(store.HasKey("k"));
    }
}

// A batch is one transaction: a process killed inside it keeps none of its writes, one killed after its
// commit keeps them all.
TEST_F(SqlitePreferencesStoreTest, AKilledBatchKeepsAllOrNoneOfItsWrites) {
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "killed after the commit" : "killed inside the batch");
        std::filesystem::remove(file);
        RunInKilledChild([&] {
            auto* store = new SqlitePreferencesStore(file); // left open: no clean close may help
            store->SetInt("before", 1);
            store->BeginBatch();
            store->SetString("value", "v");
            store->BeginBatch();
            store->SetString("list", "[\"value\"]");
            store->CommitBatch();
            if (committed) store->CommitBatch();
        });

        SqlitePreferencesStore store(file);
        EXPECT_EQ(store.GetInt("before", 0), 1);
        EXPECT_EQ(store.HasKey("value"), committed);
        EXPECT_EQ(store.HasKey("list"), committed);
    }
}

} // namespace
} // namespace Engine
