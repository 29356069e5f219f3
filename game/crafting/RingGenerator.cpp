/*
 * Joins a shape and a setting under a new root, gives both the chosen metal, and answers price
 * factors by number. The shape number decides all that differs between a ring and a necklace: the
 * list the setting comes from and the renderer type that carries the metal on the shape.
 * RingBehaviour on the root keeps the shape and metal numbers, so they can be read from the
 * finished piece.
 */
#include "game/crafting/RingGenerator.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/crafting/RingBehaviour.h"
#include "game/crafting/TemplateAt.h"

#include <array>

namespace Tirvane {
namespace {

// The first ring shape and the first necklace shape add nothing.
constexpr std::array<float, 8> kShapeFactors{0.0f, 0.3f, 0.6f, 0.9f, 0.0f, 0.3f, 0.6f, 0.9f};
// Position is the metal number; metal 0 has the factor 0.
constexpr std::array<float, 4> kMetalFactors{0.0f, 0.3f, 0.6f, 0.9f};

template <std::size_t N>
float FactorOrZero(const std::array<float, N>& table, std::int32_t value) {
    return value >= 0 && static_cast<std::size_t>(value) < N ? table[static_cast<std::size_t>(value)] : 0.0f;
}

// Without a renderer of type R nothing happens, so the caller must name the type the template was
// built with.
template <class R>
void ShowOn(const Engine::GameObject& object, const std::shared_ptr<Engine::Material>& material) {
    if (auto renderer = object.GetComponent<R>()) renderer->SetSharedMaterial(material);
}

} // namespace

Engine::Ref<Engine::GameObject> RingGenerator::GetRing(std::int32_t shape_index, std::int32_t material_index,
                                                       std::int32_t setting_index) const {
    const bool necklace = GetJewelTypeByShapeIndex(shape_index) == JewelType::NECKLACE;
    // Looked up first, so a number without an entry leaves no half-made jewel behind.
    const auto& shape_template = Detail::TemplateAt(_ringTemplates, shape_index, "shape_index");
    // The setting number is a GemType number: 2 takes the HEART setting from whichever list the
    // shape has chosen.
    const auto& setting_template = Detail::TemplateAt(necklace ? _necklaceSettingTemplates : _ringSettingTemplates,
                                                      setting_index, "setting_index");
    const auto& material = Detail::TemplateAt(_ringMaterials, material_index, "material_index");

    auto root = Engine::GameObject::Create("BEAUTIFUL_RING");
    auto ring = root->AddComponent<RingBehaviour>();
    ring->SetShapeIndex(shape_index);
    ring->SetMaterialIndex(material_index);
    auto shape = Engine::Object::Instantiate(shape_template, root->GetTransform());
    auto setting = Engine::Object::Instantiate(setting_template, root->GetTransform());
    if (necklace) {
        ShowOn<Engine::SkinnedMeshRenderer>(*shape, material);
    } else {
        ShowOn<Engine::MeshRenderer>(*shape, material);
    }
    // Settings of both kinds are built with a plain renderer, so no branch is needed here.
    ShowOn<Engine::MeshRenderer>(*setting, material);
    return root;
}

float RingGenerator::GetShapePriceMultiplier(std::int32_t shape_index) {
    return FactorOrZero(kShapeFactors, shape_index);
}

float RingGenerator::GetMaterialPriceMultiplier(std::int32_t material_index) {
    return FactorOrZero(kMetalFactors, material_index);
}

RingGenerator::JewelType RingGenerator::GetJewelTypeByShapeIndex(std::int32_t shape) {
    // As unsigned, -1 becomes 4294967295, which is above 3.
    return static_cast<std::uint32_t>(shape) > 3u ? JewelType::NECKLACE : JewelType::RING;
}

bool RingGenerator::IsRing(std::int32_t shape) {
    return static_cast<std::uint32_t>(shape) <= 3u;
}

} // namespace Tirvane
