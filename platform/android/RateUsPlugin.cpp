/*
 * Plays the rate-us plug-in by checking each static call and storing what it asked for. A call
 * passes three gates in order, the method name, its arguments and the UI thread, and is stored
 * only after all of them, so a refused call leaves no trace here. The stored lists belong to the
 * process and not to an object, which lets the static readers see calls made through any instance.
 * Answers travel the other way, as a scene message, and do not depend on a dialog having been
 * shown.
 */
#include "platform/android/RateUsPlugin.h"

#include "platform/android/JavaBridge.h"

#include "engine/scene/SceneMessages.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace Platform::Android {

namespace {

struct Recorded {
    std::vector<RateUsPlugin::Popup> shown;
    std::vector<std::string> opened;
};

Recorded& TheRecord() {
    static Recorded record;
    return record;
}

// Marked as not returning, so the callers need no return value or further branch after it.
[[noreturn]] void NoSuchMethod(const std::string& method, std::string_view why) {
    throw JavaException("java.lang.NoSuchMethodError: " + std::string(RateUsPlugin::kClassName) + "." + method + " " +
                        std::string(why));
}

// The arguments as texts, when there are `count` of them and each is a string.
bool Texts(const std::vector<JavaValue>& arguments, std::size_t count, std::vector<std::string>& texts) {
    if (arguments.size() != count) return false;
    for (const JavaValue& argument : arguments) {
        // The match is exact: a null or a number among the arguments refuses the whole call. Texts
        // before it are already appended by then, which does no harm as the callers throw on
        // false.
        const std::string* text = argument.Get<std::string>();
        if (!text) return false;
        texts.push_back(*text);
    }
    return true;
}

} // namespace

void RateUsPlugin::Register() { JavaBridge::RegisterPlugin<RateUsPlugin>(kClassName); }

const std::vector<RateUsPlugin::Popup>& RateUsPlugin::Shown() { return TheRecord().shown; }

const std::vector<std::string>& RateUsPlugin::OpenedPages() { return TheRecord().opened; }

void RateUsPlugin::Answer(std::string buttonIndex) {
    Engine::SceneMessages::Send(std::string(kReceiverObject), std::string(kCallbackMethod), std::move(buttonIndex));
}

// Empties the record in place, so references got earlier from Shown or OpenedPages stay valid and
// now see empty lists.
void RateUsPlugin::ResetForTests() { TheRecord() = Recorded{}; }

JavaValue RateUsPlugin::Call(const std::string& method, const std::vector<JavaValue>&) {
    NoSuchMethod(method, "is not an instance method");
}

JavaValue RateUsPlugin::CallStatic(const std::string& method, const std::vector<JavaValue>& arguments) {
    std::vector<std::string> texts;
    if (method == "ShowRatePopup") {
        if (!Texts(arguments, 5, texts)) NoSuchMethod(method, "takes five strings");
    } else if (method == "OpenAppRatingPage") {
        if (!Texts(arguments, 1, texts)) NoSuchMethod(method, "takes one string");
    } else {
        NoSuchMethod(method, "does not exist");
    }
    // Checked last, so a call with wrong arguments outside the UI thread reports the missing
    // method and not the thread.
    if (!JavaBridge::OnUiThread()) {
        throw JavaException("android.view.ViewRootImpl$CalledFromWrongThreadException: " + method +
                            " must run on the UI thread");
    }
    if (method == "ShowRatePopup") {
        // The order must follow Popup's fields: texts[2] is the rate button, texts[3] remind and
        // texts[4] decline.
        TheRecord().shown.push_back({texts[0], texts[1], texts[2], texts[3], texts[4]});
    } else {
        TheRecord().opened.push_back(texts[0]);
    }
    // An empty value stands for Java's void, so a caller that asks for a typed result gets a
    // JavaException.
    return {};
}

} // namespace Platform::Android
