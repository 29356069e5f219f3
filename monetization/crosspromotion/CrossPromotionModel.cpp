/*
 * Turns one promotion record into a model and writes the model back out in the same nested form.
 * Reading goes from the outer fields inwards and stops at the first required part that is missing,
 * so a refused record can leave the model half filled. The format given to the constructor selects
 * the one entry of "cross_promotion_medias" that is read, and ToJSON writes that entry only.
 * ToJSON asks for more than reading does: a model accepted without medias has no media
 * configuration and cannot be written.
 */
#include "monetization/crosspromotion/CrossPromotionModel.h"

#include "engine/math/Random.h"
#include "foundation/errors/ArgumentError.h"
#include "foundation/errors/ArgumentNullError.h"
#include "foundation/json/JSONArray.h"
#include "monetization/crosspromotion/CrossPromotionController.h"

#include <stdexcept>

namespace Vorbex::Services::MetaGame::CrossPromotion {
namespace {

using Libs::JSON::IsNullLike;
using Libs::JSON::JSONArray;
using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

// The object under key; none for a missing key, a null or a value that is not an object.
std::shared_ptr<JSONObject> ObjectOf(const std::shared_ptr<JSONObject>& json, std::string_view key) {
    // A null parent is accepted so that lookups can be nested: the result of one call goes
    // straight into the next, as for the medias below.
    if (!json) return nullptr;
    const auto node = json->Get(key);
    if (IsNullLike(node) || !node->IsObject()) return nullptr;
    return node->AsObject();
}

// Unlike ObjectOf, this reads through json without a test, so the caller must have ruled out null.
bool Present(const std::shared_ptr<JSONObject>& json, std::string_view key) { return !IsNullLike(json->Get(key)); }

template <class Part>
const Part& Required(const std::shared_ptr<Part>& part, const char* name) {
    // The name completes the message: "organization" gives "A cross-promotion model without its
    // organization cannot be written".
    if (!part) throw std::logic_error(std::string("A cross-promotion model without its ") + name +
                                      " cannot be written");
    return *part;
}

} // namespace

CrossPromotionModel::CrossPromotionModel(CROSSPROMOTION_FORMAT adsFormat)
    : AdsFormat(CrossPromotionController::WireName(adsFormat)), AdsFormatEnum(adsFormat) {}

CrossPromotionModel::CrossPromotionModel(const JSONObjectPtr& json, CROSSPROMOTION_FORMAT adsFormatEnum)
    : CrossPromotionModel(adsFormatEnum) {
    // The answer of the check is dropped, so a model is built even from an incomplete record.
    // During construction the call runs this class's Init, not an override of a derived class.
    Init(json);
}

void CrossPromotionModel::Init(const JSONObjectPtr& json) { InitWithCheck(json); }

bool CrossPromotionModel::InitWithCheck(const JSONObjectPtr& json) {
    if (IsNullLike(json)) return false;
    Name = JSONNode::ToText(json->Get("name"));
    Slug = JSONNode::ToText(json->Get("slug"));

    if (!Present(json, "icon_url")) return false;
    IconUrl = JSONNode::ToText(json->Get("icon_url"));
    iOSAppId = JSONNode::ToText(json->Get("iosAppId"));
    AndroidAppId = JSONNode::ToText(json->Get("androidAppId"));
    const auto organization = ObjectOf(json, "organization");

    // A record without a weight keeps the current value, which is 0 in a new model.
    if (Present(json, "weight")) Weight = JSONNode::ToInt(json->Get("weight"));

    const auto config = ObjectOf(json, "cross_promotion_config");
    if (!config) return false;
    const auto links = ObjectOf(config, "links");
    if (!links) return false;

    // The organization is optional: a null record still gives an object, with empty name and slug,
    // so ToJSON finds the pointer set.
    Organization = std::make_shared<CrossPromotionOrganization>(organization);
    ClickTrackingLinks = std::make_shared<CrossPlaterformLinks>(links);
    ImpressionTrackingLinks = std::make_shared<CrossPlaterformLinks>(ObjectOf(config, "impression_tracking_links"));

    if (!ClickTrackingLinks->BaseLink()) return false;
    if (!AdsFormat) return false;

    const auto medias = ObjectOf(ObjectOf(json, "cross_promotion_medias"), *AdsFormat);
    // A format without medias is still a valid promotion. Creatives and FormatConfig then keep
    // what they held before.
    if (!medias || medias->Count() == 0) return true;

    // Without this, reading the same record twice would find its own ids and fail as duplicates.
    Creatives.Clear();
    const auto creativesNode = medias->Get("creatives");
    if (!IsNullLike(creativesNode) && creativesNode->IsArray()) {
        for (const auto& element : creativesNode->AsArray()->Children()) {
            // An element that is not an object is handed on as null, not skipped, so it still has
            // to pass the id check. A throw there leaves the creatives read so far in the map.
            auto creative = std::make_shared<CrossPromotionCreative>(
                IsNullLike(element) || !element->IsObject() ? nullptr : element->AsObject(), AdsFormat);
            if (!creative->CreativeId) throw ArgumentNullError("creative_id");
            if (Creatives.Contains(*creative->CreativeId))
                throw ArgumentError("An item with the same key has already been added. Key: " +
                                    *creative->CreativeId);
            Creatives.InsertOrAssign(*creative->CreativeId, std::move(creative));
        }
    }
    FormatConfig = std::make_shared<CrossPromotionFormatConfig>(ObjectOf(medias, "config"), AdsFormat);
    return true;
}

std::shared_ptr<JSONObject> CrossPromotionModel::ToJSON() const {
    // The required parts are tested before anything is built, so a refusal costs no half-written
    // record.
    const auto& organization = Required(Organization, "organization");
    const auto& clickLinks = Required(ClickTrackingLinks, "links");
    const auto& impressionLinks = Required(ImpressionTrackingLinks, "impression tracking links");
    const auto& formatConfig = Required(FormatConfig, "media configuration");
    if (!AdsFormat) throw std::logic_error("A cross-promotion model without its format cannot be written");

    auto json = std::make_shared<JSONObject>();
    json->Add("name", Name);
    json->Add("slug", Slug);
    json->Add("icon_url", IconUrl);
    json->Add("iosAppId", iOSAppId);
    json->Add("androidAppId", AndroidAppId);
    json->Add("weight", Weight);
    json->Add("organization", organization.ToJSON());

    auto config = std::make_shared<JSONObject>();
    config->Set("links", clickLinks.ToJSON());
    config->Set("impression_tracking_links", impressionLinks.ToJSON());
    json->Set("cross_promotion_config", config);

    auto creatives = std::make_shared<JSONArray>();
    for (const auto& [id, creative] : Creatives) creatives->Add(creative->ToJSON());
    auto medias = std::make_shared<JSONObject>();
    medias->Set("creatives", creatives);
    medias->Set("config", formatConfig.ToJSON());
    auto mediasByFormat = std::make_shared<JSONObject>();
    mediasByFormat->Set(*AdsFormat, medias);
    json->Set("cross_promotion_medias", mediasByFormat);
    return json;
}

std::string CrossPromotionModel::GetRandomCreativeId() const {
    if (Creatives.empty()) return std::string();
    // With three creatives this asks for Range(0, 3). The upper bound has to be exclusive, since
    // At accepts 0 to 2.
    const auto index = Engine::Random::Range(0, static_cast<std::int32_t>(Creatives.size()));
    return Creatives.At(static_cast<std::size_t>(index)).first;
}

Engine::Promise<CrossPromotionModel::SpritePtr> CrossPromotionModel::GetAppIcon() {
    // The address counts only until a sprite is held; after that the same sprite comes back even
    // if IconUrl changes.
    return AppIconSprite.Load(IconUrl);
}

} // namespace Vorbex::Services::MetaGame::CrossPromotion
