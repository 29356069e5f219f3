/*
 * Asks the player for a store rating and remembers a final answer. ShowRatePopUp reports to
 * analytics, prepares the request with the store link, checks the saved flag and only then shows
 * the dialog; a refusal or a failure to show comes back as a rejected promise. The answer passes
 * through a step that saves the flag before the caller sees it.
 */
#include "monetization/rating/RatingPopUp.h"

#include "backend/save/DataSave.h"
#include "engine/settings/Application.h"
#include "engine/settings/Settings.h"
#include "monetization/analytics/PopupEvents.h"
#include "monetization/rating/NativeRateUS.h"

#include <exception>
#include <memory>
#include <stdexcept>

namespace Vorbex::Services::MetaGame::Rating {

namespace {
using Services::CustomUserData::DataSave;
}

std::string RatingPopUp::StoreLink() {
    const auto page = Engine::Settings::Get(kStorePageSetting);
    // The parentheses matter: without them the identifier would be appended only to the default
    // page and not to a configured one. An empty setting counts as missing.
    return (page && !page->empty() ? *page : std::string(kDefaultStorePage)) + Engine::Application::Identifier();
}

Engine::Promise<MESSAGE_STATE> RatingPopUp::ShowRatePopUp(const std::string& title, const std::string& message,
                                                          const std::string& location) {
    ExternalServices::Analytics::PopupEvents::ShowRatingPopUp(location);
    auto request = std::make_shared<NativeRateUS>(title, message);
    request->SetAppLink(StoreLink());
    if (DataSave::Get<bool>(std::string(kAlreadyRatedKey), false)) {
        return Engine::Promise<MESSAGE_STATE>::Rejected(std::runtime_error("Already rated app."));
    }
    Engine::Promise<MESSAGE_STATE> answer;
    try {
        answer = request->InitRateUS();
    } catch (...) {
        // The game does not wait on the prompt: a plug-in that cannot show it is this promise's failure.
        return Engine::Promise<MESSAGE_STATE>::Rejected(std::current_exception());
    }
    return answer.Then([](MESSAGE_STATE state) {
        // REMIND and CLOSED leave the flag unset, so a later call asks again.
        if (state == MESSAGE_STATE::RATED || state == MESSAGE_STATE::DECLINED) {
            DataSave::Set<bool>(std::string(kAlreadyRatedKey), true);
        }
        return state;
    });
}

} // namespace Vorbex::Services::MetaGame::Rating
