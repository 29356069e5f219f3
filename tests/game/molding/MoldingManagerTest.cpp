/*
 * Runs the moulding station after the melting one and checks the setting that comes out. An order
 * picks the kind of jewel, Init preselects the first shape of that kind, and a shape button can
 * change it afterwards. Holding the pointer off the interface pours, raising the surface between
 * two anchors until the mould is full. The setting then appears in the chosen shape and metal and
 * glides to its place, and the routine ends once the showing time is over and the pointer is up.
 */
#include "engine/math/MathFunctions.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"
#include "game/crafting/RingBehaviour.h"
#include "tests/game/molding/MeltAndMoldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using GemType = Tirvane::RockGenerator::GemType;
using JewelType = Tirvane::RingGenerator::JewelType;

class MoldingManagerTest : public GameTests::MeltAndMoldFixture {
protected:
    // Inits both stations as the craft does, melts at once (S) and starts moulding.
    Engine::Routine Start(GemType cut = GemType::HEART) {
        // Melting has to be done before moulding starts. S finishes it without a held pointer, so
        // no press is left over that could begin the pour.
        gem = Gem(cut);
        InitBoth(gem);
        const auto melt = s.melting->StartStuff();
        s.melting->StartCoroutine(melt);
        PressS();
        StepFrames(2);
        EXPECT_TRUE(melt.IsDone());
        auto routine = s.molding->StartStuff();
        s.molding->StartCoroutine(routine);
        return routine;
    }
    Engine::Vector3 Surface() const { return s.molding->_moltedMetal->LocalPosition(); }
    // Anchor 0 is the empty level and anchor 1 the full one. Both are read as local positions,
    // like the surface they are compared with.
    Engine::Vector3 SurfaceAt(int anchor) const { return s.molding->_moltedMetalAnchors[anchor]->LocalPosition(); }
    Engine::Ref<Engine::ParticleSystem> Stream(int metal) const { return s.molding->_poorLavaFxs[metal]; }

    Engine::Ref<Engine::GameObject> gem;
};

TEST_F(MoldingManagerTest, AShownOrderPreselectsItsKindOfShapeAndShowsOnlyThatGrid) {
    struct Case {
        std::int32_t shape;
        std::int32_t preselected;
        bool ringGrid;
    };
    // Shapes 0 to 3 are rings and 4 to 7 necklaces, and the first of the kind is preselected, not
    // the ordered shape: 2 gives 0 and 6 gives 4. The shapeless -1 falls on the necklace side.
    for (const Case c : {Case{2, 0, true}, Case{0, 0, true}, Case{3, 0, true}, Case{6, 4, false}, Case{4, 4, false},
                         Case{-1, 4, false}}) {
        SCOPED_TRACE("order shape " + std::to_string(c.shape));
        const auto order = MakeOrder(c.shape);
        if (c.shape >= 0) {
            ShowOrder(order);
        } else {
            // The panel has no picture for a shapeless order; the station is told its type directly.
            orders->CurrentOrder = order;
            s.molding->SelectJewelType(order->jewelType);
        }
        ASSERT_EQ(orders->CurrentOrder, order);
        // The same station is prepared again for each case, so going from shape 3 to shape 6 also
        // shows that the earlier mould and grid are put away.
        s.molding->Init({Gem(GemType::OVAL)});
        EXPECT_EQ(s.molding->CurrentSelectedRingShape(), c.preselected);
        for (std::int32_t shape = 0; shape < kShapes; ++shape)
            EXPECT_EQ(s.molding->_molds[shape]->ActiveSelf(), shape == c.preselected) << "mould " << shape;
        EXPECT_TRUE(s.shapeButtons[c.preselected]->GetComponent<Engine::Toggle>()->IsOn());
        const auto& ring = s.molding->_mountGrids[0];
        const auto& necklace = s.molding->_mountGrids[1];
        EXPECT_EQ(ring->Alpha(), c.ringGrid ? 1.0f : 0.0f);
        // Checked apart from the alpha, because an invisible grid that still blocked would catch
        // presses meant for the other one.
        EXPECT_EQ(ring->BlocksRaycasts(), c.ringGrid);
        EXPECT_EQ(necklace->Alpha(), c.ringGrid ? 0.0f : 1.0f);
        EXPECT_EQ(necklace->BlocksRaycasts(), !c.ringGrid);
    }
}

