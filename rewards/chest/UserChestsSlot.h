#pragma once

#include "engine/promise/Promise.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "rewards/chest/UserChest.h"
#include "shop/chest/ChestProduct.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::Chest {

// The player's chests in the order they were added, as many as the "chests" module's "nbSlots" allows:
// {"user_chests": [...]}, stored under ChestController::CACHE_KEY.
//
// One shared record per run: the data cache hands the same instance out on every read, so callers change chests
// they took from UserChests and save the record. Create it with std::make_shared (adding and saving need it).
class UserChestsSlot : public Libs::JSON::JSONBasedClass, public std::enable_shared_from_this<UserChestsSlot> {
public:
    using ChestList = std::vector<std::shared_ptr<UserChest>>;

    static constexpr std::string_view kSlotsFull = "Your slots are full";

    UserChestsSlot() = default;
    explicit UserChestsSlot(const std::shared_ptr<Libs::JSON::JSONObject>& json);

    using JSONBasedClass::Init;
    // A missing "user_chests" (or one that is no array) keeps the list.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    // Adds new chests of the product one at a time, each after a slot check for one, saving after each; stops at
    // the first refusal. Returns at once: the adds follow the checks.
    void AddChest(const std::shared_ptr<ChestProduct>& chestProduct, std::int32_t quantity);
    void AddChests(const std::shared_ptr<ChestProduct>& chestProduct, std::int32_t quantity) {
        AddChest(chestProduct, quantity);
    }
    // Whether quantity more chests fit; logs kSlotsFull (a Shop info line) when not. Rejects without the
    // selected application or its "chests" module.
    Engine::Promise<bool> CheckAuthorizedToAddChest(std::int32_t quantity) const;
    // "nbSlots" of the player's selected application ("chests" module; a missing value reads 0).
    static Engine::Promise<std::int32_t> GetNbSlot();
    // Only this very object is removed (then the record is saved); a look-alike is not.
    void RemoveChest(const std::shared_ptr<UserChest>& chest);
    // Activates now one of this record's chests and saves the record.
    void ActivateOneUserChest(const std::shared_ptr<UserChest>& userChest);
    // Without expiry, not kept on log-out, in the current environment.
    void Save();

    ChestList UserChests;
};

} // namespace Vorbex::Services::MetaGame::Chest
