/*
 * Checks what the ring and rock generators make from the templates that BuildCrafting prepares
 * afresh for each test. Looks are compared by material pointer, so a piece must show the very
 * material in the template lists and not just an equal one. The blink and the delayed destruction
 * depend on frames, so those tests step the loop themselves and look at the piece between steps.
 */
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/crafting/RingBehaviour.h"
#include "game/crafting/RockBehaviour.h"
#include "tests/game/crafting/StationHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using Tirvane::RingBehaviour;
using Tirvane::RockBehaviour;
using RockMaterial = Tirvane::RockGenerator::RockMaterial;
using GemType = Tirvane::RockGenerator::GemType;
using MaterialPtr = std::shared_ptr<Engine::Material>;

class GeneratorsTest : public GameTests::StationHarness {
protected:
    // The harness resets the frame loop, physics and layers, so it has to run before the
    // generators and templates are created.
    void SetUp() override {
        StationHarness::SetUp();
        BuildCrafting();
    }

    // SharedMaterial gives the material the renderer was handed, which the pointer comparisons
    // rely on. The body must carry a MeshRenderer, as the lookup is used unchecked.
    static MaterialPtr Shown(const Engine::Ref<Engine::Transform>& body) {
        return body->GetGameObject()->GetComponent<Engine::MeshRenderer>()->SharedMaterial();
    }
    // The enum value is the index into the template list, so the list's order has to follow the
    // enumeration.
    MaterialPtr Look(RockMaterial material) const { return templates.rockMaterials[static_cast<std::size_t>(material)]; }
    MaterialPtr Polished(RockMaterial material) const {
        return templates.rockCleanMaterials[static_cast<std::size_t>(material)];
    }
};

