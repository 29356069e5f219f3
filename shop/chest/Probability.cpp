/*
 * Reads and writes one chest entry; the optional category id is written when present, while the
 * two numbers go out even at 0.
 */
#include "shop/chest/Probability.h"

namespace Vorbex::Services::MetaGame::Chest {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

void Probability::Init(const std::shared_ptr<JSONObject>& json) {
    // A null object leaves the earlier values standing, unlike in ChestElement, which resets.
    if (Libs::JSON::IsNullLike(json)) return;
    CategoryId = JSONNode::ToText(json->Get("category_id"));
    Quantity = JSONNode::ToInt(json->Get("quantity"));
    ItemProbability = JSONNode::ToInt(json->Get("probability"));
}

std::shared_ptr<JSONObject> Probability::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    if (CategoryId) json->Add("category_id", *CategoryId);
    json->Add("quantity", Quantity);
    json->Add("probability", ItemProbability);
    return json;
}

} // namespace Vorbex::Services::MetaGame::Chest
