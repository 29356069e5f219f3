/*
 * Builds the template objects in code and wires them into the two generators. Build makes the
 * inactive holder first, then the materials, then the rocks, gems, shapes and settings as its
 * children, and last hands the lists to the generators. The returned struct and the generators
 * refer to the same objects, so a component added to a template afterwards appears in later
 * copies. A template's position in its list is the number by which the generators look it up, so
 * the loops must keep their order.
 */
#include "game/crafting/CraftingTemplates.h"

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Tirvane {
namespace {

// Position is the RockMaterial number: index 7, the first VIP material, gives "VIP_01".
constexpr std::array<std::string_view, CraftingTemplates::kRockMaterialCount> kRockNames{
    "AMETHYST", "ROSE", "ORANGE", "EMERALD", "SAPPHIRE", "RUBY", "DIAMOND",
    "VIP_01",   "VIP_02", "VIP_03", "VIP_04", "VIP_05", "VIP_06"};
// In GemType order, so index 3 labels the MARQUISE pieces.
constexpr std::array<std::string_view, CraftingTemplates::kGemTypeCount> kGemNames{
    "CUSHION", "EMERALD", "HEART", "MARQUISE", "OVAL", "PEAR", "ROUND"};

// The shader is made at the first call and shared by all looks, while each call returns a material
// of its own.
std::shared_ptr<Engine::Material> Look(const std::string& name) {
    static const auto shader = std::make_shared<Engine::Shader>("Standard");
    auto material = std::make_shared<Engine::Material>(shader);
    material->SetName(name);
    return material;
}

Engine::Ref<Engine::GameObject> Child(Engine::GameObject& parent, const std::string& name) {
    auto child = Engine::GameObject::Create(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    return child;
}

// A negative number means the layer name is not known; the object then keeps the layer it has.
void OnLayer(Engine::GameObject& object, std::string_view layer) {
    const std::int32_t number = Engine::LayerMask::NameToLayer(layer);
    if (number >= 0) object.SetLayer(number);
}

// A mesh the object draws; each body gets its own, since cutting changes it.
template <class R = Engine::MeshRenderer>
void Body(Engine::GameObject& object, std::shared_ptr<Engine::Mesh> mesh) {
    object.AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    if constexpr (std::is_same_v<R, Engine::SkinnedMeshRenderer>) {
        // A skinned renderer holds a mesh itself, so it gets the same one as the filter. The
        // pointer may be moved here because nothing reads it again.
        object.AddComponent<R>()->SetSharedMesh(std::move(mesh));
    } else {
        object.AddComponent<R>();
    }
}

// The rough outer body, the one the cutting station slices.
Engine::Ref<Engine::GameObject> RawBody(Engine::GameObject& rock) {
    auto raw = Child(rock, "RawRock");
    Body(*raw, Engine::Mesh::CreateCube());
    auto collider = raw->AddComponent<Engine::MeshCollider>();
    // Body has already consumed the mesh pointer, so the collider takes the mesh back from the
    // filter; the drawn and the collision shape start as one mesh.
    collider->SetSharedMesh(raw->GetComponent<Engine::MeshFilter>()->SharedMesh());
    collider->SetConvex(true);
    auto body = raw->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    OnLayer(*raw, "RawRock");
    return raw;
}

} // namespace

CraftingTemplates CraftingTemplates::Build(RockGenerator& rocks, RingGenerator& rings) {
    CraftingTemplates t;
    t.holder = Engine::GameObject::Create("Crafting templates");
    t.holder->SetActive(false);

    for (std::int32_t i = 0; i < kRockMaterialCount; ++i) {
        const std::string name(kRockNames[static_cast<std::size_t>(i)]);
        // Both lists grow in step, so one RockMaterial number finds the raw and the polished look
        // of the same rock.
        t.rockMaterials.push_back(Look("Rock " + name));
        t.rockCleanMaterials.push_back(Look("Rock " + name + " polished"));
    }
    t.blinkMaterial = Look("Blink");
    for (std::int32_t i = 0; i < kMetalCount; ++i) t.metals.push_back(Look("Metal " + std::to_string(i)));

    auto raw = Child(*t.holder, "CutableRock");
    t.cutableRock = raw->AddComponent<RockBehaviour>();
    // The stone and the dots stay empty on this template: a raw rock has only its outer body to
    // show.
    t.cutableRock->_rawRock = RawBody(*raw)->GetTransform();

    for (std::int32_t i = 0; i < kGemTypeCount; ++i) {
        auto gem = Child(*t.holder, "Gem " + std::string(kGemNames[static_cast<std::size_t>(i)]));
        auto behaviour = gem->AddComponent<RockBehaviour>();
        // The loop number becomes the cut: i = 2 makes the HEART gem, stored at position 2, where
        // GetRock looks for it.
        behaviour->_gemType = static_cast<RockGenerator::GemType>(i);
        behaviour->_rawRock = RawBody(*gem)->GetTransform();
        auto stone = Child(*gem, "Stone");
        Body(*stone, Engine::Mesh::CreateSphere());
        auto collider = stone->AddComponent<Engine::MeshCollider>();
        collider->SetSharedMesh(stone->GetComponent<Engine::MeshFilter>()->SharedMesh());
        OnLayer(*stone, "CleanRock");
        stone->GetTransform()->SetLocalScale(Engine::Vector3(0.5f));
        behaviour->_stone = stone->GetTransform();
        // JewelGenerator recognizes this child by its name when it strips a gem, so the name must
        // stay the same in both places.
        behaviour->_dotsLine = Child(*gem, "Dots");
        t.gems.push_back(behaviour);
    }

    for (std::int32_t i = 0; i < kShapeCount; ++i) {
        auto shape = Child(*t.holder, "Shape " + std::to_string(i));
        // Rings are drawn by a plain renderer and necklaces by a skinned one. GetRing puts the
        // metal on a renderer type chosen by the same split, so the two must agree: shape 3 comes
        // here, shape 4 goes to the other branch.
        if (RingGenerator::IsRing(i)) {
            Body(*shape, Engine::Mesh::CreateCube());
        } else {
            Body<Engine::SkinnedMeshRenderer>(*shape, Engine::Mesh::CreateCube());
        }
        t.shapes.push_back(shape);
    }
    // Each cut gets a setting of either kind at the same position, 5 for PEAR in both lists, so
    // GetRing only has to choose the list.
    for (std::int32_t i = 0; i < kGemTypeCount; ++i) {
        const std::string cut(kGemNames[static_cast<std::size_t>(i)]);
        auto ring = Child(*t.holder, "Ring setting " + cut);
        Body(*ring, Engine::Mesh::CreateCube());
        t.ringSettings.push_back(ring);
        auto necklace = Child(*t.holder, "Necklace setting " + cut);
        Body(*necklace, Engine::Mesh::CreateCube());
        t.necklaceSettings.push_back(necklace);
    }

    // The generators receive copies of the lists, so a template pushed into t after this point
    // would not reach them.
    rocks._cutableRockTemplate = t.cutableRock;
    rocks._rockTemplates = t.gems;
    rocks._rockMaterial = t.rockMaterials;
    rocks._rockCleanMaterial = t.rockCleanMaterials;
    rocks._blinkMaterial = t.blinkMaterial;
    rings._ringTemplates = t.shapes;
    rings._ringSettingTemplates = t.ringSettings;
    rings._necklaceSettingTemplates = t.necklaceSettings;
    rings._ringMaterials = t.metals;
    return t;
}

} // namespace Tirvane
