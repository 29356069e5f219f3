#pragma once

#include "platform/android/JavaStandIn.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Android {

// Our stand-in for the maker's geolocation plug-in: "isInEurope" (boolean), "getIsoCode" and "getTimeZone"
// (strings), each taking the current activity. Its answers are the settings below, read at every call (tests set
// them through Engine::Settings); by default the player is outside Europe.
class GeolocationPlugin : public JavaStandIn {
public:
    static constexpr std::string_view kClassName = "com.vorbex.quivraandroid.geolocation.PlexaBridge";
    static constexpr std::string_view kInEuropeSetting = "geolocation-in-europe";
    static constexpr std::string_view kIsoCodeSetting = "geolocation-iso-code";
    static constexpr std::string_view kTimeZoneSetting = "geolocation-time-zone";
    static constexpr std::string_view kDefaultIsoCode = "US";
    static constexpr std::string_view kDefaultTimeZone = "America/New_York";

    // Registers the class with the bridge (composition root, tests).
    static void Register();

    // Throws JavaException for another method, a call without the current activity first or with more
    // arguments; Engine::SettingsError for an in-Europe setting that is neither "true" nor "false".
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override;
};

} // namespace Platform::Android
