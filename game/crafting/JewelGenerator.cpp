/*
 * Assembles a jewel for show by joining one gem from the rock generator and one setting from the
 * ring generator under a fresh root. The gem type picks both the cut and the setting, so the two
 * match. The root is created only once both pieces exist.
 */
#include "game/crafting/JewelGenerator.h"

#include "engine/scene/Transform.h"
#include "game/crafting/RockBehaviour.h"
#include "game/cutting/CuttingParts.h"
#include "game/sharpening/SharpableObject.h"

#include <vector>

namespace Tirvane {
namespace {

// The local values are set after the parenting because they are relative to the new parent; they
// replace any offset, turn or scale the copy brought from its template.
void PlaceUnder(Engine::GameObject& child, Engine::Transform* parent) {
    Engine::Transform* transform = child.GetTransform();
    transform->SetParent(parent);
    transform->SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform->SetLocalRotation(Engine::Rotations::Identity());
    transform->SetLocalScale({1.0f, 1.0f, 1.0f});
}

// What only the cutting and polishing stations use.
bool StationOnly(const Engine::GameObject& child) {
    return child.GetComponent<Cutting::SolidHearth>() || child.GetComponent<Sharpening::SharpableObject>() ||
           child.Name() == "Dots";
}

} // namespace

Engine::Ref<Engine::GameObject> JewelGenerator::Get(RockGenerator::GemType gem_type,
                                                    RockGenerator::RockMaterial rock_material,
                                                    std::int32_t ring_shape_index, std::int32_t ring_color_index) const {
    auto gem = _rockGenerator->GetRock(gem_type, rock_material);
    if (auto look = gem->GetComponent<RockBehaviour>()) look->SetCleanMat();
    // The children are collected first and destroyed after the walk, so that no removal can shift
    // the indices still to be visited.
    std::vector<Engine::Ref<Engine::GameObject>> stripped;
    Engine::Transform* gemTransform = gem->GetTransform();
    for (std::size_t i = 0; i < gemTransform->ChildCount(); ++i) {
        Engine::GameObject* child = gemTransform->GetChild(i)->GetGameObject();
        if (StationOnly(*child)) stripped.emplace_back(child);
    }
    for (const auto& child : stripped) Engine::Object::Destroy(child);

    auto ring = _ringGenerator->GetRing(ring_shape_index, ring_color_index, static_cast<std::int32_t>(gem_type));
    auto jewel = Engine::GameObject::Create("RING");
    PlaceUnder(*gem, jewel->GetTransform());
    PlaceUnder(*ring, jewel->GetTransform());
    return jewel;
}

} // namespace Tirvane
