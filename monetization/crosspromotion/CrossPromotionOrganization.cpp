/*
 * Copies an organization's name and slug between JSON and two optional fields.
 */
#include "monetization/crosspromotion/CrossPromotionOrganization.h"

namespace Vorbex::Services::MetaGame::CrossPromotion {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

CrossPromotionOrganization::CrossPromotionOrganization(const std::shared_ptr<JSONObject>& json) {
    // A null record leaves both fields empty. Init repeats the test because it can also be called
    // directly.
    if (json) Init(json);
}

void CrossPromotionOrganization::Init(const std::shared_ptr<JSONObject>& json) {
    if (!json) return;
    // A second Init replaces both texts.
    Name = JSONNode::ToText(json->Get("name"));
    Slug = JSONNode::ToText(json->Get("slug"));
}

std::shared_ptr<JSONObject> CrossPromotionOrganization::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Add("name", Name);
    json->Add("slug", Slug);
    return json;
}

} // namespace Vorbex::Services::MetaGame::CrossPromotion
