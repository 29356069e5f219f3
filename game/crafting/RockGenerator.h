#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "foundation/extensions/EnumUtils.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Tirvane {

class RockBehaviour;

// Makes raw rocks and gem candidates. The numbers of its enumerations index saved data and designer arrays.
class RockGenerator : public Engine::Behaviour {
public:
    enum class RockMaterial : std::int32_t {
        AMETHYST = 0,
        ROSE = 1,
        ORANGE = 2,
        EMERALD = 3,
        SAPPHIRE = 4,
        RUBY = 5,
        DIAMOND = 6,
        VIP_01 = 7,
        VIP_02 = 8,
        VIP_03 = 9,
        VIP_04 = 10,
        VIP_05 = 11,
        VIP_06 = 12,
    };

    enum class GemType : std::int32_t {
        CUSHION = 0,
        EMERALD = 1,
        HEART = 2,
        MARQUISE = 3,
        OVAL = 4,
        PEAR = 5,
        ROUND = 6,
    };

    // The first VIP material; only VIP orders name a material from here on.
    static constexpr std::int32_t VIP_INDEX = 7;

    // A raw rock, the kind buried in the digging station.
    Engine::Ref<RockBehaviour> _cutableRockTemplate;
    // One gem cut per GemType, in its order.
    std::vector<Engine::Ref<RockBehaviour>> _rockTemplates;
    // Indexed by RockMaterial.
    std::vector<std::shared_ptr<Engine::Material>> _rockMaterial;
    std::vector<std::shared_ptr<Engine::Material>> _rockCleanMaterial;
    std::shared_ptr<Engine::Material> _blinkMaterial;
    bool _testRock = false;
    Engine::Ref<Engine::GameObject> _testRockTemplate;

    // A raw rock at the template's own place.
    Engine::Ref<Engine::GameObject> GetRockByMaterial(RockMaterial rock_material) const;
    // Never a VIP material.
    Engine::Ref<Engine::GameObject> GetRandomCutableRock() const;
    // One gem candidate per gem-cut template, in template order.
    std::vector<Engine::Ref<Engine::GameObject>> GetRocksByMaterials(RockMaterial rock_material) const;
    Engine::Ref<Engine::GameObject> GetRock(GemType gem_type, RockMaterial rock_material) const;
    void SetMaterial(RockBehaviour& rock_behaviour, RockMaterial rock_material) const;
    const std::shared_ptr<Engine::Material>& GetRockMaterial(RockMaterial rock_material) const;
    void SetRandomMaterial(RockBehaviour& rock_behaviour) const;
    const Engine::Ref<RockBehaviour>& GetRandomCutableRockTemplate() const { return _cutableRockTemplate; }
    Engine::Ref<RockBehaviour> GetRandomTemplate() const;

    // Throw ArgumentOutOfRangeError outside their enumerations.
    static float GetRockMaterialPriceMultiplier(RockMaterial rock_material);
    static float GetGemTypePriceMultiplier(GemType gem_type);

    // A VIP material's number (7 to 12), a regular one's (0 to 6).
    static std::int32_t VipClientRandomIndex();
    static std::int32_t RegularClientRandomIndex();

private:
    Engine::Ref<Engine::GameObject> Make(const Engine::Ref<RockBehaviour>& rock_template, RockMaterial rock_material) const;
};

} // namespace Tirvane

template <>
struct Vorbex::Tools::Extensions::EnumValues<Tirvane::RockGenerator::RockMaterial> {
    using M = Tirvane::RockGenerator::RockMaterial;
    static constexpr std::array values{M::AMETHYST, M::ROSE,   M::ORANGE, M::EMERALD, M::SAPPHIRE,
                                       M::RUBY,     M::DIAMOND, M::VIP_01, M::VIP_02, M::VIP_03,
                                       M::VIP_04,   M::VIP_05, M::VIP_06};
};

template <>
struct Vorbex::Tools::Extensions::EnumValues<Tirvane::RockGenerator::GemType> {
    using G = Tirvane::RockGenerator::GemType;
    static constexpr std::array values{G::CUSHION, G::EMERALD, G::HEART, G::MARQUISE, G::OVAL, G::PEAR, G::ROUND};
};
