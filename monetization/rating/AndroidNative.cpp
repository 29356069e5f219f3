/*
 * Runs the rate-us plug-in's static Java methods from C++. Both requests pack their texts into an
 * argument list and go through CallStatic, which wraps the manager class, fetches the current
 * activity from the player class and hands it a runnable that makes the call. Nothing is returned,
 * since the call may run later.
 */
#include "monetization/rating/AndroidNative.h"

#include "platform/android/JavaBridge.h"
#include "platform/android/JavaClass.h"

#include <utility>

namespace Vorbex::Services::MetaGame::Rating {

void AndroidNative::CallStatic(const std::string& methodName, std::vector<Platform::Android::JavaValue> args) {
    using Platform::Android::JavaBridge;
    using Platform::Android::JavaObject;
    const JavaObject manager{std::string(kPopUpManagerClass)};
    const auto activity = Platform::Android::JavaClass(std::string(JavaBridge::kPlayerClass))
                              .GetStatic<JavaObject>(JavaBridge::kCurrentActivityField);
    // Off the UI thread runOnUiThread only queues the runnable, so the lambda owns the manager,
    // name and arguments; references would dangle once this method returns.
    activity.Call("runOnUiThread", JavaBridge::Runnable([manager, methodName, args = std::move(args)] {
                      manager.CallStaticWithArguments(methodName, args);
                  }));
}

void AndroidNative::showRateUsPopUP(const std::string& title, const std::string& message, const std::string& rate,
                                    const std::string& remind, const std::string& declined) {
    CallStatic("ShowRatePopup", {title, message, rate, remind, declined});
}

void AndroidNative::RedirectToAppStoreRatingPage(const std::string& appLink) {
    CallStatic("OpenAppRatingPage", {appLink});
}

} // namespace Vorbex::Services::MetaGame::Rating
