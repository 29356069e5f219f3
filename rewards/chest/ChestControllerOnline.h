#pragma once

#include "backend/metagame/CURRENCY.h"
#include "backend/request/ActionToken.h"
#include "engine/promise/Promise.h"
#include "rewards/chest/UserChest.h"
#include "shop/chest/ChestProduct.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::Chest {

// The player's chest operations as the backend carries them out: every call is one request of the player's
// (not pooled, 3 hours), and the answers of the list operations are cached under ChestController::CACHE_KEY as a
// list of owned chests. Not used by the game, which runs the chests on the device. Main thread only.
//
// A refused or failed request rejects with the loader's error and changes nothing here, except for Buy, whose
// payment is started before the request and is credited back when the request fails.
class ChestControllerOnline {
public:
    using ChestPtr = std::shared_ptr<ChestProduct>;
    using UserChestPtr = std::shared_ptr<UserChest>;
    using UserChestList = std::vector<UserChestPtr>;
    using CURRENCY = Shop::CURRENCY;

    static constexpr std::string_view kGetMineRoute = "/chest/get/mine";
    static constexpr std::string_view kActivateRoute = "/chest/activate";
    static constexpr std::string_view kClaimRoute = "/chest/claim";
    static constexpr std::string_view kOpenRoute = "/chest/open";
    static constexpr std::string_view kClaimFreeRoute = "/chest/claim/free";
    static constexpr std::string_view kBuyRoute = "/chest/buy";

    static Engine::Promise<std::vector<ChestPtr>> GetChests();
    static Engine::Promise<ChestPtr> GetChest(const std::string& productId);

    static Engine::Promise<UserChestList> GetMine();
    static Engine::Promise<UserChestList> ActivateOne(const UserChestPtr& chest);
    static Engine::Promise<UserChestPtr> ClaimOne(const UserChestPtr& chest);
    static Engine::Promise<UserChestPtr> OpenOne(const UserChestPtr& chest);
    static Engine::Promise<UserChestPtr> ClaimFreeOne();
    // Sent to the opening's route, with the token's text.
    static Engine::Promise<UserChestList> AccelerateOne(const UserChestPtr& chest,
                                                        const Security::ActionToken& actionToken);
    // Pays one price of the currency (whatever the quantity) without waiting, then sends the purchase. When the
    // request fails, a payment that went through is earned back.
    static Engine::Promise<UserChestList> Buy(const ChestPtr& chest, CURRENCY currency, std::int32_t quantity);
};

} // namespace Vorbex::Services::MetaGame::Chest
