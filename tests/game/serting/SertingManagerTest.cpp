/*
 * Plays the step in which a gem is dragged onto its setting, one simulated frame at a time.
 * Prepare hands a gem and a setting to the manager and starts its routine, which brings them in,
 * follows the pointer, snaps the gem when it is close enough and shows sparkles before it ends.
 * The pointer moves an invisible handle; the gem trails an anchor in front of that handle by
 * damped steps and is not moved by the pointer directly. Several tests therefore repeat the
 * damping themselves and compare positions after each frame.
 */
#include "engine/animation/Animator.h"
#include "engine/math/MathFunctions.h"
#include "engine/physics/BoxCollider.h"
#include "game/crafting/RingBehaviour.h"
#include "game/haptics/FeedbackHapticHandler.h"
#include "game/serting/SertingScene.h"
#include "game/ui/TooltipController.h"
#include "platform/android/JavaBridge.h"
#include "platform/localisation/LocalisedText.h"
#include "tests/game/crafting/ExpectNearVector.h"
#include "tests/game/crafting/StationHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
using GameTests::ExpectNear;
using Tirvane::Serting::SertingScene;
using Bridge = Platform::Android::JavaBridge;
using Haptics = Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticHandler;

constexpr float kEps = 1e-4f;
// The front face of "Ground": a pointer aimed at a point there hits that very point.
constexpr float kGroundFront = SertingScene::kGroundZ - 0.05f;

// The setting area as the game builds it, a station tip, a gem and a setting of a chosen shape.
class SertingTest : public GameTests::StationHarness {
protected:
    void SetUp() override {
        StationHarness::SetUp();
        // Bridge and haptics keep state outside the scene, so they are reset before and after
        // every test to stop one from affecting the next.
        Bridge::ResetForTests();
        Haptics::ResetForTests();
        scene = SertingScene::Build();
        manager = scene.manager;

        tooltip = MakeStationTip();
        manager->_tooltipController = tooltip;
    }
    void TearDown() override {
        Bridge::ResetForTests();
        Haptics::ResetForTests();
        StationHarness::TearDown();
    }

    void Prepare(std::int32_t shape, const Vector3& gem_at = {2.0f, -2.0f, 0.0f}) {
        gem = GameObject::Create("Gem");
        gem->GetTransform()->SetPosition(gem_at);
        setting = GameObject::Create("Setting");
        setting->GetTransform()->SetPosition({-2.0f, 3.0f, 1.0f});
        setting->AddComponent<Tirvane::RingBehaviour>()->SetShapeIndex(shape);
        // Init picks the anchors and sparkles that suit the setting's shape, so the shape must be
        // set before this call and the routine started after it.
        manager->Init({gem, setting});
        // The handle is kept so that a test can ask whether the routine has ended.
        routine = manager->StartStuff();
        manager->StartCoroutine(routine);
    }
    // Through the coming-in, with no pointer.
    void PassComingIn() { StepFrames(static_cast<int>(manager->_timeBeforeStart / kStationFrame) + 2); }
    Vector3 Handle() const { return manager->_raycastAnchor->Position(); }
    Vector3 GemAt() const { return gem->GetTransform()->Position(); }
    Vector3 Place() const { return manager->_ringAnchor->Position(); }
    // Points lie on the face the pointer ray meets first, so the hit equals the point aimed at and
    // drags can be calculated exactly.
    static Vector3 OnGround(float x, float y) { return {x, y, kGroundFront}; }

    SertingScene scene;
    Ref<Tirvane::Serting::SertingManager> manager;
    Ref<Tirvane::Ui::TooltipController> tooltip;
    Ref<GameObject> gem;
    Ref<GameObject> setting;
    Engine::Routine routine;
};

// Shape, whether it is a necklace: compared unsigned, so a negative shape is a necklace too.
class SertingShapeTest : public SertingTest, public ::testing::WithParamInterface<std::pair<std::int32_t, bool>> {};

