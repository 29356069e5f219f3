#pragma once

#include "monetization/gdpr/EditorGDPRBridge.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/JavaClass.h"

#include <string>
#include <string_view>
#include <utility>

namespace Vorbex::Services::ExternalServices::GDPR {

// Asks the maker's geolocation plug-in. Nothing is kept between calls: each one takes the current activity from
// the player class and makes a new plug-in object. A failing Java call is not caught here.
class AndroidGDPRBridge : public EditorGDPRBridge {
public:
    static constexpr std::string_view kPluginClass = "com.vorbex.quivraandroid.geolocation.PlexaBridge";

    bool IsInEurope() override;
    std::string GetIsoCode() override;
    std::string GetTimeZone() override;

protected:
    // The plug-in's method called with the current activity, then `parameters`.
    template <class T, class... Parameters>
    T CallNativeMethod(std::string_view methodName, Parameters&&... parameters) {
        const Platform::Android::JavaClass player{std::string(Platform::Android::JavaBridge::kPlayerClass)};
        const auto activity =
            player.GetStatic<Platform::Android::JavaObject>(Platform::Android::JavaBridge::kCurrentActivityField);
        const Platform::Android::JavaObject plugin{std::string(kPluginClass)};
        return plugin.Call<T>(methodName, activity, std::forward<Parameters>(parameters)...);
    }
};

} // namespace Vorbex::Services::ExternalServices::GDPR