TEST_F(MoldingManagerTest, HoldingPoursReleasingStopsAndHoldingAgainGoesOnFilling) {
    // Chosen before Start, whose Init keeps the metal, so stream 1 is the one expected to run and
    // stream 0 must stay still.
    s.melting->SelectRingMaterial(1);
    const auto routine = Start();
    EXPECT_EQ(tip->_tipField->Term(), "Fill the mold");
    EXPECT_TRUE(tip->_phases[4]->ActiveSelf());
    EXPECT_TRUE(Near(Surface(), SurfaceAt(0))) << "empty";
    EXPECT_FALSE(Stream(1)->IsPlaying());

    PressAtScreen(kOffUi);
    StepFrames(60);
    EXPECT_TRUE(Stream(1)->IsPlaying());
    EXPECT_TRUE(s.molding->_smokeFx->IsPlaying());
    EXPECT_FALSE(Stream(0)->IsPlaying());
    // 60 frames are one second, half of the pouring time, and the surface moves in proportion: it
    // stands midway between its two anchors.
    EXPECT_NEAR(s.molding->_currentRatio, 0.5f, 1e-5f);
    EXPECT_NEAR(BowlTime(*s.molding->_bowlAnimator, "RingMold"), 0.5f, 1e-5f);
    EXPECT_TRUE(Near(Surface(), (SurfaceAt(0) + SurfaceAt(1)) * 0.5f)) << "half";
    Release();
    StepFrames(10);
    EXPECT_FALSE(Stream(1)->IsPlaying()) << "the stream shows only while held";
    EXPECT_NEAR(s.molding->_currentRatio, 0.5f, 1e-5f);

    // A press over the shape buttons pours nothing.
    PressAtScreen(ShapeButton(1));
    StepFrames(10);
    EXPECT_FALSE(Stream(1)->IsPlaying());
    EXPECT_NEAR(s.molding->_currentRatio, 0.5f, 1e-5f);
    Release();
    StepFrame();

    PressAtScreen(kOffUi);
    // Together with the first 60 this makes 118 of the 120 frames, a ratio of about 0.983, so the
    // stream must still run and the surface lie just under the full level.
    StepFrames(58);
    EXPECT_TRUE(Stream(1)->IsPlaying());
    EXPECT_GT(Surface().y, SurfaceAt(1).y - 0.02f) << "nearly full";
    int more = 0;
    while (!s.molding->_molded && more < 10) {
        StepFrame();
        ++more;
    }
    // Two frames are left to reach 120, and a third is allowed for rounding in the summed frame
    // times. The loop's own cap of 10 keeps a mould that never fills from hanging the test.
    EXPECT_LE(more, 3);
    EXPECT_TRUE(s.molding->_ringMoldedFx->IsPlaying());
    EXPECT_FALSE(Stream(1)->IsPlaying());
    EXPECT_FALSE(s.molding->_smokeFx->IsPlaying());
    EXPECT_TRUE(Near(Surface(), SurfaceAt(0))) << "back to empty once the setting is out";
    EXPECT_FALSE(routine.IsDone());
}

