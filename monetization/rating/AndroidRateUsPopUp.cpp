/*
 * Shows the rate-us dialog and turns the plug-in's text answer into a MESSAGE_STATE. Create adds
 * this component to a new named scene object, stores the texts and shows the dialog; the answer
 * arrives through OnSceneMessage, is classified by ReadButton and is raised on one static event
 * shared by all receivers. The object then destroys itself, so a receiver serves one answer.
 * Create leaves appLink empty, and it has to be filled in before a rate answer arrives.
 */
#include "monetization/rating/AndroidRateUsPopUp.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "monetization/rating/AndroidNative.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>

namespace Vorbex::Services::MetaGame::Rating {

namespace {

enum class Button { Rate, Remind, Decline, Other, NotANumber };

// An integer text (surrounding blanks and a sign allowed); a number beyond 64 bits is still some other button.
Button ReadButton(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // text keeps its sign for the switch below, while digits loses it, because from_chars accepts
    // a minus but no plus.
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (digits.empty()) return Button::NotANumber;
    // With nothing but digits left, from_chars can fail only by overflow, so its error means a
    // number too large and not a bad text.
    for (char c : digits) {
        if (c < '0' || c > '9') return Button::NotANumber;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return Button::Other;
    switch (value) {
    case 0: return Button::Rate;
    // value has lost the sign, so the sign is looked at again: "-1" gives value 1 but Other, " +2
    // " gives Decline, and "-0" still gives Rate.
    case 1: return text.front() == '-' ? Button::Other : Button::Remind;
    case 2: return text.front() == '-' ? Button::Other : Button::Decline;
    default: return Button::Other;
    }
}

} // namespace

Engine::Event<MESSAGE_STATE>& AndroidRateUsPopUp::onRateUSPopupComplete() {
    // Built on first use and independent of any pop-up object, so a subscriber hears the answers
    // to every dialog.
    static Engine::Event<MESSAGE_STATE> event;
    return event;
}

Engine::Ref<AndroidRateUsPopUp> AndroidRateUsPopUp::Create() { return Create("Like the Game?", "Rate US"); }

Engine::Ref<AndroidRateUsPopUp> AndroidRateUsPopUp::Create(const std::string& title, const std::string& message) {
    return Create(title, message, "Rate Now", "Ask me later", "No, thanks");
}

Engine::Ref<AndroidRateUsPopUp> AndroidRateUsPopUp::Create(const std::string& title, const std::string& message,
                                                           const std::string& rate, const std::string& remind,
                                                           const std::string& declined) {
    // The receiver exists before the dialog is shown, so even a quick answer has an object to
    // reach.
    auto popup = Engine::GameObject::Create(std::string(kObjectName))->AddComponent<AndroidRateUsPopUp>();
    popup->title = title;
    popup->message = message;
    popup->rate = rate;
    popup->remind = remind;
    popup->declined = declined;
    try {
        AndroidNative::showRateUsPopUP(title, message, rate, remind, declined);
    } catch (...) {
        // No dialog, so no answer will come for this receiver.
        Engine::Object::Destroy(Engine::Ref<Engine::Object>(popup->GetGameObject()));
        throw;
    }
    return popup;
}

// Reuses this receiver: unlike Create it makes no new object, and it leaves this one in place when
// the Java call throws.
void AndroidRateUsPopUp::init() { AndroidNative::showRateUsPopUP(title, message, rate, remind, declined); }

void AndroidRateUsPopUp::OnRatePopUpCallBack(const std::string& buttonIndex) {
    MESSAGE_STATE state = MESSAGE_STATE::RATED;
    switch (ReadButton(buttonIndex)) {
    case Button::Rate:
        // The link is read only here, which is why a caller can set it after Create has returned.
        AndroidNative::RedirectToAppStoreRatingPage(appLink);
        state = MESSAGE_STATE::RATED;
        break;
    case Button::Remind: state = MESSAGE_STATE::REMIND; break;
    case Button::Decline: state = MESSAGE_STATE::DECLINED; break;
    case Button::Other: state = MESSAGE_STATE::RATED; break;
    case Button::NotANumber:
        Engine::Log::Warning("Rate pop-up answer is no button index: \"" + buttonIndex + "\"");
        state = MESSAGE_STATE::CLOSED;
        break;
    }
    onRateUSPopupComplete().Raise(state);
    Engine::Object::Destroy(Engine::Ref<Engine::Object>(GetGameObject()));
}

// SceneMessageMethods lists a single method, so the name needs no check.
void AndroidRateUsPopUp::OnSceneMessage(std::string_view, const std::string& text) { OnRatePopUpCallBack(text); }

// The event outlives every pop-up, so without this the subscribers of one test would hear the
// answers of the next.
void AndroidRateUsPopUp::ResetForTests() { onRateUSPopupComplete().Clear(); }

} // namespace Vorbex::Services::MetaGame::Rating
