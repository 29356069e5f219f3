/*
 * Checks how a finished jewel is packaged: which box, anchors, effects and animator trigger are
 * chosen, and how the packing routine moves and ends. The fixture builds the scene with marked box
 * templates; Prepare then makes a gem and a setting and hands both to the manager. After that a
 * test looks at what Init left behind, or steps the StartStuff routine and looks again. The VIP
 * flag and the setting's shape are the inputs that decide the outcome.
 */
#include "engine/animation/Animator.h"
#include "engine/math/MathFunctions.h"
#include "game/crafting/RingBehaviour.h"
#include "game/packaging/PackagingScene.h"
#include "game/ringbook/RingOrderManager.h"
#include "game/vip/VipManager.h"
#include "tests/game/crafting/ExpectNearVector.h"
#include "tests/game/crafting/StationHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using Engine::AnimatorCall;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
using GameTests::ExpectNear;
using Tirvane::Packaging::PackagingManager;
using Tirvane::Packaging::PackagingScene;
using JewelType = Tirvane::RingGenerator::JewelType;

// The stand as the game builds it, an order panel with an order, and a gem set in a setting of a chosen shape.
class PackagingTest : public GameTests::StationHarness {
protected:
    void SetUp() override {
        StationHarness::SetUp();
        scene = PackagingScene::Build();
        manager = scene.manager;
        // Each template carries a child that names it, so a copy shows where it came from.
        const char* marks[] = {"ring", "necklace", "vip ring", "vip necklace"};
        // The first two marks go to the regular templates and the last two to the VIP ones, slot 0
        // for rings and slot 1 for necklaces. For i = 3 the VIP list is taken and 3 % 2 gives slot
        // 1, so that template is marked "vip necklace".
        for (int i = 0; i < 4; ++i) {
            const auto& box = (i < 2 ? manager->_boxTemplates : manager->_vipBoxTemplates)[static_cast<std::size_t>(i % 2)];
            GameObject::Create(marks[i])->GetTransform()->SetParent(box->GetTransform(), false);
        }
        auto panel = GameObject::Create("Orders");
        orders = panel->AddComponent<Tirvane::Ringbook::RingOrderManager>();
        orders->_mainAnimator = panel->AddComponent<Engine::Animator>();
        orders->CurrentOrder = std::make_shared<Tirvane::Ringbook::RingOrderManager::AvailableRingInfo>();
        manager->_ringOrderManager = orders;
    }

    // Puts a jewel on the stand and runs Init. The VIP flag is set first because the box is
    // already chosen when Init returns. The setting stands 0.1 above the gem, so a test can tell
    // whose pose the jewel's root has taken.
    void Prepare(std::int32_t shape, bool vip) {
        Tirvane::Vip::VipManager::SetIsVipReady(vip);
        gem = GameObject::Create("Gem");
        gem->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
        gem->GetTransform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
        setting = GameObject::Create("Setting");
        setting->GetTransform()->SetPosition({1.0f, 2.1f, 3.0f});
        setting->AddComponent<Tirvane::RingBehaviour>()->SetShapeIndex(shape);
        manager->Init({gem, setting});
    }
    // Reads the mark through child 0, so the mark must stay the first child of its template. It
    // needs a box, so Prepare has to come first.
    std::string BoxMark() const { return manager->_currentBox->GetTransform()->GetChild(0)->GetGameObject()->Name(); }
    bool AllPlaying(const std::vector<Ref<Engine::ParticleSystem>>& fxs) const {
        return std::all_of(fxs.begin(), fxs.end(), [](const auto& fx) { return fx->IsPlaying(); });
    }
    // Not the opposite of AllPlaying: with one effect of two playing, both are false.
    bool NonePlaying(const std::vector<Ref<Engine::ParticleSystem>>& fxs) const {
        return std::none_of(fxs.begin(), fxs.end(), [](const auto& fx) { return fx->IsPlaying(); });
    }

    PackagingScene scene;
    Ref<PackagingManager> manager;
    Ref<Tirvane::Ringbook::RingOrderManager> orders;
    Ref<GameObject> gem;
    Ref<GameObject> setting;
};

// One row of the table: vip and shape go in, necklace and box are what should come out.
struct PackCase {
    bool vip;
    std::int32_t shape;
    bool necklace;
    const char* box;
};

// Lets GoogleTest print a failing row readably: a VIP case with shape 4 shows as 1/4.
std::ostream& operator<<(std::ostream& out, const PackCase& c) { return out << c.vip << "/" << c.shape; }

