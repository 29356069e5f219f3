/*
 * Tracks which element ids are unlocked and which one is active, and converts both to and from
 * JSON. Unlock has to come before Activate, which checks the id against the unlocked list. These
 * calls change memory only, so a separate save is needed to keep them.
 */
#include "backend/save/ShopSaveModule.h"

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONObject.h"

#include <algorithm>

namespace Vorbex::Services::CustomUserData {

using Libs::JSON::JSONNode;

ShopSaveModule::ShopSaveModule() : DataSaveModule(-1, DevTools::Cache::TIME_UNIT::Milliseconds, false) {
    ShopSaveModule::Reset();
}

void ShopSaveModule::Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) {
    if (!json) return;
    activeElement = JSONNode::ToText(json->Get("active_element"));
    const auto list = json->Get("unlocked_elements");
    if (!list || !list->IsArray()) return;
    // Appends without clearing, so Reset has to run first, as Restore and UserDataSaver::Init do.
    // Reading a list of one id twice without it would leave that id in the list twice.
    for (const auto& element : list->Children()) unlockedElements.push_back(element->Value());
}

std::shared_ptr<Libs::JSON::JSONObject> ShopSaveModule::ToJSON() const {
    auto json = std::make_shared<Libs::JSON::JSONObject>();
    if (activeElement) json->Set("active_element", Libs::JSON::MakeTextNode(*activeElement));
    if (!unlockedElements.empty()) {
        auto list = std::make_shared<Libs::JSON::JSONArray>();
        for (const auto& id : unlockedElements) list->Add(Libs::JSON::MakeTextNode(id));
        json->Set("unlocked_elements", std::move(list));
    }
    return json;
}

void ShopSaveModule::Reset() {
    activeElement.reset();
    unlockedElements = {};
}

bool ShopSaveModule::IsActive(const std::string& id) const { return activeElement && *activeElement == id; }

bool ShopSaveModule::IsUnlocked(const std::string& id) const {
    return std::find(unlockedElements.begin(), unlockedElements.end(), id) != unlockedElements.end();
}

void ShopSaveModule::Unlock(const std::string& id) {
    // The check keeps a repeated unlock from adding a second copy of the id.
    if (!IsUnlocked(id)) unlockedElements.push_back(id);
}

void ShopSaveModule::Activate(const std::string& id) {
    // A locked id is ignored silently, and the previously active element stays active.
    if (IsUnlocked(id)) activeElement = id;
}

} // namespace Vorbex::Services::CustomUserData
