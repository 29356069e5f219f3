/*
 * Builds a whole jewel through JewelGenerator and checks its parts twice: straight after Get, and
 * again once frames have passed. The second look is needed because the station pieces are removed
 * at the end of a frame and the gem flashes before it shows its polished material.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/crafting/JewelGenerator.h"
#include "game/crafting/RingBehaviour.h"
#include "game/crafting/RockBehaviour.h"
#include "game/cutting/CuttingScene.h"
#include "game/sharpening/SharpableObject.h"
#include "game/sharpening/SharpeningScene.h"
#include "tests/game/crafting/ExpectNearVector.h"
#include "tests/game/crafting/StationHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Ref;
using Tirvane::RockGenerator;

// The gem cuts as the game builds them: with the cutting station's protected spheres and the polish cells.
class JewelGeneratorTest : public GameTests::StationHarness {
protected:
    // BuildCrafting goes first because both station builds work on the templates and rock
    // generator it fills. The jewel generator gets its two sources by hand here, before a test
    // calls Get.
    void SetUp() override {
        StationHarness::SetUp();
        BuildCrafting();
        Tirvane::Cutting::CuttingScene::Build(templates, *rockGenerator, nullptr);
        Tirvane::Sharpening::SharpeningScene::Build(templates, *rockGenerator);
        generator = GameObject::Create("Jewel generator")->AddComponent<Tirvane::JewelGenerator>();
        generator->_rockGenerator = rockGenerator;
        generator->_ringGenerator = ringGenerator;
    }

    // Lists direct children only, in sibling order, so back() is the last child.
    static std::vector<std::string> ChildNames(const GameObject& object) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < object.GetTransform()->ChildCount(); ++i) {
            names.push_back(object.GetTransform()->GetChild(i)->GetGameObject()->Name());
        }
        return names;
    }

    Ref<Tirvane::JewelGenerator> generator;
};

TEST_F(JewelGeneratorTest, GetPutsThePolishedGemWithoutStationPiecesAndItsSettingUnderARing) {
    const auto gemType = RockGenerator::GemType::PEAR;
    const auto material = RockGenerator::RockMaterial::VIP_02;
    // Shape 6 is a necklace, yet the jewel's object is still named RING.
    auto jewel = generator->Get(gemType, material, 6, 2);
    ASSERT_TRUE(jewel);
    EXPECT_EQ(jewel->Name(), "RING");
    ASSERT_EQ(jewel->GetTransform()->ChildCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const Engine::Transform* part = jewel->GetTransform()->GetChild(i);
        // A tolerance of zero asks for exact values, so the parts must sit on the parent with no
        // offset or scaling.
        GameTests::ExpectNear(part->LocalPosition(), {0.0f, 0.0f, 0.0f}, 0.0f);
        EXPECT_EQ(part->LocalRotation(), Engine::Rotations::Identity());
        GameTests::ExpectNear(part->LocalScale(), {1.0f, 1.0f, 1.0f}, 0.0f);
    }

    auto gem = jewel->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Tirvane::RockBehaviour>();
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->CurrentGemType(), gemType);
    EXPECT_EQ(gem->CurrentRockMaterial(), material);
    const auto& clean = templates.rockCleanMaterials[static_cast<std::size_t>(material)];
    EXPECT_EQ(gem->_currentMaterial, clean);
    // A lambda, so that each call reads the renderer anew: the same question is asked during the
    // flash and after it.
    const auto stoneLook = [&gem] { return gem->_stone->GetGameObject()->GetComponent<Engine::MeshRenderer>()->SharedMaterial(); };
    EXPECT_EQ(stoneLook(), templates.blinkMaterial);

    auto ring = jewel->GetTransform()->GetChild(1)->GetGameObject()->GetComponent<Tirvane::RingBehaviour>();
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->ShapeIndex(), 6);
    EXPECT_EQ(ring->MaterialIndex(), 2);
    // A necklace shape takes the necklace setting of the gem's cut.
    EXPECT_EQ(ChildNames(*ring->GetGameObject()).back(), "Necklace setting PEAR(Clone)");

    // The protected sphere, the polish cells and the dotted guide go at the end of the frame.
    const std::vector<std::string> before = ChildNames(*gem->GetGameObject());
    // RawRock, Stone and the three pieces due to go. The names are taken before any step, while
    // those pieces are still attached.
    EXPECT_EQ(before.size(), 5u);
    // One frame end is enough for the removal, but the flash lasts until the third.
    StepFrames(3);
    EXPECT_EQ(ChildNames(*gem->GetGameObject()), (std::vector<std::string>{"RawRock", "Stone"}));
    // Searches the whole subtree, inactive objects included, so it also finds a piece nested
    // deeper than ChildNames looks.
    EXPECT_FALSE(gem->GetGameObject()->GetComponentInChildren<Tirvane::Sharpening::SharpableObject>(true));
    EXPECT_FALSE(gem->GetGameObject()->GetComponentInChildren<Tirvane::Cutting::SolidHearth>(true));
    EXPECT_EQ(stoneLook(), clean);
}

} // namespace
