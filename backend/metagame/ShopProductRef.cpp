/*
 * Fills a shop product reference from JSON and writes it back under the same three keys. The JSON
 * constructor goes through Init, so both follow the same reading rules.
 */
#include "backend/metagame/ShopProductRef.h"

namespace Vorbex::Services::MetaGame::Shop {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

ShopProductRef::ShopProductRef(const std::shared_ptr<JSONObject>& json) { Init(json); }

void ShopProductRef::Init(const std::shared_ptr<JSONObject>& json) {
    // Substituting an empty object for null lets the reads below run unguarded, and it resets a
    // reused reference to none, none and 0.
    const auto object = Libs::JSON::IsNullLike(json) ? std::make_shared<JSONObject>() : json;
    CategoryId = JSONNode::ToText(object->Get("category_id"));
    ProductId = JSONNode::ToText(object->Get("product_id"));
    Quantity = JSONNode::ToInt(object->Get("quantity"));
}

std::shared_ptr<JSONObject> ShopProductRef::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    if (CategoryId) json->Add("category_id", *CategoryId);
    if (ProductId) json->Add("product_id", *ProductId);
    json->Add("quantity", Quantity);
    return json;
}

} // namespace Vorbex::Services::MetaGame::Shop
