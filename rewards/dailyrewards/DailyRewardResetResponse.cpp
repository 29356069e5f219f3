/*
 * Converts the answer to a reset from and to JSON. Init swaps a null object for an empty one, so a
 * missing answer takes the same path as an answer without keys.
 */
#include "rewards/dailyrewards/DailyRewardResetResponse.h"

namespace Vorbex::Services::MetaGame::DailyRewards::Model {

using Libs::JSON::JSONObject;
using Tools::Extensions::JSONExtensions;

DailyRewardResetResponse::DailyRewardResetResponse(const std::shared_ptr<JSONObject>& json) { Init(json); }

void DailyRewardResetResponse::Init(const std::shared_ptr<JSONObject>& json) {
    const auto object = Libs::JSON::IsNullLike(json) ? std::make_shared<JSONObject>() : json;
    const auto products = object->Get("products");
    const auto array = Libs::JSON::IsNullLike(products) ? nullptr : products->AsArray();
    // The empty list stands in when no list could be converted, so a second Init leaves no
    // products of the first.
    Products = JSONExtensions::ConvertIntoList<Shop::ShopProduct>(array).value_or(ProductList{});
    const auto token = object->Get("action_token");
    ActionToken = std::make_shared<Security::ActionToken>(
        Libs::JSON::IsNullLike(token) ? std::make_shared<JSONObject>() : token->AsObject());
}

std::shared_ptr<JSONObject> DailyRewardResetResponse::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Add("products", JSONExtensions::ConvertIntoJSONArray<Shop::ShopProduct>(Products));
    // A default-constructed response has no token until Init or a caller sets one, and the key is
    // then left out.
    if (ActionToken) json->Add("action_token", ActionToken->ToJSON());
    return json;
}

} // namespace Vorbex::Services::MetaGame::DailyRewards::Model
