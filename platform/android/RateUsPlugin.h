#pragma once

#include "platform/android/JavaStandIn.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Android {

// Our stand-in for the native rate-us pop-up plug-in. Its pop-up manager class (built without arguments) has two
// static methods, which Android wants on the UI thread (inside the activity's "runOnUiThread"):
//   "ShowRatePopup"(title, message, rate text, remind text, decline text) shows the dialog;
//   "OpenAppRatingPage"(store link) opens the store's page.
// Each is recorded. The player's answer is the scene message "OnRatePopUpCallBack" to the object
// "AndroidRateUsPopUp" with the pressed button's index as text (0 rate, 1 remind, 2 decline); tests send it
// with Answer. The stand-in never answers by itself.
class RateUsPlugin : public JavaStandIn {
public:
    static constexpr std::string_view kClassName = "com.jewelworkshop.plugins.rateus.RatePopUpManager";
    static constexpr std::string_view kReceiverObject = "AndroidRateUsPopUp";
    static constexpr std::string_view kCallbackMethod = "OnRatePopUpCallBack";

    struct Popup {
        std::string title;
        std::string message;
        std::string rate;
        std::string remind;
        std::string decline;
    };

    // Registers the class with the bridge (composition root, tests).
    static void Register();

    // The dialogs shown and the store pages opened, in order.
    static const std::vector<Popup>& Shown();
    static const std::vector<std::string>& OpenedPages();
    // Sends the plug-in's answer; it arrives at the next frame.
    static void Answer(std::string buttonIndex);
    static void ResetForTests();

    // Throws JavaException: the manager has no instance methods.
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override;
    // Throws JavaException for another method, other arguments, or a call outside the UI thread.
    JavaValue CallStatic(const std::string& method, const std::vector<JavaValue>& arguments) override;
};

} // namespace Platform::Android