TEST_P(SertingShapeTest, DragBringsTheGemToItsPlaceWhereItSnapsAndSparkles) {
    const auto [shape, necklace] = GetParam();
    Prepare(shape);
    const std::size_t type = necklace ? 1 : 0;
    EXPECT_EQ(manager->_ringAnchor, manager->_ringAnchors[type]);
    EXPECT_EQ(manager->_sparkleFx, manager->_sparkleFxs[type]);
    // The largest float marks a distance that has not been measured yet.
    EXPECT_EQ(manager->_distanceToRing, std::numeric_limits<float>::max());
    PassComingIn();
    EXPECT_EQ(tooltip->_tipField->Term(), "Set the gem");
    EXPECT_TRUE(tooltip->_phases[5]->ActiveSelf());
    // The drag uses its own smooth time, which takes over once the coming-in is finished.
    EXPECT_FLOAT_EQ(manager->_rockPositionSmoothTime, manager->_rockPositionSmoothTimeDrag);

    // The drag: press below the handle, then walk the pointer up to the place, one step a frame.
    const Vector3 startHit = OnGround(0.5f, -1.5f);
    const Vector3 handleAtPress = Handle();
    PressAt(startHit);
    StepFrame();
    // Pressing sets the reference point without moving anything, so the handle does not jump to a
    // pointer that starts away from it.
    ExpectNear(Handle(), handleAtPress);
    // Where the handle must go so that the gem's anchor (three units ahead) lies on the place.
    const Vector3 handleGoal = Place() - manager->_raycastAnchor->Forward() * 3.0f;
    // The handle moves by the same offset as the hit point. Adding the missing handle offset to
    // the first hit gives the pointer position that brings the gem's anchor onto the place.
    const Vector3 finalHit = startHit + (handleGoal - handleAtPress);
    bool snapped = false;
    for (int i = 1; i <= 120 && !snapped; ++i) {
        // The pointer arrives after 30 steps and then rests there. The remaining frames, up to
        // 120, give the trailing gem time to catch up.
        const float t = std::min(1.0f, static_cast<float>(i) / 30.0f);
        const Vector3 hit = startHit + (finalHit - startHit) * t;
        MoveTo(hit);
        const Vector3 gemBefore = GemAt();
        const Vector3 anchorBefore = manager->_rockAnchor->Position();
        // A copy, because SmoothDamp updates the velocity it is given; the manager's own value
        // must be left for the coming frame.
        Vector3 velocity = manager->_rockPositionVelocity;
        StepFrame();
        // In the snapping frame the gem is put on the place directly, so the damping checks below
        // no longer apply.
        if (manager->_serted) {
            snapped = true;
            break;
        }
        ExpectNear(Handle(), handleAtPress + (hit - startHit), 1e-3f);
        // The gem's step is taken before the handle moves: toward the anchor as it was.
        ExpectNear(GemAt(), Engine::Math::SmoothDamp(gemBefore, anchorBefore, velocity,
                                                     manager->_rockPositionSmoothTimeDrag));
        EXPECT_NEAR(manager->_distanceToRing, Engine::Math::Distance(GemAt(), Place()), kEps);
    }
    ASSERT_TRUE(snapped);
    ExpectNear(GemAt(), Place());
    ExpectNear(gem->GetTransform()->Forward(), manager->_ringAnchor->Forward());
    ExpectNear(gem->GetTransform()->Up(), manager->_ringAnchor->Up());
    EXPECT_TRUE(manager->_sparkleFxs[type]->IsPlaying());
    EXPECT_FALSE(manager->_sparkleFxs[1 - type]->IsPlaying());
    EXPECT_FALSE(tooltip->_shown);
    // Snapping does not end the routine, which still has to show the sparkles.
    EXPECT_FALSE(routine.IsDone());

    // Fixed while it shows, then done.
    const Vector3 setAt = GemAt();
    // The pointer is still held and moves far away, which would drag the gem off if it were not
    // fixed.
    MoveTo(OnGround(-3.0f, -3.0f));
    const int showing = static_cast<int>(manager->_showingDuration / kStationFrame);
    // Stops two frames short of the full duration to prove that the routine is still waiting; up
    // to four more frames absorb rounding.
    StepFrames(showing - 2);
    ExpectNear(GemAt(), setAt);
    EXPECT_FALSE(routine.IsDone());
    EXPECT_TRUE(StepUntilDone(routine, 4));
    EXPECT_FALSE(manager->_running);
}

// 3 and 4 stand on either side of the border between rings and necklaces. As an unsigned 32-bit
// value, -1 is 4294967295 and lands far above it.
INSTANTIATE_TEST_SUITE_P(Shapes, SertingShapeTest,
                         ::testing::Values(std::pair{0, false}, std::pair{3, false}, std::pair{4, true},
                                           std::pair{-1, true}));

TEST_F(SertingTest, GemFollowsItsAnchorByDampedStepsAndTheDistanceIsMeasuredEachFrame) {
    Prepare(0);
    ExpectNear(manager->_rockAnchor->LocalPosition(), {0.0f, 0.0f, 3.0f});
    ExpectNear(manager->_raycastAnchor->LocalPosition(), {0.0f, 0.0f, 0.0f});
    Vector3 gemVelocity{0.0f, 0.0f, 0.0f};
    Vector3 ringVelocity{0.0f, 0.0f, 0.0f};
    Vector3 gemAt = GemAt();
    Vector3 ringAt = setting->GetTransform()->Position();
    for (int i = 0; i < 60; ++i) {
        // Read before the step, since the manager may switch its smooth time during the frame.
        const float time = manager->_rockPositionSmoothTime;
        StepFrame();
        // Without a press the handle stays still, so the anchor read after the step is the one the
        // manager used.
        gemAt = Engine::Math::SmoothDamp(gemAt, manager->_rockAnchor->Position(), gemVelocity, time);
        ringAt = Engine::Math::SmoothDamp(ringAt, Place(), ringVelocity, manager->_ringPositionSmoothTime);
        ExpectNear(GemAt(), gemAt);
        ExpectNear(setting->GetTransform()->Position(), ringAt);
        EXPECT_NEAR(manager->_distanceToRing, Engine::Math::Distance(gemAt, Place()), kEps);
    }
    EXPECT_FALSE(manager->_serted);
}

