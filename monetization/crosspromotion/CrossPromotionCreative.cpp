/*
 * Holds one creative of a promotion: its id, its media address and the sprite loaded from it. Init
 * reads the fields from JSON, ToJSON writes them back, and GetSprite loads from Url, so the fields
 * have to be filled first.
 */
#include "monetization/crosspromotion/CrossPromotionCreative.h"

#include "backend/media/Media.h"

namespace Vorbex::Services::MetaGame::CrossPromotion {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

CrossPromotionCreative::CrossPromotionCreative(const std::shared_ptr<JSONObject>& json,
                                               std::optional<std::string> adsFormat)
    : AdsFormat(std::move(adsFormat)) {
    if (json) Init(json);
}

void CrossPromotionCreative::Init(const std::shared_ptr<JSONObject>& json) {
    if (!json) return;
    CreativeId = JSONNode::ToText(json->Get("creative_id"));
    Url = JSONNode::ToText(json->Get("url"));
    // The rewritten address replaces the one from the record, so ToJSON and GetSprite both use the
    // rewritten form.
    if (Url) Url = DevTools::Media::RewriteUrl(*Url);
}

// AdsFormat is not written, so whoever rebuilds a creative from this JSON must pass the format to
// the constructor again.
std::shared_ptr<JSONObject> CrossPromotionCreative::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Add("creative_id", CreativeId);
    json->Add("url", Url);
    return json;
}

Engine::Promise<CrossPromotionCreative::SpritePtr> CrossPromotionCreative::GetSprite() { return _sprite.Load(Url); }

} // namespace Vorbex::Services::MetaGame::CrossPromotion
