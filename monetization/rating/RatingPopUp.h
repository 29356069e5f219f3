#pragma once

#include "engine/promise/Promise.h"
#include "monetization/rating/MESSAGE_STATE.h"

#include <string>
#include <string_view>

namespace Vorbex::Services::MetaGame::Rating {

// The store-rating prompt the game shows during play. Once the player has rated or declined it never asks again.
class RatingPopUp {
public:
    static constexpr std::string_view kAlreadyRatedKey = "alreadyRatedApp";
    // The store's details-page address, put in front of the application identifier.
    static constexpr std::string_view kStorePageSetting = "store-details-page";
    static constexpr std::string_view kDefaultStorePage = "market://details?id=";

    // Reports the pop-up to analytics with the location, then asks the player. Rejects with "Already rated app."
    // when the player has rated or declined before. The promise stays pending until the plug-in answers.
    static Engine::Promise<MESSAGE_STATE> ShowRatePopUp(const std::string& title, const std::string& message,
                                                        const std::string& location);
    // The store's details page of this application.
    static std::string StoreLink();
};

} // namespace Vorbex::Services::MetaGame::Rating
