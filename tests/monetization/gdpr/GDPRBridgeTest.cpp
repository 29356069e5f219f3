#include "monetization/gdpr/GDPRBridge.h"
#include "monetization/gdpr/iOSGDPRBridge.h"

#include "tests/monetization/gdpr/GDPRFixture.h"

#include <gtest/gtest.h>

namespace MonetizationTests {
namespace {

using Platform::Android::JavaBridge;
using Platform::Android::JavaException;
using Platform::Android::JavaObject;
using Vorbex::Services::ExternalServices::GDPR::GDPRBridge;
using Vorbex::Services::ExternalServices::GDPR::iOSGDPRBridge;
using Kind = JavaBridge::Record::Kind;

using GDPRBridgeTest = GDPRFixture;

TEST_F(GDPRBridgeTest, EachAnswerTakesTheActivityAndANewPlugInObject) {
    Engine::Settings::Set(Platform::Android::GeolocationPlugin::kIsoCodeSetting, "DE");
    Engine::Settings::Set(Platform::Android::GeolocationPlugin::kTimeZoneSetting, "Europe/Berlin");
    InEurope(true);
    GDPRBridge& bridge = GDPRBridge::Instance();
    EXPECT_TRUE(bridge.IsInEurope());
    EXPECT_EQ(bridge.GetIsoCode(), "DE");
    EXPECT_EQ(bridge.GetTimeZone(), "Europe/Berlin");

    const auto& records = JavaBridge::Records();
    // Three questions leave four records each: player class, activity field, new plug-in object,
    // method call. Question i therefore starts at index i * 4, and the getTimeZone call is record
    // 11.
    ASSERT_EQ(records.size(), 12u);
    const char* methods[] = {"isInEurope", "getIsoCode", "getTimeZone"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(methods[i]);
        const auto* call = &records[i * 4];
        EXPECT_EQ(call[0].kind, Kind::Class);
        EXPECT_EQ(call[0].className, JavaBridge::kPlayerClass);
        EXPECT_EQ(call[1].kind, Kind::StaticField);
        EXPECT_EQ(call[1].member, "currentActivity");
        EXPECT_EQ(call[2].kind, Kind::Object);
        EXPECT_EQ(call[2].className, "com.vorbex.quivraandroid.geolocation.PlexaBridge");
        EXPECT_TRUE(call[2].arguments.empty());
        EXPECT_EQ(call[3].kind, Kind::Call);
        // The matching id proves that the call went to the object made one record earlier.
        EXPECT_EQ(call[3].objectId, call[2].objectId);
        EXPECT_EQ(call[3].member, methods[i]);
        EXPECT_EQ(call[3].arguments, std::vector<Platform::Android::JavaValue>{JavaBridge::CurrentActivity()});
    }
    // Three objects: nothing is reused.
    EXPECT_NE(records[2].objectId, records[6].objectId);
}

TEST_F(GDPRBridgeTest, AFailingPlugInCallIsNotCaught) {
    // The failure is armed for a single call. The first question throws, and the second gets the
    // ordinary answer, false, because the fixture leaves the player outside Europe.
    JavaBridge::FailNextCall("com.vorbex.quivraandroid.geolocation.PlexaBridge", "isInEurope",
                             "java.lang.SecurityException: no location");
    EXPECT_THROW(GDPRBridge::Instance().IsInEurope(), JavaException);
    EXPECT_FALSE(GDPRBridge::Instance().IsInEurope());
}

TEST_F(GDPRBridgeTest, TheEditorAndIOSBridgesAnswerWithoutNativeCalls) {
    iOSGDPRBridge bridge;
    EXPECT_TRUE(bridge.IsInEurope());
    EXPECT_EQ(bridge.GetIsoCode(), "EDITOR");
    EXPECT_EQ(bridge.GetTimeZone(), "EDITOR");
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "[Editor] : Maybe in Europe"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "[Editor] IsoCode : Don't know bro"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "[Editor] TimeZone : Don't know bro"));
    EXPECT_TRUE(JavaBridge::Records().empty());
}

} // namespace
} // namespace MonetizationTests
