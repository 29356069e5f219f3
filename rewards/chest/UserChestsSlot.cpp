/*
 * Holds the player's chests in one list and stores the whole record in the data cache after a
 * change. Adding is asynchronous: the slot count comes from the selected application, is compared
 * with the list size, and only then is a chest added, saved and the next one asked for. Removing
 * and activating change the list or the chest at once and save.
 */
#include "rewards/chest/UserChestsSlot.h"

#include "backend/application/ApplicationController.h"
#include "backend/cache/DataCache.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONExtensions.h"
#include "foundation/log/DovixLog.h"
#include "rewards/chest/ChestController.h"
#include "rewards/chest/ChestsModule.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Vorbex::Services::MetaGame::Chest {

using DevTools::Cache::DataCache;
using DevTools::Cache::TIME_UNIT;
using Libs::JSON::JSONArray;
using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;
using Nimbrel::ApplicationController;
using Tools::Extensions::JSONExtensions;
using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;

UserChestsSlot::UserChestsSlot(const std::shared_ptr<JSONObject>& json) { Init(json); }

void UserChestsSlot::Init(const std::shared_ptr<JSONObject>& json) {
    if (Libs::JSON::IsNullLike(json)) return;
    // The cast gives null for a value that is no array; the list is replaced only when the
    // conversion yields one.
    if (auto chests = JSONExtensions::ConvertIntoList<UserChest>(std::dynamic_pointer_cast<JSONArray>(json->Get("user_chests"))))
        UserChests = std::move(*chests);
}

std::shared_ptr<JSONObject> UserChestsSlot::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Add("user_chests", JSONExtensions::ConvertIntoJSONArray<UserChest>(UserChests));
    return json;
}

void UserChestsSlot::AddChest(const std::shared_ptr<ChestProduct>& chestProduct, std::int32_t quantity) {
    if (quantity == 0 || !chestProduct) return;
    // The callback holds the record by shared pointer, so it stays alive until the slot check has
    // settled.
    auto self = shared_from_this();
    // Each round checks for one chest against the grown list. With two free slots and a quantity
    // of 3, two chests are added and saved, and the third is refused.
    CheckAuthorizedToAddChest(1).Done([self, chestProduct, quantity](bool authorized) {
        if (!authorized) return;
        // Every round makes its own copy, so activating one chest leaves the others of the same
        // product closed.
        self->UserChests.push_back(chestProduct->CopyAs<UserChest>());
        self->Save();
        self->AddChest(chestProduct, quantity - 1);
    });
}

Engine::Promise<bool> UserChestsSlot::CheckAuthorizedToAddChest(std::int32_t quantity) const {
    // Widened to 64 bits so that adding the quantity cannot overflow. With 4 slots, 3 owned plus 1
    // fits, and 4 plus 1 does not.
    const auto owned = static_cast<std::int64_t>(UserChests.size());
    return GetNbSlot().Then([owned, quantity](std::int32_t slots) {
        if (owned + quantity <= slots) return true;
        DovixLog::Log(LogSource::Shop, std::string(kSlotsFull));
        return false;
    });
}

Engine::Promise<std::int32_t> UserChestsSlot::GetNbSlot() {
    return ApplicationController::GetSelectedApplication(false).Then(
        [](const std::shared_ptr<Nimbrel::Application>& app) { return JSONNode::ToInt(ChestsModule(app)->Get("nbSlots")); });
}

void UserChestsSlot::RemoveChest(const std::shared_ptr<UserChest>& chest) {
    const auto found = std::find(UserChests.begin(), UserChests.end(), chest);
    // A chest that is not in the list changes nothing, so nothing is saved.
    if (found == UserChests.end()) return;
    UserChests.erase(found);
    Save();
}

void UserChestsSlot::ActivateOneUserChest(const std::shared_ptr<UserChest>& userChest) {
    // -1 makes the chest take the data cache's current time stamp; a chest already activated
    // starts its wait again.
    if (userChest) userChest->SetActivatedAt(-1);
    Save();
}

void UserChestsSlot::Save() {
    DataCache::CacheOne<UserChestsSlot>(std::string(ChestController::CACHE_KEY), shared_from_this(), -1,
                                        TIME_UNIT::Milliseconds, false);
}

} // namespace Vorbex::Services::MetaGame::Chest
