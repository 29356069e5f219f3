#include "engine/prefs/PreferencesError.h"
#include "engine/prefs/SqlitePreferencesStore.h"
#include "tests/engine/settings/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

namespace Engine {
namespace {

std::string Content(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The error names the file, and the file is as it was.
void ExpectRefused(const std::filesystem::path& file) {
    try {
        SqlitePreferencesStore store(file);
        FAIL() << "opened " << file;
    } catch (const PreferencesError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_EQ(e.File(), file);
    }
}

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
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            // Left open on purpose: the kill must find the last set in the WAL, not merged by a clean close.
            auto* store = new SqlitePreferencesStore(file);
            store->SetString("before", "kept");
            store->SetInt("last", 99);
        } catch (...) {
            _exit(3);
        }
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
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

TEST_F(SqlitePreferencesStoreTest, ADatabaseWhosePrefsTableIsNotOursIsRefused) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ExpectRefused(file);
}

} // namespace
} // namespace Engine
