/*
 * Keeps one bought flag per product name and converts the flags to and from JSON for the cache.
 */
#include "monetization/iap/IAPSaves.h"

#include "foundation/json/DictionnaryExtensions.h"

namespace Vorbex::Services::Monetization::IAP {

void IAPSaves::Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) {
    if (!json) return;
    // Merges into the flags already held: listed names are overwritten, others stay.
    for (const auto& key : json->Keys()) _hasBought.InsertOrAssign(key, json->Get(key)->AsBool());
}

std::shared_ptr<Libs::JSON::JSONObject> IAPSaves::ToJSON() const {
    return Tools::Extensions::DictionnaryExtensions::ConvertToJSON(_hasBought);
}

void IAPSaves::Set(const std::string& name, bool value) { _hasBought.InsertOrAssign(name, value); }

bool IAPSaves::Has(const std::string& name) const {
    const bool* flag = _hasBought.Find(name);
    // A name never set and one set to false read the same.
    return flag && *flag;
}

} // namespace Vorbex::Services::Monetization::IAP
