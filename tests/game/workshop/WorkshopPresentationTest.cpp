/*
 * Checks the visible side of the workshop: which animator state a presentation fades to, when a
 * store's model swap and effect fire during a clip, and how the camera glides to a target. The
 * tests step the frame loop by hand in tenths, so the moment of an event or a pose can be worked
 * out. The camera tests run the same damping functions beside the component and compare the two
 * frame by frame. The frame loop is reset before and after a test, as it is shared by the whole
 * process.
 */
#include "game/workshop/CameraBehaviour.h"
#include "game/workshop/StoreAnimator.h"
#include "game/workshop/WorkshopAnimator.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/math/MathFunctions.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

using Engine::Ref;
using Engine::Vector3;
using Tirvane::Workshop::StoreAnimator;
using Tirvane::Workshop::WorkshopAnimator;
using Tirvane::WorkshopCamera::CameraBehaviour;

// Passed to the damping functions as the speed limit, so the expected glide is not capped.
constexpr float kInf = std::numeric_limits<float>::infinity();

class WorkshopPresentationTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::FrameLoop::ResetForTests(); }
    void TearDown() override { Engine::FrameLoop::ResetForTests(); }
};

// Runs the operations one after another on a single presenter and looks at the newest animator
// call after each.
TEST_F(WorkshopPresentationTest, EachPresentationIsAShortCrossFadeToItsState) {
    auto workshop = Engine::GameObject::Create("workshop");
    auto presenter = workshop->AddComponent<WorkshopAnimator>();
    presenter->_workshopAnimator = workshop->AddComponent<Engine::Animator>();
    struct Case {
        std::function<void(WorkshopAnimator&)> operation;
        std::string state;
    };
    const Case cases[] = {
        {[](WorkshopAnimator& a) { a.HideAll(); }, "idle"},
        {[](WorkshopAnimator& a) { a.ShowHome(false); }, "play"},
        {[](WorkshopAnimator& a) { a.ShowHome(true); }, "playVIP"},
        {[](WorkshopAnimator& a) { a.TrySell(); }, "sell"},
        {[](WorkshopAnimator& a) { a.ShowStore(); }, "shop"},
        {[](WorkshopAnimator& a) { a.StartStoreTuto(); }, "shop_tuto"},
        {[](WorkshopAnimator& a) { a.ShowBook(); }, "idle"},
        {[](WorkshopAnimator& a) { a.CloseBook(); }, "shop"},
        {[](WorkshopAnimator& a) { a.CloseStore(true); }, "playVIP"},
        {[](WorkshopAnimator& a) { a.CloseStore(false); }, "play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.operation(*presenter);
        const auto& call = presenter->_workshopAnimator->Calls().back();
        EXPECT_EQ(call.kind, Engine::AnimatorCall::Kind::CrossFade);
        EXPECT_EQ(call.name, c.state);
        EXPECT_FLOAT_EQ(call.value, 0.3f);
    }
    // The loop sees just the last call of an operation. This total of ten catches one that issues
    // a second call.
    EXPECT_EQ(presenter->_workshopAnimator->Calls().size(), std::size(cases));
}

// Runs without an animator, so it also shows that these three operations accept an unset one.
// ShowStore in the middle must leave the flag alone.
TEST_F(WorkshopPresentationTest, TheStoreTutorialFlagFollowsItsStartAndTheStoresClosing) {
    auto presenter = Engine::GameObject::Create("workshop")->AddComponent<WorkshopAnimator>();
    presenter->StartStoreTuto(); // no animator: only the flag
    EXPECT_TRUE(presenter->_tutoIsOn);
    presenter->ShowStore();
    EXPECT_TRUE(presenter->_tutoIsOn);
    presenter->CloseStore(false);
    EXPECT_FALSE(presenter->_tutoIsOn);
}

TEST_F(WorkshopPresentationTest, TheLevelUpAnimationSwapsTheModelThenPlaysTheEffect) {
    auto clip = std::make_shared<Engine::AnimationClip>("LevelUp", 1.0f);
    clip->AddEvent({0.4f, "Swap"});
    clip->AddEvent({0.6f, "PlayFx"});
    auto controller = std::make_shared<Engine::AnimationController>("unit");
    // The state is played by the name "level_up"; the clip's own name, "LevelUp", differs and
    // plays no part in the lookup.
    controller->SetStateClip("level_up", clip);

    auto unit = Engine::GameObject::Create("unit");
    auto animator = unit->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    // Sits on the same object as the animator, where the clip's "Swap" and "PlayFx" events reach
    // it.
    auto store = unit->AddComponent<StoreAnimator>();
    store->toHide = Engine::GameObject::Create("level 1");
    store->toShow = Engine::GameObject::Create("level 2");
    // Hidden beforehand, or the check that it shows after the swap would pass without any swap.
    store->toShow->SetActive(false);
    store->_upgradeFx = Engine::GameObject::Create("fx")->AddComponent<Engine::ParticleSystem>();

    animator->Play("level_up");
    // Five steps of 0.1 come to 0.5, which lies between the swap at 0.4 and the effect at 0.6.
    for (int i = 0; i < 5; ++i) Engine::FrameLoop::Step(0.1);
    EXPECT_FALSE(store->toHide->ActiveSelf());
    EXPECT_TRUE(store->toShow->ActiveSelf());
    EXPECT_FALSE(store->_upgradeFx->IsPlaying());
    // Two more steps reach 0.7. Stopping at 0.6 would land on the event itself, where rounding of
    // the summed steps could decide the result.
    Engine::FrameLoop::Step(0.1);
    Engine::FrameLoop::Step(0.1);
    EXPECT_TRUE(store->_upgradeFx->IsPlaying());
}

class CameraGlideTest : public WorkshopPresentationTest {
protected:
    void SetUp() override {
        WorkshopPresentationTest::SetUp();
        camera = Engine::GameObject::Create("camera")->AddComponent<CameraBehaviour>();
        // The two times differ on purpose, so using one in place of the other would change the
        // expected pose.
        camera->_positionSmoothTime = 0.3f;
        camera->_rotationSmoothTime = 0.5f;
        home = Anchor("home", {10.0f, 2.0f, -4.0f}, 90.0f);
        store = Anchor("store", {-6.0f, 0.0f, 3.0f}, 300.0f);
    }
    static Ref<Engine::Transform> Anchor(std::string name, const Vector3& position, float yaw) {
        auto anchor = Engine::GameObject::Create(std::move(name));
        anchor->GetTransform()->SetPosition(position);
        anchor->GetTransform()->SetEulerAngles({0.0f, yaw, 0.0f});
        return Ref<Engine::Transform>(anchor->GetTransform());
    }
    Engine::Transform& Pose() { return *camera->GetTransform(); }

    Ref<CameraBehaviour> camera;
    Ref<Engine::Transform> home;
    Ref<Engine::Transform> store;
};

// Compares exactly, since without a target even a tiny drift would be a move.
TEST_F(CameraGlideTest, BeforeAnyTargetTheCameraStaysStill) {
    Pose().SetPosition({1.0f, 2.0f, 3.0f});
    for (int i = 0; i < 3; ++i) Engine::FrameLoop::Step(0.1);
    EXPECT_EQ(Pose().Position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(camera->_targetTransform, nullptr);
}

TEST_F(CameraGlideTest, ANewTargetRestartsTheGlideFromTheCurrentPoseAtRest) {
    camera->SetTarget(home);
    // The expected pose starts at the origin with no speed, like the new camera. The velocities
    // are passed by reference and must be kept from frame to frame.
    Vector3 position(0.0f);
    Vector3 velocity(0.0f);
    float yaw = 0.0f;
    float yawVelocity = 0.0f;
    for (int frame = 0; frame < 3; ++frame) {
        Engine::FrameLoop::Step(0.1);
        position = Engine::Math::SmoothDamp(position, home->Position(), velocity, 0.3f, kInf, 0.1f);
        yaw = Engine::Math::SmoothDampAngle(yaw, 90.0f, yawVelocity, 0.5f, kInf, 0.1f);
        for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(Pose().Position()[axis], position[axis]);
        EXPECT_NEAR(Pose().EulerAngles().y, yaw, 1e-3f);
    }

    // Mid-glide the camera is moving fast; the new glide starts from where it is, with no speed.
    camera->SetTarget(store, 0.1f);
    // The explicit 0.1 replaces both smooth times, as the expected glide below uses it for
    // position and yaw alike.
    EXPECT_EQ(camera->_targetTransform, store);
    // Taken from the camera and not from the expected values, so rounding from the first glide
    // does not carry over.
    position = Pose().Position();
    velocity = Vector3(0.0f);
    yaw = Pose().EulerAngles().y;
    yawVelocity = 0.0f;
    for (int frame = 0; frame < 3; ++frame) {
        Engine::FrameLoop::Step(0.1);
        position = Engine::Math::SmoothDamp(position, store->Position(), velocity, 0.1f, kInf, 0.1f);
        yaw = Engine::Math::SmoothDampAngle(yaw, 300.0f, yawVelocity, 0.1f, kInf, 0.1f);
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(Pose().Position()[axis], position[axis], 1e-4f);
        // From a yaw between 0 and 90 the shorter way to 300 runs down through 0, so the expected
        // yaw can be negative. DeltaAngle treats -10 and 350 as equal, where a plain difference
        // would be 360.
        EXPECT_NEAR(Engine::Math::DeltaAngle(Pose().EulerAngles().y, yaw), 0.0f, 1e-3f);
    }
}

} // namespace