class PackagingTableTest : public PackagingTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(PackagingTableTest, ShapeAndVipChooseBoxAnchorsEffectsAndTrigger) {
    const PackCase c = GetParam();
    Prepare(c.shape, c.vip);
    // The anchor lists share the order of the box templates, ring at 0 and necklace at 1.
    const std::size_t type = c.necklace ? 1 : 0;
    EXPECT_EQ(BoxMark(), c.box);
    EXPECT_EQ(manager->_ringAnchorTarget, manager->_ringAnchorTargets[type]);
    EXPECT_EQ(manager->_boxAnchorTarget, manager->_boxAnchorTargets[type]);
    EXPECT_EQ(manager->_currentRing->GetTransform()->Parent(), manager->_ringAnchorTargets[type].Get());
    EXPECT_EQ(manager->_currentBox->GetTransform()->Parent(), manager->_boxAnchorTargets[type].Get());
    const char* bling = c.necklace ? "bling_necklace" : "bling_ring";
    EXPECT_EQ(PackagingManager::BlingTrigger, Engine::Animator::StringToHash(bling));

    // The effects and the trigger come from the routine and not from Init, so it has to run to its
    // end before they are checked.
    auto routine = manager->StartStuff();
    ASSERT_TRUE(RunToEnd(*manager, routine));
    const auto& chosen = c.vip ? manager->_vipBoomFxs : manager->_regularBoomFxs;
    const auto& other = c.vip ? manager->_regularBoomFxs : manager->_vipBoomFxs;
    EXPECT_TRUE(AllPlaying(chosen));
    EXPECT_TRUE(NonePlaying(other));
    EXPECT_TRUE(manager->_mainAnimator->IsTriggerSet(bling));
    EXPECT_FALSE(manager->_mainAnimator->IsTriggerSet(c.necklace ? "bling_ring" : "bling_necklace"));
}

// Shapes 0 and 3 are the ends of the ring range, 4 and 7 those of the necklace range, so a
// boundary moved by one shows up in the regular and the VIP rows alike.
INSTANTIATE_TEST_SUITE_P(Crafts, PackagingTableTest,
                         ::testing::Values(PackCase{false, 0, false, "ring"}, PackCase{false, 3, false, "ring"},
                                           PackCase{false, 4, true, "necklace"}, PackCase{false, 7, true, "necklace"},
                                           PackCase{true, 0, false, "vip ring"}, PackCase{true, 3, false, "vip ring"},
                                           PackCase{true, 4, true, "vip necklace"},
                                           PackCase{true, 7, true, "vip necklace"}));

// The order asks for necklace shape 5 while the setting has shape 2, and the box follows the
// setting: what was made decides, not what was ordered.
TEST_F(PackagingTest, ARingMadeForANecklaceOrderIsBoxedAsARing) {
    orders->CurrentOrder->jewelType = JewelType::NECKLACE;
    orders->CurrentOrder->ringShape = 5;
    Prepare(2, false);
    EXPECT_EQ(BoxMark(), "ring");
    EXPECT_EQ(PackagingManager::BlingTrigger, Engine::Animator::StringToHash("bling_ring"));
}

TEST_F(PackagingTest, InitReRootsTheJewelAtTheGemsPoseAndMakesTheBox) {
    Prepare(0, false);
    const auto ring = manager->_currentRing;
    EXPECT_EQ(ring->Name(), "Ring");
    ExpectNear(ring->GetTransform()->Position(), {1.0f, 2.0f, 3.0f});
    ExpectNear(ring->GetTransform()->Forward(), Engine::Rotations::Euler(0.0f, 30.0f, 0.0f) * Vector3(0.0f, 0.0f, 1.0f));
    ASSERT_EQ(ring->GetTransform()->ChildCount(), 2u);
    EXPECT_EQ(ring->GetTransform()->GetChild(0), gem->GetTransform());
    EXPECT_EQ(ring->GetTransform()->GetChild(1), setting->GetTransform());
    // Both pieces are pulled onto the root: the 0.1 between the setting and the gem is gone
    // afterwards.
    for (const auto& piece : {gem, setting}) {
        ExpectNear(piece->GetTransform()->LocalPosition(), {0.0f, 0.0f, 0.0f});
        ExpectNear(piece->GetTransform()->LocalEulerAngles(), {0.0f, 0.0f, 0.0f});
    }
    EXPECT_EQ(manager->_currentBox->Name(), "RingBox");
    EXPECT_TRUE(manager->_currentBox->ActiveInHierarchy());
    ExpectNear(manager->_currentBox->GetTransform()->LocalPosition(), {0.0f, 0.0f, 0.0f});
    ExpectNear(manager->_currentBox->GetTransform()->LocalEulerAngles(), {0.0f, 0.0f, 0.0f});
    // back() on an empty list is undefined, hence the assertion before it. Rebind has to be the
    // last call Init leaves on the animator.
    const auto& calls = manager->_mainAnimator->Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().kind, AnimatorCall::Kind::Rebind);
}

