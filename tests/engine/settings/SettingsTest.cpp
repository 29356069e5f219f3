/*
 * Checks how settings are looked up and parsed: a value set by code wins over a command line
 * option, that over an environment variable, and that over the default. Init reads the options and
 * refuses bad values of known settings, and the typed getters convert the text or return their
 * fallback. Environment variables belong to the whole process, so the fixture notes the ones it
 * sets and removes them after each test.
 */
#include "engine/settings/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Engine {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::ResetForTests(); }
    void TearDown() override {
        for (const auto& name : variables) ::unsetenv(name.c_str());
        Settings::ResetForTests();
    }
    // Sets variables through here only, as the noted name is what lets TearDown remove it; one
    // left over would change the defaults seen by later tests.
    void SetEnv(const std::string& name, const std::string& value) {
        variables.push_back(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    static void Init(std::vector<const char*> args) {
        args.insert(args.begin(), "jewel_game");
        Settings::Init(static_cast<int>(args.size()), args.data());
    }
    std::vector<std::string> variables;
};

TEST_F(SettingsTest, TestValueBeatsOptionBeatsEnvironmentBeatsDefault) {
    EXPECT_EQ(Settings::Get("app-version"), "1.0.0");
    // The default has already been read once, so the variable must be looked up at each call and
    // not remembered.
    SetEnv("JEWEL_APP_VERSION", "2.0.0");
    EXPECT_EQ(Settings::Get("app-version"), "2.0.0");
    Init({"--app-version=3.0.0"});
    EXPECT_EQ(Settings::Get("app-version"), "3.0.0");
    Settings::Set("app-version", "4.0.0");
    EXPECT_EQ(Settings::Get("app-version"), "4.0.0");
    // Removes just the value set by code, which uncovers the option beneath it.
    Settings::Unset("app-version");
    EXPECT_EQ(Settings::Get("app-version"), "3.0.0");
}

TEST_F(SettingsTest, OptionFormsAndArguments) {
    // An option without "=" takes the next word as its value unless that begins with "--". So
    // "--offset" takes "-5", while "--verbose" is followed by "--empty=" and becomes "true".
    // "first" is a plain argument because "300" already served as the value of "--frames".
    Init({"--frames", "300", "first", "--device-name=My Phone", "--offset", "-5", "--verbose", "--empty=",
          "second", "--", "--not-an-option", "--last"});
    EXPECT_EQ(Settings::Get("frames"), "300");
    EXPECT_EQ(Settings::GetInt("frames", 0), 300);
    EXPECT_EQ(Settings::Get("device-name"), "My Phone");
    EXPECT_EQ(Settings::GetInt("offset", 0), -5);
    EXPECT_EQ(Settings::Get("verbose"), "true");
    EXPECT_EQ(Settings::Get("empty"), "");
    EXPECT_EQ(Settings::Get("last"), std::nullopt); // after "--" everything is an argument
    EXPECT_EQ(Settings::Arguments(), (std::vector<std::string>{"first", "second", "--not-an-option", "--last"}));
    EXPECT_EQ(Settings::Get("unknown"), std::nullopt);
    EXPECT_EQ(Settings::GetString("unknown", "fallback"), "fallback");
    EXPECT_EQ(Settings::GetInt("unknown", 7), 7);
    // A bare option is a flag; an empty one keeps the fallback.
    EXPECT_TRUE(Settings::GetBool("verbose", false));
    EXPECT_TRUE(Settings::GetBool("empty", true));
    EXPECT_FALSE(Settings::GetBool("unknown", false));
    Settings::Set("verbose", "false");
    EXPECT_FALSE(Settings::GetBool("verbose", true));
    // The value is "My Phone", which is neither true nor false. The fallback covers a missing or
    // empty value, not a wrong one.
    EXPECT_THROW(Settings::GetBool("device-name", false), SettingsError);
}

TEST_F(SettingsTest, InvalidKnownValuesAreRefusedNamingOptionAndVariable) {
    struct Case {
        const char* option;
        const char* variable;
        const char* value;
    };
    const Case cases[] = {
        {"--screen-width", "JEWEL_SCREEN_WIDTH", "wide"},
        {"--screen-dpi", "JEWEL_SCREEN_DPI", "4x"},
        {"--platform", "JEWEL_PLATFORM", "Amiga"},
        {"--install-mode", "JEWEL_INSTALL_MODE", "Sideloaded"},
        {"--internet-reachability", "JEWEL_INTERNET_REACHABILITY", "Wifi"},
        {"--system-language", "JEWEL_SYSTEM_LANGUAGE", "Klingon"},
    };
    for (const auto& c : cases) {
        // Kept in a named string because Init gets just the pointer from c_str().
        const std::string arg = std::string(c.option) + "=" + c.value;
        try {
            Init({arg.c_str()});
            // Records the failure without leaving the loop, so the remaining cases are still
            // tried.
            ADD_FAILURE() << "accepted " << arg;
        } catch (const SettingsError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.option), std::string::npos) << what;
            EXPECT_NE(what.find(c.variable), std::string::npos) << what;
            EXPECT_NE(what.find(c.value), std::string::npos) << what;
        }
    }
    // Clears what the refused calls may have left, so the next failure can only come from the
    // variable.
    Settings::ResetForTests();
    SetEnv("JEWEL_SCREEN_HEIGHT", "tall");
    // No option is given, yet Init checks values from the environment as well. The getter refuses
    // the same value instead of returning its fallback of 0.
    EXPECT_THROW(Init({}), SettingsError);
    EXPECT_THROW(Settings::GetInt("screen-height", 0), SettingsError);
}

TEST_F(SettingsTest, EveryKnownSettingHasAnEnvironmentNameAndAValidDefault) {
    // The name is put in upper case, dashes become underscores, and "JEWEL_" goes in front.
    EXPECT_EQ(Settings::EnvironmentName("persistent-data-path"), "JEWEL_PERSISTENT_DATA_PATH");
    for (const auto& info : Settings::Known()) {
        EXPECT_FALSE(info.meaning.empty()) << info.name;
        // A setting may have no check, and calling an empty one would throw; an empty default is
        // left out of the check too.
        if (info.isValid && !info.defaultValue.empty()) {
            EXPECT_TRUE(info.isValid(info.defaultValue)) << info.name;
        }
    }
    EXPECT_NO_THROW(Init({}));
}

} // namespace
} // namespace Engine
