#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/texture/Sprite.h"
#include "game/crafting/RockGenerator.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Tirvane::Ringbook {

// The ring book; here its picture tables, which the order panel, the tooltip and the customers share.
class RingbookManager : public Engine::Behaviour {
public:
    // One gem cut: a picture per rock material.
    struct GemSprite {
        std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    };
    // One jewel shape: a picture per metal.
    struct RingSprite {
        std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    };

    // {"_gemSprites": [[names by rock material] by gem cut], "_ringSprites": [[names by metal] by shape]}
    static constexpr std::string_view kSpritesPath = "Ringbook/RingbookSprites";

    std::vector<GemSprite> _gemSprites;
    std::vector<RingSprite> _ringSprites;

    // The tables from the asset at kSpritesPath, when there is one.
    void Awake() override;

    std::shared_ptr<Engine::Sprite> GetGemSprite(RockGenerator::GemType gem_type,
                                                 RockGenerator::RockMaterial rock_material) const;
    std::shared_ptr<Engine::Sprite> GetRingSprite(std::int32_t ring_shape, std::int32_t ring_material) const;
};

} // namespace Tirvane::Ringbook