TEST_F(MoldingManagerTest, TheFullMouldGivesTheSettingInTheChosenShapeAndMetalForTheGemsCut) {
    struct Case {
        std::int32_t shape;
        GemType cut;
    };
    for (const Case c : {Case{2, GemType::HEART}, Case{5, GemType::PEAR}}) {
        const bool necklace = c.shape >= 4;
        SCOPED_TRACE("shape " + std::to_string(c.shape));
        // The order only settles the kind, so shape 0 or 4 is preselected. The shape under test, 2
        // or 5, differs from it and has to come from the button.
        ShowOrder(MakeOrder(necklace ? 4 : 0));
        s.melting->SelectRingMaterial(3);
        const auto routine = Start(c.cut);
        // Must come after Start, because the Init in there preselects a shape and would replace
        // this choice.
        s.shapeButtons[c.shape]->GetComponent<Engine::Button>()->Press();
        PressAtScreen(kOffUi);
        while (!s.molding->_molded && s.molding->_currentRatio < 2.0f) StepFrame();

        const auto ring = s.molding->Ring();
        ASSERT_TRUE(ring);
        EXPECT_EQ(ring->Name(), "BEAUTIFUL_RING");
        const auto behaviour = ring->GetComponent<Tirvane::RingBehaviour>();
        ASSERT_TRUE(behaviour);
        EXPECT_EQ(behaviour->ShapeIndex(), c.shape);
        EXPECT_EQ(behaviour->MaterialIndex(), 3);
        EXPECT_EQ(s.molding->CurrentSelectedRingShape(), c.shape);
        EXPECT_EQ(s.melting->CurrentSelectedRingMaterial(), 3);

        const auto* root = ring->GetTransform();
        // Child 0 is the jewel's shape and child 1 the setting for the gem's cut, and both must
        // wear the chosen metal.
        ASSERT_EQ(root->ChildCount(), 2u);
        const auto shape = root->GetChild(0)->GetGameObject();
        const auto setting = root->GetChild(1)->GetGameObject();
        EXPECT_NE(shape->Name().find("Shape " + std::to_string(c.shape)), std::string::npos) << shape->Name();
        const auto cutName = c.cut == GemType::HEART ? std::string("HEART") : std::string("PEAR");
        EXPECT_NE(setting->Name().find((necklace ? "Necklace setting " : "Ring setting ") + cutName), std::string::npos)
            << setting->Name();
        const auto& metal = templates.metals[3];
        // Necklace shapes are drawn by a skinned mesh and rings by a plain one, so the material is
        // read from a different component.
        if (necklace) {
            EXPECT_EQ(shape->GetComponent<Engine::SkinnedMeshRenderer>()->SharedMaterial(), metal);
        } else {
            EXPECT_EQ(shape->GetComponent<Engine::MeshRenderer>()->SharedMaterial(), metal);
        }
        EXPECT_EQ(setting->GetComponent<Engine::MeshRenderer>()->SharedMaterial(), metal);

        const auto& anchors = necklace ? s.molding->_necklaceAnchors : s.molding->_ringAnchors;
        // Holds only in the frame the setting is made, so no frame may be stepped between the
        // pouring loop and this check.
        EXPECT_TRUE(Near(root->Position(), anchors[0]->Position())) << "comes out at the first anchor";
        // A quaternion and its negative are the same rotation, hence the absolute value: a dot
        // product near 1 or -1 means equal.
        EXPECT_GT(std::abs(glm::dot(root->Rotation(), Engine::Rotations::Euler(-90.0f, 0.0f, 55.0f))), 0.99999f);
        const float start = Engine::Math::Distance(root->Position(), anchors[1]->Position());
        StepFrames(10);
        EXPECT_LT(Engine::Math::Distance(root->Position(), anchors[1]->Position()), start);
        EXPECT_FALSE(routine.IsDone()) << "showing, then held";
        StepFrames(60);
        EXPECT_TRUE(Near(root->Position(), anchors[1]->Position(), 1e-2f)) << "glided to its place";
        // By now 70 frames have passed, more than the one second of showing, so only the held
        // pointer keeps the routine going. The release also leaves the pointer up for the next
        // case, whose melting could not finish otherwise.
        Release();
        StepFrame();
        EXPECT_TRUE(routine.IsDone());
    }
}

