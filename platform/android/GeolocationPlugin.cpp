/*
 * Answers three location questions from engine settings in the place of a Java class. Register
 * gives the bridge a factory that makes a new object per construction, and Call checks the request
 * before reading the setting. JavaBridge::ResetForTests drops the registration, so Register has to
 * run again after it.
 */
#include "platform/android/GeolocationPlugin.h"

#include "platform/android/JavaBridge.h"

#include "engine/settings/Settings.h"

#include <memory>

namespace Platform::Android {

namespace {

bool InEurope() { return Engine::Settings::GetBool(GeolocationPlugin::kInEuropeSetting, false); }

// A setting that is present but empty counts as absent: an empty ISO code still answers "US".
std::string TextSetting(std::string_view name, std::string_view fallback) {
    const auto value = Engine::Settings::Get(name);
    return value && !value->empty() ? *value : std::string(fallback);
}

} // namespace

void GeolocationPlugin::Register() {
    JavaClassStandIn standIn;
    standIn.construct = [](const std::vector<JavaValue>& arguments) -> std::shared_ptr<JavaStandIn> {
        if (!arguments.empty()) {
            throw JavaException("java.lang.NoSuchMethodError: " + std::string(kClassName) +
                                " has only a constructor without arguments");
        }
        return std::make_shared<GeolocationPlugin>();
    };
    JavaBridge::RegisterClass(std::string(kClassName), std::move(standIn));
}

JavaValue GeolocationPlugin::Call(const std::string& method, const std::vector<JavaValue>& arguments) {
    const JavaObject* activity = arguments.size() == 1 ? arguments[0].Get<JavaObject>() : nullptr;
    const bool known = method == "isInEurope" || method == "getIsoCode" || method == "getTimeZone";
    if (!known || !activity || !(*activity == JavaBridge::CurrentActivity())) {
        throw JavaException("java.lang.NoSuchMethodError: " + std::string(kClassName) + "." + method +
                            " takes the current activity only");
    }
    if (method == "isInEurope") return JavaValue(InEurope());
    if (method == "getIsoCode") return JavaValue(TextSetting(kIsoCodeSetting, kDefaultIsoCode));
    // Only getTimeZone gets here, because the check above lets just three names through. A further
    // method needs its own branch before this line.
    return JavaValue(TextSetting(kTimeZoneSetting, kDefaultTimeZone));
}

} // namespace Platform::Android
