#pragma once

#include "engine/scene/MathTypes.h"

#include <string>
#include <utility>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// One row of the format table: the format's wire name, whether it plays a video, its size in pixels.
class CrossPromotionFormat {
public:
    CrossPromotionFormat(std::string adsType, float width, float height, bool isVideo)
        : adsType(std::move(adsType)), isVideo(isVideo), size(width, height) {}

    std::string adsType;
    bool isVideo = false;
    Engine::Vector2 size{0.0f, 0.0f};
};

} // namespace Vorbex::Services::MetaGame::CrossPromotion
