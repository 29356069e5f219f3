#pragma once

#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/OrderedMap.h"
#include "monetization/crosspromotion/CROSSPROMOTION_FORMAT.h"
#include "monetization/crosspromotion/CrossPlaterformLinks.h"
#include "monetization/crosspromotion/CrossPromotionCreative.h"
#include "monetization/crosspromotion/CrossPromotionFormatConfig.h"
#include "monetization/crosspromotion/CrossPromotionOrganization.h"
#include "monetization/crosspromotion/LoadedSprite.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// One promoted application of the maker, read from a promotion or hub record, with the creatives and media
// settings of its own format only (the other formats' entries of "cross_promotion_medias" are not kept).
class CrossPromotionModel : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;
    using SpritePtr = LoadedSprite::SpritePtr;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;

    CrossPromotionModel() = default;
    // The format (and its wire name, when the table has it) first, then the record.
    CrossPromotionModel(const JSONObjectPtr& json, CROSSPROMOTION_FORMAT adsFormatEnum);
    explicit CrossPromotionModel(CROSSPROMOTION_FORMAT adsFormat);

    // InitWithCheck, whatever it answers.
    void Init(const JSONObjectPtr& json) override;
    // False at the first missing part (no record, no "icon_url", no "cross_promotion_config" or "links" in it, no
    // link under any platform key, no format), the later fields left unset. Throws std::invalid_argument for a
    // creative without an id or with an id already read.
    bool InitWithCheck(const JSONObjectPtr& json);
    // The record form. Throws std::logic_error when the organization, a links object, the format or its media
    // configuration is missing.
    JSONObjectPtr ToJSON() const override;

    // The id of a creative drawn uniformly (engine's shared generator); empty without creatives.
    std::string GetRandomCreativeId() const;
    // The icon of IconUrl, loaded once.
    Engine::Promise<SpritePtr> GetAppIcon();

    std::optional<std::string> Name;
    std::optional<std::string> Slug;
    std::optional<std::string> IconUrl;
    std::optional<std::string> iOSAppId;
    std::optional<std::string> AndroidAppId;
    std::shared_ptr<CrossPromotionOrganization> Organization;
    std::int32_t Weight = 0;
    std::optional<std::string> AdsFormat;
    CROSSPROMOTION_FORMAT AdsFormatEnum = CROSSPROMOTION_FORMAT::POPUP;
    std::shared_ptr<CrossPromotionFormatConfig> FormatConfig;
    std::shared_ptr<CrossPlaterformLinks> ClickTrackingLinks;
    std::shared_ptr<CrossPlaterformLinks> ImpressionTrackingLinks;
    Libs::JSON::OrderedMap<std::string, std::shared_ptr<CrossPromotionCreative>> Creatives;
    // Set when the promotion is shown.
    std::optional<std::string> LoadedCrossPromoId;
    LoadedSprite AppIconSprite;
};

} // namespace Vorbex::Services::MetaGame::CrossPromotion