TEST_F(PackagingTest, RoutineGlidesThenValidatesBlingsAndBursts) {
    Prepare(0, false);
    Engine::Transform* ring = manager->_currentRing->GetTransform();
    const Vector3 target = manager->_ringAnchorTarget->Position();
    auto routine = manager->StartStuff();
    manager->StartCoroutine(routine);
    // Whole frames until the burst, rounded down by the cast. The loop stops two frames short of
    // it and StepFrames(4) below ends two frames past it, which leaves room for rounding on both
    // sides.
    const int before = static_cast<int>(manager->_timeBeforeBoomFxs / kStationFrame);
    float lastGap = Engine::Math::Distance(ring->Position(), target);
    for (int i = 0; i < before - 2; ++i) {
        StepFrame();
        const float gap = Engine::Math::Distance(ring->Position(), target);
        // Strictly less: a frame in which the ring stands still or moves away fails.
        EXPECT_LT(gap, lastGap);
        lastGap = gap;
    }
    EXPECT_FALSE(orders->_mainAnimator->IsTriggerSet("SpecialOrderValidation"));
    EXPECT_FALSE(manager->_mainAnimator->IsTriggerSet("bling_ring"));
    EXPECT_TRUE(NonePlaying(manager->_regularBoomFxs));
    StepFrames(4);
    EXPECT_TRUE(orders->_mainAnimator->IsTriggerSet("SpecialOrderValidation"));
    EXPECT_TRUE(manager->_mainAnimator->IsTriggerSet("bling_ring"));
    EXPECT_TRUE(AllPlaying(manager->_regularBoomFxs));

    // After the before - 2 + 4 frames already stepped, this reaches frame before + show - 2, where
    // the routine must still be running.
    const int show = static_cast<int>(manager->_timeToShow / kStationFrame);
    StepFrames(show - 4);
    EXPECT_FALSE(routine.IsDone());
    EXPECT_TRUE(StepUntilDone(routine, 6));
    EXPECT_FALSE(manager->_running);
    ExpectNear(ring->Position(), target, 0.05f);
    ExpectNear(ring->Forward(), manager->_ringAnchorTarget->Forward(), 0.05f);
    // Still once the routine is over.
    const Vector3 rest = ring->Position();
    StepFrames(3);
    ExpectNear(ring->Position(), rest);
}

TEST_F(PackagingTest, ResetManagerStopsAndClearsThePreviousSetAndPlaysIdle) {
    manager->ResetManager();  // nothing chosen yet
    Prepare(4, true);
    auto routine = manager->StartStuff();
    ASSERT_TRUE(RunToEnd(*manager, routine));
    // Asserted before the reset, so the stopped effects below are known to be the work of
    // ResetManager.
    ASSERT_TRUE(AllPlaying(manager->_vipBoomFxs));
    manager->ResetManager();
    for (const auto& fx : manager->_vipBoomFxs) EXPECT_TRUE(fx->IsStopped());
    const auto& calls = manager->_mainAnimator->Calls();
    EXPECT_EQ(calls.back().kind, AnimatorCall::Kind::Play);
    EXPECT_EQ(calls.back().name, "idle");
}

TEST_F(PackagingTest, PackagedRingHoldsGemSettingAndBox) {
    Prepare(0, false);
    auto routine = manager->StartStuff();
    ASSERT_TRUE(RunToEnd(*manager, routine));
    // The same root is handed back, not a copy, and the box has moved from its anchor to become
    // the third child after the gem and the setting.
    auto packaged = manager->GetPackagedRing();
    EXPECT_EQ(packaged, manager->_currentRing);
    Engine::Transform* root = packaged->GetTransform();
    ASSERT_EQ(root->ChildCount(), 3u);
    EXPECT_EQ(root->GetChild(0), gem->GetTransform());
    EXPECT_EQ(root->GetChild(1), setting->GetTransform());
    EXPECT_EQ(root->GetChild(2), manager->_currentBox->GetTransform());
    ExpectNear(manager->_currentBox->GetTransform()->LocalPosition(), {0.0f, 0.0f, 0.0f});
}

TEST_F(PackagingTest, TemplateOfAnUnknownTypeIsTheFirstRegularBox) {
    // Type 2 ignores the VIP flag and falls back to the regular ring box, while a necklace still
    // takes slot 1 of the list the flag selects.
    for (const bool vip : {false, true}) {
        EXPECT_EQ(manager->GetTemplateByType(vip, static_cast<JewelType>(2)), manager->_boxTemplates[0]);
        EXPECT_EQ(manager->GetTemplateByType(vip, JewelType::NECKLACE),
                  (vip ? manager->_vipBoxTemplates : manager->_boxTemplates)[1]);
    }
}

} // namespace
