/*
 * Maps a format's display settings between a JSON object and plain fields, using the same five
 * keys in both directions.
 */
#include "monetization/crosspromotion/CrossPromotionFormatConfig.h"

namespace Vorbex::Services::MetaGame::CrossPromotion {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

// The format name comes from the caller and not from the JSON, so it is kept even when json is
// null.
CrossPromotionFormatConfig::CrossPromotionFormatConfig(const std::shared_ptr<JSONObject>& json,
                                                       std::optional<std::string> adsFormat)
    : AdsFormat(std::move(adsFormat)) {
    if (json) Init(json);
}

void CrossPromotionFormatConfig::Init(const std::shared_ptr<JSONObject>& json) {
    // A null object leaves the fields at their present values instead of resetting them.
    if (!json) return;
    Width = JSONNode::ToInt(json->Get("width"));
    Height = JSONNode::ToInt(json->Get("height"));
    IsVideo = JSONNode::ToBool(json->Get("isVideo"));
    DisableSound = JSONNode::ToBool(json->Get("disableSound"));
    DoesLoop = JSONNode::ToBool(json->Get("doesLoop"));
}

std::shared_ptr<JSONObject> CrossPromotionFormatConfig::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Add("width", Width);
    json->Add("height", Height);
    json->Add("isVideo", IsVideo);
    json->Add("disableSound", DisableSound);
    json->Add("doesLoop", DoesLoop);
    return json;
}

} // namespace Vorbex::Services::MetaGame::CrossPromotion
