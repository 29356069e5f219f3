/*
 * Copies rock and gem templates and dresses each copy in the material asked for. The getters that
 * return new rocks end in Make, which instantiates the template and passes the copy through
 * SetMaterial for its raw, polished and blink looks. Enumeration numbers serve directly as list
 * positions, so the template and material lists must be filled, in enumeration order, before the
 * first request.
 */
#include "game/crafting/RockGenerator.h"

#include "engine/math/Random.h"
#include "foundation/errors/ArgumentNullError.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"
#include "game/crafting/RockBehaviour.h"
#include "game/crafting/TemplateAt.h"

#include <string>

namespace Tirvane {
namespace {

// By RockMaterial number: the regular ones rise from 1.0 to 1.6 in steps of 0.1, and number 7, the
// first VIP material, jumps to 3.0.
constexpr std::array<float, 13> kRockFactors{1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f,
                                             3.0f, 3.2f, 3.4f, 3.6f, 3.8f, 4.0f};
// By GemType number; this table starts at 0, not at 1 as the one above, so CUSHION has the factor
// 0.
constexpr std::array<float, 7> kGemFactors{0.0f, 0.3f, 0.6f, 0.9f, 1.2f, 1.5f, 1.8f};

// Unlike the ring factors, a number outside the table throws instead of giving 0: for the seven
// cuts, 6 gives 1.8 and 7 throws.
template <std::size_t N>
float Factor(const std::array<float, N>& table, std::int32_t value, const char* name) {
    if (value < 0 || static_cast<std::size_t>(value) >= N) {
        throw ArgumentOutOfRangeError(name, "Specified argument was out of the range of valid values. Actual value was " +
                                                std::to_string(value) + ".");
    }
    return table[static_cast<std::size_t>(value)];
}

} // namespace

Engine::Ref<Engine::GameObject> RockGenerator::GetRockByMaterial(RockMaterial rock_material) const {
    return Make(_cutableRockTemplate, rock_material);
}

Engine::Ref<Engine::GameObject> RockGenerator::GetRandomCutableRock() const {
    return GetRockByMaterial(static_cast<RockMaterial>(RegularClientRandomIndex()));
}

std::vector<Engine::Ref<Engine::GameObject>> RockGenerator::GetRocksByMaterials(RockMaterial rock_material) const {
    std::vector<Engine::Ref<Engine::GameObject>> rocks;
    rocks.reserve(_rockTemplates.size());
    // No templates give an empty result, while an empty entry among them makes Make throw.
    for (const auto& rock_template : _rockTemplates) rocks.push_back(Make(rock_template, rock_material));
    return rocks;
}

Engine::Ref<Engine::GameObject> RockGenerator::GetRock(GemType gem_type, RockMaterial rock_material) const {
    return Make(Detail::TemplateAt(_rockTemplates, static_cast<std::int32_t>(gem_type), "gem_type"), rock_material);
}

void RockGenerator::SetMaterial(RockBehaviour& rock_behaviour, RockMaterial rock_material) const {
    const auto index = static_cast<std::int32_t>(rock_material);
    // Both looks are found before the rock is touched, so a number without an entry leaves it as
    // it was.
    const auto& material = Detail::TemplateAt(_rockMaterial, index, "rock_material");
    const auto& clean = Detail::TemplateAt(_rockCleanMaterial, index, "rock_material");
    rock_behaviour.SetBlinkMaterial(_blinkMaterial);
    rock_behaviour.SetMaterial(rock_material, material, clean);
}

const std::shared_ptr<Engine::Material>& RockGenerator::GetRockMaterial(RockMaterial rock_material) const {
    return Detail::TemplateAt(_rockMaterial, static_cast<std::int32_t>(rock_material), "rock_material");
}

void RockGenerator::SetRandomMaterial(RockBehaviour& rock_behaviour) const {
    SetMaterial(rock_behaviour, static_cast<RockMaterial>(RegularClientRandomIndex()));
}

Engine::Ref<RockBehaviour> RockGenerator::GetRandomTemplate() const {
    // With no templates there is nothing to draw from, so the result is an empty Ref. Otherwise
    // the caller gets the template itself, not a copy.
    if (_rockTemplates.empty()) return nullptr;
    return _rockTemplates[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<std::int32_t>(_rockTemplates.size())))];
}

float RockGenerator::GetRockMaterialPriceMultiplier(RockMaterial rock_material) {
    return Factor(kRockFactors, static_cast<std::int32_t>(rock_material), "rock_material");
}

float RockGenerator::GetGemTypePriceMultiplier(GemType gem_type) {
    return Factor(kGemFactors, static_cast<std::int32_t>(gem_type), "gem_type");
}

// The upper bound is not among the results: 13 here means 12 at most, so a further material would
// need a higher bound.
std::int32_t RockGenerator::VipClientRandomIndex() { return Engine::Random::Range(VIP_INDEX, 13); }

// VIP_INDEX is the excluded end here and the included start above, so no number can come from
// both.
std::int32_t RockGenerator::RegularClientRandomIndex() { return Engine::Random::Range(0, VIP_INDEX); }

Engine::Ref<Engine::GameObject> RockGenerator::Make(const Engine::Ref<RockBehaviour>& rock_template,
                                                    RockMaterial rock_material) const {
    // Checked before the copy is made, since _cutableRockTemplate is empty until it is assigned.
    if (!rock_template) throw ArgumentNullError("rock_template");
    auto rock = Engine::Object::Instantiate(rock_template);
    SetMaterial(*rock, rock_material);
    return Engine::Ref<Engine::GameObject>(rock->GetGameObject());
}

} // namespace Tirvane
