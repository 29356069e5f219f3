/*
 * Checks a plug-in that answers questions about the player's region from engine settings, called
 * through Java objects as the game would call it. Each call passes through the bridge and must
 * carry the current activity as its one argument. The bridge and the settings are both global, so
 * the fixture resets both and registers the plug-in anew for every test.
 */
#include "platform/android/GeolocationPlugin.h"

#include "platform/android/JavaBridge.h"
#include "platform/android/JavaClass.h"

#include "engine/settings/Settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace Platform::Android;

class GeolocationPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaBridge::ResetForTests();
        Engine::Settings::ResetForTests();
        GeolocationPlugin::Register();
    }
    void TearDown() override {
        JavaBridge::ResetForTests();
        Engine::Settings::ResetForTests();
    }
    // Makes a new Java object on each call, so no check can lean on state left in an earlier one.
    static JavaObject Plugin() { return JavaObject(std::string(GeolocationPlugin::kClassName)); }
};

TEST_F(GeolocationPluginTest, AnswersComeFromTheSettingsOutsideEuropeByDefault) {
    struct Case {
        std::optional<std::string> inEurope, isoCode, timeZone;
        bool expectedInEurope;
        std::string expectedIso, expectedZone;
    };
    // A nullopt leaves the setting alone. The last row sets the code and the zone to empty text,
    // which gives the same defaults as not setting them.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, false, "US", "America/New_York"},
        {"true", "FR", "Europe/Paris", true, "FR", "Europe/Paris"},
        {"false", "", "", false, "US", "America/New_York"},
    };
    for (const Case& c : cases) {
        // A row that leaves a setting out must not find a value from the row before it.
        Engine::Settings::ResetForTests();
        if (c.inEurope) Engine::Settings::Set(GeolocationPlugin::kInEuropeSetting, *c.inEurope);
        if (c.isoCode) Engine::Settings::Set(GeolocationPlugin::kIsoCodeSetting, *c.isoCode);
        if (c.timeZone) Engine::Settings::Set(GeolocationPlugin::kTimeZoneSetting, *c.timeZone);
        const JavaObject activity = JavaBridge::CurrentActivity();
        EXPECT_EQ(Plugin().Call<bool>("isInEurope", activity), c.expectedInEurope);
        EXPECT_EQ(Plugin().Call<std::string>("getIsoCode", activity), c.expectedIso);
        EXPECT_EQ(Plugin().Call<std::string>("getTimeZone", activity), c.expectedZone);
    }
}

TEST_F(GeolocationPluginTest, EveryMethodWantsTheCurrentActivityAlone) {
    const JavaObject activity = JavaBridge::CurrentActivity();
    // The refused calls are, in order: no argument, text in place of the activity, one argument
    // too many, an unknown method, and a constructor given an argument.
    EXPECT_THROW(Plugin().Call<bool>("isInEurope"), JavaException);
    EXPECT_THROW(Plugin().Call<bool>("isInEurope", "activity"), JavaException);
    EXPECT_THROW(Plugin().Call<bool>("isInEurope", activity, true), JavaException);
    EXPECT_THROW(Plugin().Call<bool>("isInAsia", activity), JavaException);
    EXPECT_THROW(JavaObject(std::string(GeolocationPlugin::kClassName), activity), JavaException);
}

TEST_F(GeolocationPluginTest, AnInEuropeSettingThatIsNoFlagIsRefused) {
    // Setting the text succeeds; the error comes only when the method reads it, and as a settings
    // error, not a Java one.
    Engine::Settings::Set(GeolocationPlugin::kInEuropeSetting, "yes");
    EXPECT_THROW(Plugin().Call<bool>("isInEurope", JavaBridge::CurrentActivity()), Engine::SettingsError);
}

} // namespace
