/*
 * Keeps free-form values in one JSON object that serves as both the live state and the saved form.
 * Init and Reset both leave obj non-null, and the accessors rely on this when they dereference it
 * unchecked.
 */
#include "backend/save/GlobalSaveModule.h"

namespace Vorbex::Services::CustomUserData {

GlobalSaveModule::GlobalSaveModule() : DataSaveModule(-1, DevTools::Cache::TIME_UNIT::Milliseconds, false) {
    GlobalSaveModule::Reset();
}

void GlobalSaveModule::Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) {
    // No object (a pulled value that is none) leaves the module empty rather than without an object.
    obj = json ? json : std::make_shared<Libs::JSON::JSONObject>();
}

// Hands out the live object and not a copy, so a caller that keeps the pointer sees later changes.
std::shared_ptr<Libs::JSON::JSONObject> GlobalSaveModule::ToJSON() const { return obj; }

void GlobalSaveModule::Reset() { obj = std::make_shared<Libs::JSON::JSONObject>(); }

void GlobalSaveModule::Set(const std::string& key, const Libs::JSON::JSONNodePtr& value) {
    // A null does not erase: the key keeps its earlier value, and DeleteKey is the way to remove
    // it.
    if (Libs::JSON::IsNullLike(value)) return;
    obj->Set(key, value);
}

Libs::JSON::JSONNodePtr GlobalSaveModule::Get(const std::string& key,
                                              const Libs::JSON::JSONNodePtr& defaultValue) const {
    return obj->Has(key) ? obj->Get(key) : defaultValue;
}

bool GlobalSaveModule::HasKey(const std::string& key) const { return obj->Has(key); }

void GlobalSaveModule::DeleteKey(const std::string& key) { obj->Remove(key); }

} // namespace Vorbex::Services::CustomUserData
