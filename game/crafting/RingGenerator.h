#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tirvane {

// Makes the metal part of a jewel. Shapes 0 to 3 are rings, every other shape number a necklace.
class RingGenerator : public Engine::Behaviour {
public:
    enum class JewelType : std::int32_t {
        RING = 0,
        NECKLACE = 1,
    };

    // One per jewel shape number.
    std::vector<Engine::Ref<Engine::GameObject>> _ringTemplates;
    // One per GemType each.
    std::vector<Engine::Ref<Engine::GameObject>> _ringSettingTemplates;
    std::vector<Engine::Ref<Engine::GameObject>> _necklaceSettingTemplates;
    // One per metal number.
    std::vector<std::shared_ptr<Engine::Material>> _ringMaterials;

    // The root "BEAUTIFUL_RING" with the shape and the setting that holds a gem of cut `setting_index`.
    Engine::Ref<Engine::GameObject> GetRing(std::int32_t shape_index, std::int32_t material_index,
                                            std::int32_t setting_index) const;

    // 0 outside their tables.
    static float GetShapePriceMultiplier(std::int32_t shape_index);
    static float GetMaterialPriceMultiplier(std::int32_t material_index);

    // Compared unsigned, so a negative shape is a necklace.
    static JewelType GetJewelTypeByShapeIndex(std::int32_t shape);
    // Compared unsigned, so a negative shape is not a ring.
    static bool IsRing(std::int32_t shape);
};

} // namespace Tirvane
