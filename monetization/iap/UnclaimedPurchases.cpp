/*
 * Counts purchases per bundle id in a single JSON object in the device cache. Add and Claim each
 * load it, change one entry and save it whole, so nothing is held in memory between calls.
 */
#include "monetization/iap/UnclaimedPurchases.h"

#include "backend/cache/DataCache.h"
#include "foundation/json/JSONNodePool.h"
#include "foundation/json/JSONNumber.h"

namespace Vorbex::Services::Monetization::IAP {

using DevTools::Cache::DataCache;
using DevTools::Cache::TIME_UNIT;

namespace {

std::shared_ptr<Libs::JSON::JSONObject> Load() {
    auto kept = DataCache::GetJSONObject(std::string(UnclaimedPurchases::CACHE_KEY));
    // With nothing cached yet, callers get an empty object and need no null check.
    return kept ? kept : Libs::JSON::MakeNode<Libs::JSON::JSONObject>();
}

void Save(const std::shared_ptr<Libs::JSON::JSONObject>& kept) {
    DataCache::CacheJSONObject(std::string(UnclaimedPurchases::CACHE_KEY), kept, -1, TIME_UNIT::Milliseconds, true);
}

} // namespace

int UnclaimedPurchases::Count(const std::string& bundleId) {
    auto kept = Load();
    return kept->Has(bundleId) ? kept->Get(bundleId)->AsInt() : 0;
}

void UnclaimedPurchases::Add(const std::string& bundleId) {
    auto kept = Load();
    const int count = kept->Has(bundleId) ? kept->Get(bundleId)->AsInt() : 0;
    kept->Set(bundleId, Libs::JSON::MakeNode<Libs::JSON::JSONNumber>(count + 1));
    Save(kept);
}

void UnclaimedPurchases::Claim(const std::string& bundleId) {
    auto kept = Load();
    const int count = kept->Has(bundleId) ? kept->Get(bundleId)->AsInt() : 0;
    // Claiming more than was added changes nothing and skips the save.
    if (count <= 0) return;
    if (count == 1) {
        // The last claim drops the key instead of storing 0. From 2, one claim leaves 1 and the
        // next removes the entry, after which Count gives 0.
        kept->Remove(bundleId);
    } else {
        kept->Set(bundleId, Libs::JSON::MakeNode<Libs::JSON::JSONNumber>(count - 1));
    }
    Save(kept);
}

} // namespace Vorbex::Services::Monetization::IAP
