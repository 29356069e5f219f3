#pragma once

#include "foundation/json/JSONBasedClass.h"
#include "monetization/crosspromotion/LoadedSprite.h"

#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// One creative of a format: {"creative_id", "url"}. Its address is taken with the media buckets' path-style
// addresses rewritten to their hosts.
class CrossPromotionCreative : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;
    using SpritePtr = LoadedSprite::SpritePtr;

    CrossPromotionCreative() = default;
    CrossPromotionCreative(const std::shared_ptr<Libs::JSON::JSONObject>& json, std::optional<std::string> adsFormat);

    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    // The sprite of Url, loaded once.
    Engine::Promise<SpritePtr> GetSprite();

    std::optional<std::string> CreativeId;
    std::optional<std::string> Url;
    std::optional<std::string> AdsFormat;
    LoadedSprite _sprite;
};

} // namespace Vorbex::Services::MetaGame::CrossPromotion