TEST_F(GeneratorsTest, GetRingBuildsARingOrANecklaceInTheMetal) {
    struct Case {
        std::int32_t shape;
        bool necklace;
        const char* setting;
    };
    // One shape from each side of the split between rings (0 to 3) and necklaces; both take the
    // setting of the same cut, but from different sets.
    const Case cases[] = {{1, false, "Ring setting HEART(Clone)"}, {5, true, "Necklace setting HEART(Clone)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        auto ring = ringGenerator->GetRing(c.shape, 3, static_cast<std::int32_t>(GemType::HEART));
        EXPECT_EQ(ring->Name(), "BEAUTIFUL_RING");
        auto behaviour = ring->GetComponent<RingBehaviour>();
        ASSERT_TRUE(behaviour);
        EXPECT_EQ(behaviour->ShapeIndex(), c.shape);
        EXPECT_EQ(behaviour->MaterialIndex(), 3);
        // Child 0 is the shape and child 1 the setting. The assertion stops the test before
        // GetChild could ask for a part that is not there.
        ASSERT_EQ(ring->GetTransform()->ChildCount(), 2u);
        auto* shape = ring->GetTransform()->GetChild(0)->GetGameObject();
        auto* setting = ring->GetTransform()->GetChild(1)->GetGameObject();
        EXPECT_EQ(shape->Name(), "Shape " + std::to_string(c.shape) + "(Clone)");
        EXPECT_EQ(setting->Name(), c.setting);
        EXPECT_TRUE(shape->ActiveInHierarchy());
        const MaterialPtr& metal = templates.metals[3];
        // A necklace's shape is a skinned mesh and a ring's a plain one, so the metal has to reach
        // a different renderer in each. The setting has a plain renderer in both.
        if (c.necklace) {
            EXPECT_EQ(shape->GetComponent<Engine::SkinnedMeshRenderer>()->SharedMaterial(), metal);
            EXPECT_FALSE(shape->GetComponent<Engine::MeshRenderer>());
        } else {
            EXPECT_EQ(shape->GetComponent<Engine::MeshRenderer>()->SharedMaterial(), metal);
            EXPECT_FALSE(shape->GetComponent<Engine::SkinnedMeshRenderer>());
        }
        EXPECT_EQ(setting->GetComponent<Engine::MeshRenderer>()->SharedMaterial(), metal);
        // The templates keep their own look.
        EXPECT_EQ(templates.ringSettings[2]->GetComponent<Engine::MeshRenderer>()->SharedMaterial(), nullptr);
    }
}

TEST_F(GeneratorsTest, GetRingRefusesNumbersWithoutATemplateAndLeavesNothingBehind) {
    // 8, 4 and 7 are the first numbers past the shapes (0 to 7), metals (0 to 3) and cuts (0 to
    // 6). In the last two calls the shape is valid, so only a later argument can cause the
    // refusal.
    EXPECT_THROW(ringGenerator->GetRing(8, 0, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(ringGenerator->GetRing(-1, 0, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(ringGenerator->GetRing(0, 4, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(ringGenerator->GetRing(0, 0, 7), ArgumentOutOfRangeError);
    // Passing true takes in inactive objects too, so a half-built ring left switched off would
    // also be found.
    EXPECT_TRUE(Engine::Object::FindObjectsOfType<RingBehaviour>(true).empty());
}

TEST_F(GeneratorsTest, GetRocksByMaterialsMakesOneCandidatePerCutInOrder) {
    const auto candidates = rockGenerator->GetRocksByMaterials(RockMaterial::RUBY);
    ASSERT_EQ(candidates.size(), 7u);
    // A set drops repeated pointers, so a size of seven at the end proves that no two candidates
    // are the same object.
    std::set<Engine::GameObject*> distinct;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        SCOPED_TRACE(i);
        auto rock = candidates[i]->GetComponent<RockBehaviour>();
        ASSERT_TRUE(rock);
        // The candidate has to be a copy; handing out the template would let later changes spoil
        // every rock made from it.
        EXPECT_NE(rock, templates.gems[i]);
        EXPECT_TRUE(candidates[i]->ActiveInHierarchy());
        // Position in the list is the cut's enum value, so an index can stand for a cut.
        EXPECT_EQ(rock->CurrentGemType(), static_cast<GemType>(i));
        EXPECT_EQ(rock->CurrentRockMaterial(), RockMaterial::RUBY);
        EXPECT_EQ(Shown(rock->_rawRock), Look(RockMaterial::RUBY));
        EXPECT_EQ(Shown(rock->_stone), Look(RockMaterial::RUBY));
        EXPECT_EQ(rock->_cleanMat, Polished(RockMaterial::RUBY));
        // The copy's parts are its own.
        EXPECT_EQ(rock->_dotsLine->GetTransform()->Parent(), candidates[i]->GetTransform());
        distinct.insert(candidates[i].Get());
    }
    EXPECT_EQ(distinct.size(), 7u);
}

TEST_F(GeneratorsTest, GetRockByMaterialMakesARawRockAtTheTemplatesPlace) {
    // Moved away from the origin, so that a rock made at the default position would fail the check
    // below.
    templates.cutableRock->GetTransform()->SetLocalPosition(Engine::Vector3(2.0f, 1.0f, 0.0f));
    auto rock = rockGenerator->GetRockByMaterial(RockMaterial::VIP_03);
    auto behaviour = rock->GetComponent<RockBehaviour>();
    EXPECT_EQ(rock->Name(), "CutableRock(Clone)");
    EXPECT_EQ(rock->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(rock->GetTransform()->Position(), Engine::Vector3(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(behaviour->CurrentRockMaterial(), RockMaterial::VIP_03);
    EXPECT_EQ(Shown(behaviour->_rawRock), Look(RockMaterial::VIP_03));
    // A raw rock has no stone, unlike the cut candidates, so recolouring and blinking must cope
    // with an empty _stone.
    EXPECT_FALSE(behaviour->_stone);
    EXPECT_EQ(rockGenerator->GetRockMaterial(RockMaterial::VIP_03), Look(RockMaterial::VIP_03));
}

TEST_F(GeneratorsTest, RandomRawRocksAreNeverVip) {
    // A fixed seed makes the draws the same on each run, so the check that all seven regular
    // materials turn up cannot fail by chance.
    Engine::Random::InitState(33);
    std::set<RockMaterial> seen;
    for (int i = 0; i < 200; ++i) {
        auto rock = rockGenerator->GetRandomCutableRock();
        const RockMaterial material = rock->GetComponent<RockBehaviour>()->CurrentRockMaterial();
        EXPECT_LT(static_cast<int>(material), Tirvane::RockGenerator::VIP_INDEX);
        seen.insert(material);
        // Destroy would wait for a frame to end, and this loop steps none, so 200 rocks would pile
        // up.
        Engine::Object::DestroyImmediate(rock);
    }
    EXPECT_EQ(seen.size(), 7u);
    std::set<std::int32_t> vip, regular;
    for (int i = 0; i < 200; ++i) {
        vip.insert(Tirvane::RockGenerator::VipClientRandomIndex());
        regular.insert(Tirvane::RockGenerator::RegularClientRandomIndex());
    }
    // The two ranges meet without a gap or overlap: 0 to 6 are regular and 7 to 12 VIP, which
    // together make the 13 materials.
    EXPECT_EQ(vip, (std::set<std::int32_t>{7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(regular, (std::set<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(GeneratorsTest, SetMaterialHandsTheFlashOverAndShowsTheLookAtOnce) {
    // Works on a copy, since SetMaterial changes the rock it is given and the template has to stay
    // as built.
    auto rock = Engine::Object::Instantiate(templates.gems[0]);
    rockGenerator->SetMaterial(*rock, RockMaterial::SAPPHIRE);
    EXPECT_EQ(rock->_blinkMaterial, templates.blinkMaterial);
    EXPECT_EQ(rock->_currentMaterial, Look(RockMaterial::SAPPHIRE));
    EXPECT_EQ(rock->_cleanMat, Polished(RockMaterial::SAPPHIRE));
    EXPECT_EQ(Shown(rock->_rawRock), Look(RockMaterial::SAPPHIRE));
    EXPECT_EQ(Shown(rock->_stone), Look(RockMaterial::SAPPHIRE));
    // A piece that recolours itself leaves every other rock of the material as it was.
    rock->_stone->GetGameObject()->GetComponent<Engine::MeshRenderer>()->Material()->SetColor(Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Look(RockMaterial::SAPPHIRE)->GetColor(), Engine::Color(1, 1, 1, 1));
}

TEST_F(GeneratorsTest, SetCleanMatFlashesUntilTheThirdEndOfFrame) {
    auto rock = rockGenerator->GetRocksByMaterials(RockMaterial::EMERALD)[2]->GetComponent<RockBehaviour>();
    rock->SetCleanMat();
    // The polished material is recorded at once, while the renderers go on showing the flash until
    // the blink ends.
    EXPECT_EQ(rock->_currentMaterial, Polished(RockMaterial::EMERALD));
    // The checks come before each step, so the third pass looks after two steps and must still see
    // the flash. Only the third step brings the polished look.
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(Shown(rock->_rawRock), templates.blinkMaterial);
        EXPECT_EQ(Shown(rock->_stone), templates.blinkMaterial);
        StepFrame();
    }
    EXPECT_EQ(Shown(rock->_rawRock), Polished(RockMaterial::EMERALD));
    EXPECT_EQ(Shown(rock->_stone), Polished(RockMaterial::EMERALD));
}

TEST_F(GeneratorsTest, DestroyingAPieceEndsItsBlink) {
    auto rock = rockGenerator->GetRockByMaterial(RockMaterial::ROSE)->GetComponent<RockBehaviour>();
    rock->Blink();
    // One step leaves the blink partway through its three frames, so the piece is destroyed while
    // it is still running.
    StepFrame();
    Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(rock->GetGameObject()));
    // Four more frames go past the point where the blink would have ended, giving a leftover one
    // time to touch the destroyed piece and log an error.
    StepFrames(4);
    // The reference is still held here, but it tests false once its object has been destroyed.
    EXPECT_FALSE(rock);
    EXPECT_EQ(log->Count(Engine::LogType::Error) + log->Count(Engine::LogType::Exception), 0u);
}

TEST_F(GeneratorsTest, DotsAreShownAndHidden) {
    auto rock = rockGenerator->GetRocksByMaterials(RockMaterial::AMETHYST)[0]->GetComponent<RockBehaviour>();
    // Hidden first, so that the later true has to come from the second call and not from the state
    // the rock was made in.
    rock->ToggleDots(false);
    EXPECT_FALSE(rock->_dotsLine->ActiveSelf());
    rock->ToggleDots(true);
    EXPECT_TRUE(rock->_dotsLine->ActiveSelf());
}

} // namespace
