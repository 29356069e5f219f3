/*
 * Holds the display settings that CrossPromotionManager consults through a model's FormatConfig:
 * whether the pick is a video, and whether its player loops or is muted.
 */
#pragma once

#include "foundation/json/JSONBasedClass.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// How a format's media are shown: {"width", "height", "isVideo", "disableSound", "doesLoop"}.
class CrossPromotionFormatConfig : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;

    CrossPromotionFormatConfig() = default;
    CrossPromotionFormatConfig(const std::shared_ptr<Libs::JSON::JSONObject>& json,
                               std::optional<std::string> adsFormat);

    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool IsVideo = false;
    bool DisableSound = false;
    bool DoesLoop = false;
    // Filled from the constructor argument; Init does not read it and ToJSON does not write it, so
    // a JSON round trip loses it.
    std::optional<std::string> AdsFormat;
};

} // namespace Vorbex::Services::MetaGame::CrossPromotion
