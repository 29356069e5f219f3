/*
 * Reads a restore price from a JSON object and writes it back, leaving out the currency and sku
 * when they are unset.
 */
#include "backend/metagame/DailyRewardRestorePriceSingleInfos.h"

namespace Vorbex::Services::MetaGame::DailyRewards::Model {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

DailyRewardRestorePriceSingleInfos::DailyRewardRestorePriceSingleInfos(const std::shared_ptr<JSONObject>& json) {
    Init(json);
}

void DailyRewardRestorePriceSingleInfos::Init(const std::shared_ptr<JSONObject>& json) {
    const auto object = Libs::JSON::IsNullLike(json) ? std::make_shared<JSONObject>() : json;
    Active = JSONNode::ToBool(object->Get("active"));
    Price = JSONNode::ToInt(object->Get("price"));
    // A missing or null currency, like a missing sku below, keeps the member's earlier value,
    // whereas Active and Price are overwritten on every Init.
    if (const auto currency = object->Get("currency"); !Libs::JSON::IsNullLike(currency))
        Currency = JSONNode::ToText(currency);
    if (const auto sku = object->Get("sku"); !Libs::JSON::IsNullLike(sku)) Sku = JSONNode::ToText(sku);
}

std::shared_ptr<JSONObject> DailyRewardRestorePriceSingleInfos::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Add("active", Active);
    json->Add("price", Price);
    // Leaving the key out makes a later Init on this object skip the assignment.
    if (Currency) json->Add("currency", *Currency);
    if (Sku) json->Add("sku", *Sku);
    return json;
}

} // namespace Vorbex::Services::MetaGame::DailyRewards::Model
