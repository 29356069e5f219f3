/*
 * Checks the helpers that ease a transform's position, scale and rotation toward a target, and a
 * component that keeps a transform facing another one. The smoothers are plain objects without a
 * frame hook, so a small behaviour calls them from its Update while the frame loop steps. They
 * keep their velocity between calls, which makes each result depend on the steps before it. The
 * position and scale test therefore replays the same sequence with the engine's own function.
 */
#include "game/visuals/LookAt.h"
#include "game/visuals/PositionSmoother.h"
#include "game/visuals/RotationSmoother.h"
#include "game/visuals/ScaleSmoother.h"

#include "engine/math/MathFunctions.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using Engine::Vector3;

// Calls the smoother once a frame, as its owners do.
class Driver : public Engine::Behaviour {
public:
    // Empty until a test sets it, and then a frame does nothing. The tests' lambdas capture locals
    // by reference, so no frame may run after the test body has returned.
    std::function<void()> step;
    void Update() override {
        if (step) step();
    }
};

class SmootherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::ResetForTests();
        object = Engine::GameObject::Create("moved");
        driver = object->AddComponent<Driver>();
    }
    void TearDown() override { Engine::FrameLoop::ResetForTests(); }

    Engine::Transform& Moved() { return *object->GetTransform(); }

    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<Driver> driver;
};

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_F(SmootherTest, PositionAndScaleStepsAreTheEnginesSmoothDamp) {
    PositionSmoother position(Engine::Ref<Engine::Transform>(&Moved()), 0.1f);
    ScaleSmoother scale(Engine::Ref<Engine::Transform>(&Moved()), 0.3f);
    const Vector3 positionTarget(10.0f, 0.0f, -4.0f);
    const Vector3 scaleTarget(2.0f, 3.0f, 0.5f);
    driver->step = [&] {
        position.Update(positionTarget);
        scale.Update(scaleTarget);
    };

    // With a smooth time as long as the frame, 0.1 s, the first step covers about 56 percent of
    // the way from 0 to 10.
    Engine::FrameLoop::Step(0.1);
    EXPECT_NEAR(Moved().Position().x, 5.588235f, 1e-5f);

    Vector3 expectedPosition = Moved().Position();
    Vector3 expectedScale = Moved().LocalScale();
    // Replays the velocity the smoothers keep between calls.
    Vector3 positionVelocity(0.0f), scaleVelocity(0.0f);
    // The returned values are dropped, since these calls serve to fill the two velocities. They
    // start from the new transform's position of 0 and scale of 1, as the smoothers did in the
    // first frame.
    Engine::Math::SmoothDamp(Vector3(0.0f), positionTarget, positionVelocity, 0.1f, kInf, 0.1f);
    Engine::Math::SmoothDamp(Vector3(1.0f), scaleTarget, scaleVelocity, 0.3f, kInf, 0.1f);
    for (int frame = 0; frame < 4; ++frame) {
        expectedPosition = Engine::Math::SmoothDamp(expectedPosition, positionTarget, positionVelocity, 0.1f, kInf, 0.1f);
        expectedScale = Engine::Math::SmoothDamp(expectedScale, scaleTarget, scaleVelocity, 0.3f, kInf, 0.1f);
        Engine::FrameLoop::Step(0.1);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ(Moved().Position()[axis], expectedPosition[axis]) << frame << " " << axis;
            EXPECT_FLOAT_EQ(Moved().LocalScale()[axis], expectedScale[axis]) << frame << " " << axis;
        }
    }
}

TEST_F(SmootherTest, RotationTakesTheShortWayThroughZero) {
    // From 350 to 10 degrees the short way is 20 degrees up through 360; the long way would be 340
    // degrees down.
    Moved().SetEulerAngles({0.0f, 350.0f, 0.0f});
    RotationSmoother rotation(Engine::Ref<Engine::Transform>(&Moved()), 0.2f);
    driver->step = [&] { rotation.Update({0.0f, 10.0f, 0.0f}); };

    bool crossedZero = false;
    // 60 frames of 0.05 s make 3 s, 15 times the smooth time, so the angle has settled by the end.
    for (int frame = 0; frame < 60; ++frame) {
        Engine::FrameLoop::Step(0.05);
        const float y = Moved().EulerAngles().y;
        SCOPED_TRACE(frame);
        // Any angle between 10.01 and 349.9 would mean a turn the long way round or an overshoot.
        EXPECT_TRUE(y >= 349.9f || y <= 10.01f) << y;
        if (y < 10.0f) crossedZero = true;
        // The angles set are the ones kept, up to their wrap into [0, 360).
        EXPECT_NEAR(Engine::Math::DeltaAngle(rotation.Y(), y), 0.0f, 1e-3f);
        EXPECT_NEAR(Engine::Math::DeltaAngle(rotation.X(), 0.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(Engine::Math::DeltaAngle(rotation.Z(), 0.0f), 0.0f, 1e-3f);
    }
    EXPECT_TRUE(crossedZero);
    EXPECT_NEAR(Moved().EulerAngles().y, 10.0f, 0.05f);
}

TEST_F(SmootherTest, LookAtTurnsEveryFrame) {
    auto target = Engine::GameObject::Create("target");
    target->GetTransform()->SetPosition({0.0f, 0.0f, 5.0f});
    auto look = object->AddComponent<LookAt>();
    look->_toLookAt = Engine::Ref<Engine::Transform>(target->GetTransform());
    Engine::FrameLoop::Step(0.1);
    EXPECT_NEAR(Moved().Forward().z, 1.0f, 1e-5f);

    // Moving the target from straight ahead to the side must turn the object fully within one
    // frame, without easing.
    target->GetTransform()->SetPosition({5.0f, 0.0f, 0.0f});
    Engine::FrameLoop::Step(0.1);
    EXPECT_NEAR(Moved().Forward().x, 1.0f, 1e-5f);

    // Destroyed at once, so the next frame already runs without a target. The object then keeps
    // its last facing.
    Engine::Object::DestroyImmediate(Engine::Ref<Engine::Object>(target.Get()));
    Engine::FrameLoop::Step(0.1);
    EXPECT_NEAR(Moved().Forward().x, 1.0f, 1e-5f);
}

} // namespace
