/*
 * Checks the static preferences interface: typed values with their fallbacks, the choice of the
 * default file, and switching between the memory store and SQLite files. The store in use is
 * shared by the whole process, and the default file depends on Settings, so the fixture resets
 * both around each test. Values go through whichever store was chosen last, which is why the tests
 * switch stores to tell saved values from remembered ones.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferencesError.h"
#include "engine/settings/Application.h"
#include "engine/settings/Settings.h"
#include "tests/engine/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::ResetForTests();
        Application::ResetForTests();
        PlayerPrefs::ResetForTests();
    }
    // The preferences are reset first, so a file opened by the test is let go before the folder
    // member is destroyed, which happens after TearDown.
    void TearDown() override {
        PlayerPrefs::ResetForTests();
        Settings::ResetForTests();
        Application::ResetForTests();
    }
    Testing::TempFolder folder;
};

TEST_F(PlayerPrefsTest, TestsStartOnAnEmptyMemoryStore) {
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    PlayerPrefs::SetString("x", "1");
    PlayerPrefs::SetInt("n", 5);
    PlayerPrefs::SetFloat("f", 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("x"), "1");
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    PlayerPrefs::DeleteKey("x");
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("n"));

    // Set again because DeleteAll has just emptied the store; otherwise the check after the reset
    // would prove nothing.
    PlayerPrefs::SetInt("n", 5);
    PlayerPrefs::ResetForTests();
    EXPECT_FALSE(PlayerPrefs::HasKey("n"));
}

TEST_F(PlayerPrefsTest, OpenDefaultUsesThePrefsFileUnderThePersistentFolder) {
    // Must come before OpenDefault, which takes its path from this setting.
    Settings::Set("persistent-data-path", (folder / "data").string());
    EXPECT_EQ(PlayerPrefs::DefaultFile(), folder / "data" / "prefs.sqlite");
    PlayerPrefs::OpenDefault();
    PlayerPrefs::SetString("saved", "yes");
    PlayerPrefs::Save();
    // Leaving the file for an empty memory store ensures that the "yes" read later comes from
    // disk.
    PlayerPrefs::UseMemoryStore();
    EXPECT_FALSE(PlayerPrefs::HasKey("saved"));
    PlayerPrefs::OpenFile(folder / "data" / "prefs.sqlite");
    EXPECT_EQ(PlayerPrefs::GetString("saved"), "yes");

    // The explicit file wins although persistent-data-path is still set.
    Settings::Set("prefs-file", (folder / "elsewhere.sqlite").string());
    EXPECT_EQ(PlayerPrefs::DefaultFile(), folder / "elsewhere.sqlite");
}

TEST_F(PlayerPrefsTest, ABadFileIsRefusedAndTheStoreInUseStays) {
    PlayerPrefs::SetString("kept", "in memory");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // file is opened.
    std::ofstream(folder / "bad.sqlite") << "not a database at all, definitely not";
    EXPECT_THROW(PlayerPrefs::OpenFile(folder / "bad.sqlite"), PreferencesError);
    EXPECT_EQ(PlayerPrefs::GetString("kept"), "in memory");
}

} // namespace
} // namespace Engine