// With no starting wait and the largest possible snap distance, nothing but the unmeasured
// distance can hold back the end. The first frame must measure it and leave the routine running.
TEST_F(SertingTest, NoEndBeforeTheFirstMeasuredFrame) {
    manager->_timeBeforeStart = 0.0f;
    manager->_snapDistance = std::numeric_limits<float>::max();
    Prepare(0);
    EXPECT_FALSE(manager->_serted);
    StepFrame();
    EXPECT_LT(manager->_distanceToRing, std::numeric_limits<float>::max());
    EXPECT_FALSE(routine.IsDone());
}

TEST_F(SertingTest, GemBroughtInByTheComingInAloneSnapsAtOnce) {
    // The place lies where the gem's anchor waits, so no drag is needed.
    manager->_ringAnchors[0]->SetPosition(manager->_rockAnchor->TransformPoint({0.0f, 0.0f, 3.0f}));
    Prepare(0);
    int frames = 0;
    // The frame limit turns a gem that does not arrive into a failed assertion instead of an
    // endless loop.
    while (!manager->_serted && frames < 600) {
        StepFrame();
        ++frames;
    }
    ASSERT_TRUE(manager->_serted);
    ExpectNear(GemAt(), Place());
}

TEST_F(SertingTest, ReleaseLeavesTheHandleAndAMissedRayChangesNothing) {
    Prepare(0);
    PassComingIn();
    PressAt(OnGround(0.0f, 0.0f));
    StepFrame();
    MoveTo(OnGround(1.0f, 0.5f));
    StepFrame();
    const Vector3 dragged = Handle();
    // The handle is displaced by the pointer's travel since the press, from (0, 0) to (1, 0.5),
    // with no change in depth.
    ExpectNear(dragged - manager->_startingRaycastAnchorPosition, {1.0f, 0.5f, 0.0f}, 1e-3f);

    // Held, but the ray meets no ground: neither the handle nor the distance change, the gem still moves.
    scene.ground->SetActive(false);
    const float distance = manager->_distanceToRing;
    const Vector3 gemBefore = GemAt();
    MoveTo(OnGround(-2.0f, -2.0f));
    StepFrame();
    ExpectNear(Handle(), dragged);
    // Compared exactly: without a hit the distance is not measured again, so the old value must
    // remain bit for bit.
    EXPECT_EQ(manager->_distanceToRing, distance);
    EXPECT_GT(Engine::Math::Distance(GemAt(), gemBefore), 0.0f);
    scene.ground->SetActive(true);

    Release();
    StepFrame();
    MoveTo(OnGround(3.0f, 3.0f));
    StepFrames(5);
    // After the release the pointer's move to (3, 3) is ignored and the handle keeps the place
    // where it was let go.
    ExpectNear(Handle(), dragged);
    EXPECT_FALSE(manager->_serted);
}

TEST_F(SertingTest, GemTurnsToThePlaceOnlyWithinTheSmoothDistance) {
    for (const bool inside : {false, true}) {
        SCOPED_TRACE(inside);
        Prepare(0);
        // The two extremes settle the case whatever the gem's real distance: the largest float
        // puts it inside, zero puts it outside.
        manager->_smoothDistance = inside ? std::numeric_limits<float>::max() : 0.0f;
        gem->GetTransform()->SetEulerAngles({0.0f, 40.0f, 0.0f});
        StepFrame();  // the first frame measures the distance; the turn target follows from the next
        const Vector3 before = gem->GetTransform()->EulerAngles();
        StepFrames(30);
        // Outside the smooth distance the gem turns back to zero angles, so the 40 degrees set
        // above must shrink in that case too.
        const Vector3 target = inside ? manager->_ringAnchor->EulerAngles() : Vector3(0.0f, 0.0f, 0.0f);
        const Vector3 after = gem->GetTransform()->EulerAngles();
        // Adds the shortest turns about the three axes, so that 359 and 1 degrees count as 2 apart
        // and not 358.
        auto gap = [&](const Vector3& angles) {
            return std::abs(Engine::Math::DeltaAngle(angles.x, target.x)) +
                   std::abs(Engine::Math::DeltaAngle(angles.y, target.y)) +
                   std::abs(Engine::Math::DeltaAngle(angles.z, target.z));
        };
        // The turn is damped and need not be finished after 30 frames; losing half the gap is
        // enough to show its direction.
        EXPECT_LT(gap(after), gap(before) * 0.5f);
        // Both passes share one manager, so the first routine is stopped and its running flag
        // cleared before Prepare starts another.
        manager->StopAllCoroutines();
        manager->_running = false;
    }
}

TEST_F(SertingTest, KeySEndsTheWait) {
    Prepare(0);
    PassComingIn();
    EXPECT_FALSE(manager->_serted);
    // No pointer is pressed, so the key alone must bring the gem to its place, with the same
    // sparkle as a dragged one.
    PressS();
    StepFrames(2);
    EXPECT_TRUE(manager->_serted);
    ExpectNear(GemAt(), Place());
    EXPECT_TRUE(manager->_sparkleFx->IsPlaying());
}

} // namespace
