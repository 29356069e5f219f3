#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneMessages.h"
#include "monetization/rating/MESSAGE_STATE.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::Rating {

// The receiver of the rate-us plug-in's answer: a scene object named "AndroidRateUsPopUp" that lives from the
// dialog's showing until the plug-in answers with the scene message OnRatePopUpCallBack.
class AndroidRateUsPopUp : public Engine::Behaviour, public Engine::ISceneMessageReceiver {
public:
    using OnRateUSPopupComplete = std::function<void(MESSAGE_STATE)>;

    static constexpr std::string_view kObjectName = "AndroidRateUsPopUp";
    static constexpr std::string_view kCallbackMethod = "OnRatePopUpCallBack";

    // Raised with every answer of the plug-in, before the answering object is destroyed.
    static Engine::Event<MESSAGE_STATE>& onRateUSPopupComplete();

    // A new receiver object with these texts; the dialog is shown at once. When the plug-in cannot show it, the
    // object goes again and the Java failure is thrown.
    static Engine::Ref<AndroidRateUsPopUp> Create();
    static Engine::Ref<AndroidRateUsPopUp> Create(const std::string& title, const std::string& message);
    static Engine::Ref<AndroidRateUsPopUp> Create(const std::string& title, const std::string& message,
                                                  const std::string& rate, const std::string& remind,
                                                  const std::string& declined);

    // Shows the dialog again with the stored texts.
    void init();
    // The pressed button's index as text: 0 opens the store link and answers RATED, 1 REMIND, 2 DECLINED, any
    // other number RATED without opening anything. A text that is no number answers CLOSED (with a warning): the
    // player pressed nothing we know, so nothing is opened and the next prompt asks again.
    void OnRatePopUpCallBack(const std::string& buttonIndex);

    std::vector<std::string_view> SceneMessageMethods() const override { return {kCallbackMethod}; }
    void OnSceneMessage(std::string_view method, const std::string& text) override;

    std::string title;
    std::string message;
    std::string rate;
    std::string remind;
    std::string declined;
    std::string appLink;

    static void ResetForTests();
};

} // namespace Vorbex::Services::MetaGame::Rating
