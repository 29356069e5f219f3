/*
 * Runs the static preferences calls against a memory store and real SQLite files in a temporary
 * folder. One current store serves every call, so opening a file or going back to memory changes
 * what all later reads see. The path tests set their Settings values before asking for the default
 * file, and the fixture clears store, settings and application state on both sides of a test so
 * that none of it leaks into the next.
 */
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesError.h"
#include "engine/settings/Application.h"
#include "engine/settings/Settings.h"
#include "tests/engine/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Engine {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::ResetForTests();
        Application::ResetForTests();
        Preferences::ResetForTests();
    }
    // Runs while the folder member still exists, so the store can leave its file before the folder
    // object is destroyed.
    void TearDown() override {
        Preferences::ResetForTests();
        Settings::ResetForTests();
        Application::ResetForTests();
    }
    Testing::TempFolder folder;
};

TEST_F(PreferencesTest, TestsStartOnAnEmptyMemoryStore) {
    EXPECT_FALSE(Preferences::HasKey("x"));
    Preferences::SetString("x", "1");
    Preferences::SetInt("n", 5);
    Preferences::SetFloat("f", 1.5f);
    EXPECT_EQ(Preferences::GetString("x"), "1");
    EXPECT_EQ(Preferences::GetInt("n"), 5);
    EXPECT_EQ(Preferences::GetFloat("f"), 1.5f);
    // Without a default argument, an absent key reads as an empty text or as 0, so HasKey is
    // needed to tell it from a stored one.
    EXPECT_EQ(Preferences::GetString("missing"), "");
    EXPECT_EQ(Preferences::GetInt("missing"), 0);
    Preferences::DeleteKey("x");
    EXPECT_FALSE(Preferences::HasKey("x"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("n"));

    Preferences::SetInt("n", 5);
    // The value is present at this point, so its absence afterwards is the work of the reset.
    Preferences::ResetForTests();
    EXPECT_FALSE(Preferences::HasKey("n"));
}

TEST_F(PreferencesTest, OpenDefaultUsesThePrefsFileUnderThePersistentFolder) {
    Settings::Set("persistent-data-path", (folder / "data").string());
    EXPECT_EQ(Preferences::DefaultFile(), folder / "data" / "prefs.sqlite");
    Preferences::OpenDefault();
    Preferences::SetString("saved", "yes");
    Preferences::Save();
    // The value must not show here: the memory store starts empty and takes nothing over from the
    // file.
    Preferences::UseMemoryStore();
    EXPECT_FALSE(Preferences::HasKey("saved"));
    Preferences::OpenFile(folder / "data" / "prefs.sqlite");
    EXPECT_EQ(Preferences::GetString("saved"), "yes");

    // DefaultFile reads the settings at each call, so the new value counts even after a store was
    // opened by default.
    Settings::Set("prefs-file", (folder / "elsewhere.sqlite").string());
    EXPECT_EQ(Preferences::DefaultFile(), folder / "elsewhere.sqlite");
}

TEST_F(PreferencesTest, ABadFileIsRefusedAndTheStoreInUseStays) {
    Preferences::SetString("kept", "in memory");
    std::ofstream(folder / "bad.sqlite") << "not a database at all, definitely not";
    // The new store has to open successfully before it replaces the current one; otherwise the
    // failure would lose "kept".
    EXPECT_THROW(Preferences::OpenFile(folder / "bad.sqlite"), PreferencesError);
    EXPECT_EQ(Preferences::GetString("kept"), "in memory");
}

} // namespace
} // namespace Engine
