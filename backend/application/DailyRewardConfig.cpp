/*
 * Converts the daily-reward module between JSON and typed lists, and looks up the price of
 * restoring a day by currency. Init and ToJSON use the same two keys, so a stored record can be
 * read back.
 */
#include "backend/application/DailyRewardConfig.h"

#include "foundation/errors/KeyNotFoundError.h"
#include "foundation/json/DictionnaryExtensions.h"

#include <string>

namespace Vorbex::Services::MetaGame::DailyRewards::Model {

using Libs::JSON::JSONArray;
using Libs::JSON::JSONObject;
using Tools::Extensions::DictionnaryExtensions;
using Tools::Extensions::JSONExtensions;

DailyRewardConfig::DailyRewardConfig(const std::shared_ptr<JSONObject>& json) { Init(json); }

void DailyRewardConfig::Init(const std::shared_ptr<JSONObject>& json) {
    if (Libs::JSON::IsNullLike(json)) return;
    // Read without the typed accessors, which would write the missing keys into the module's own object.
    const auto rewards = json->Get("rewards");
    const auto array = Libs::JSON::IsNullLike(rewards) ? nullptr : rewards->AsArray();
    // A null array, from a missing or null "rewards", ends as an empty list, so rewards of an
    // earlier Init do not linger.
    Rewards = JSONExtensions::ConvertIntoList<Shop::ShopProductRef>(array).value_or(decltype(Rewards){});
    const auto prices = json->Get("restore_price");
    const auto object = Libs::JSON::IsNullLike(prices) ? nullptr : prices->AsObject();
    // Replaced as a whole too: prices are not merged with those already held.
    RestorePrice = object ? JSONExtensions::ConvertIntoDictionary<DailyRewardRestorePriceSingleInfos>(object)
                          : RestorePrices{};
}

std::shared_ptr<JSONObject> DailyRewardConfig::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Add("rewards", JSONExtensions::ConvertIntoJSONArray<Shop::ShopProductRef>(Rewards));
    json->Add("restore_price", DictionnaryExtensions::ConvertToJSON(RestorePrice));
    return json;
}

std::shared_ptr<DailyRewardRestorePriceSingleInfos> DailyRewardConfig::GetRestorePrice(Shop::CURRENCY currency) const {
    std::string key;
    switch (currency) {
    case Shop::CURRENCY::PREMIUM: key = "premium_currency"; break;
    case Shop::CURRENCY::COINS: key = "coins"; break;
    case Shop::CURRENCY::IAP: key = "iap"; break;
    default: key = "soft_currency"; break;
    }
    // The lookup does not add an entry for a missing key. With only "coins" configured, PREMIUM
    // finds nothing and throws with "premium_currency" as the key.
    const auto* price = RestorePrice.Find(key);
    if (!price) throw KeyNotFoundError(key);
    // The caller shares the price object held in RestorePrice, so a change made through the result
    // shows here too.
    return *price;
}

} // namespace Vorbex::Services::MetaGame::DailyRewards::Model
