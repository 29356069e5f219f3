#pragma once

#include "platform/android/JavaObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::Rating {

// The calls into the native rate-us pop-up plug-in. Each makes a new pop-up manager and runs the static call on
// the current activity's UI thread. A failing Java call is not caught here.
class AndroidNative {
public:
    static constexpr std::string_view kPopUpManagerClass = "com.jewelworkshop.plugins.rateus.RatePopUpManager";

    static void CallStatic(const std::string& methodName, std::vector<Platform::Android::JavaValue> args);
    static void showRateUsPopUP(const std::string& title, const std::string& message, const std::string& rate,
                                const std::string& remind, const std::string& declined);
    static void RedirectToAppStoreRatingPage(const std::string& appLink);
};

} // namespace Vorbex::Services::MetaGame::Rating