TEST_F(MoldingManagerTest, SMakesTheSettingAtOnceAndWaitsTheShowingTime) {
    ShowOrder(MakeOrder(1));
    const auto routine = Start(GemType::ROUND);
    PressS();
    StepFrame();
    EXPECT_TRUE(s.molding->_molded);
    ASSERT_TRUE(s.molding->Ring());
    // The order asked for shape 1, but no button was pressed, so the preselected first ring is
    // what gets made.
    EXPECT_EQ(s.molding->Ring()->GetComponent<Tirvane::RingBehaviour>()->ShapeIndex(), 0);
    EXPECT_EQ(s.molding->_elapsed, 0.0f);
    EXPECT_FALSE(s.molding->_smokeFx->IsPlaying());
    // 50 frames are about 0.83 s, still within the showing second, and the 15 after them bring it
    // to about 1.08 s. No pointer is down, so time alone ends the routine.
    StepFrames(50);
    EXPECT_FALSE(routine.IsDone()) << "showing for a second";
    StepFrames(15);
    EXPECT_TRUE(routine.IsDone());
}

// What the craft reads after the two stations, in its order: both prepared, melting run, then moulding.
TEST_F(MoldingManagerTest, TheMetalShapeAndSettingAreHandedOnToTheCraft) {
    using Bridge = Platform::Android::JavaBridge;
    ShowOrder(MakeOrder(6, 1));
    gem = Gem(GemType::EMERALD);
    InitBoth(gem);
    EXPECT_FALSE(s.molding->Ring()) << "none before the first moulding";
    const auto melt = s.melting->StartStuff();
    s.melting->StartCoroutine(melt);
    s.metalButtons[1]->GetComponent<Engine::Button>()->Press();
    PressAtScreen(kOffUi);
    while (!s.melting->_molded && s.melting->_currentRatio < 2.0f) StepFrame();
    // Released before moulding starts, both to let the melting routine end and to make the later
    // press a new one.
    Release();
    ASSERT_TRUE(StepUntilDone(melt, 2));
    EXPECT_EQ(s.melting->CurrentSelectedRingMaterial(), 1);

    const auto mold = s.molding->StartStuff();
    s.molding->StartCoroutine(mold);
    // Shape 7 is a necklace like the ordered 6 but not the same one: the station makes what was
    // chosen, and the mismatch shows only when the order is asked.
    s.shapeButtons[7]->GetComponent<Engine::Button>()->Press();
    PressAtScreen(kOffUi);
    while (!s.molding->_molded && s.molding->_currentRatio < 2.0f) StepFrame();
    Release();
    EXPECT_TRUE(StepUntilDone(mold, 120));
    EXPECT_EQ(Bridge::Count(Bridge::Record::Kind::Call, Bridge::kActivityClass, "getSystemService"), 1u)
        << "the success haptic set the handler up";

    EXPECT_EQ(s.melting->CurrentSelectedRingMaterial(), 1);
    EXPECT_EQ(s.molding->CurrentSelectedRingShape(), 7);
    EXPECT_FALSE(orders->CheckRingShape(s.molding->CurrentSelectedRingShape())) << "the order asked for shape 6";
    const auto ring = s.molding->Ring()->GetComponent<Tirvane::RingBehaviour>();
    EXPECT_EQ(ring->ShapeIndex(), 7);
    EXPECT_EQ(ring->MaterialIndex(), 1);
    EXPECT_EQ(s.molding->Ring()->GetTransform()->GetChild(1)->GetGameObject()->Name().find("Necklace setting EMERALD"),
              0u);
}

TEST_F(MoldingManagerTest, SetRingAnchorsRefusesAValueThatIsNoJewelType) {
    s.molding->SetRingAnchors(JewelType::NECKLACE);
    EXPECT_EQ(s.molding->_currentRingAnchors, &s.molding->_necklaceAnchors);
    // Going back to rings after necklaces shows that the pointer really moves, and sets the value
    // that must survive the refused call.
    s.molding->SetRingAnchors(JewelType::RING);
    EXPECT_EQ(s.molding->_currentRingAnchors, &s.molding->_ringAnchors);
    try {
        s.molding->SetRingAnchors(static_cast<JewelType>(2));
        // FAIL records the failure and returns from the test, so the catch below does not swallow
        // it.
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "jewel_type");
    }
    // The refused value leaves the earlier anchors in place.
    EXPECT_EQ(s.molding->_currentRingAnchors, &s.molding->_ringAnchors);
}

} // namespace
