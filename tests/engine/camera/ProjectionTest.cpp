/*
 * Checks that the camera's conversions between world, screen and viewport agree with each other,
 * once in perspective and once in orthographic mode. A world point is projected to a pixel, the
 * pixel is turned into a ray and back into a world point, and both results are compared with the
 * start.
 */
#include "engine/camera/Camera.h"
#include "engine/math/MathFunctions.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/settings/Screen.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

class ProjectionTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        FrameLoop::ResetForTests();
        Screen::SetWidth(1080);
        Screen::SetHeight(2340);
        auto object = GameObject::Create("camera");
        object->GetTransform()->SetPosition({1, 8, -6});
        // With this position and tilt the view direction lies along no world axis, so a swapped or
        // ignored axis would show up in the results.
        object->GetTransform()->SetRotation(Rotations::Euler(40, 15, 0));
        camera = object->AddComponent<Camera>();
        camera->SetOrthographic(GetParam());
    }
    void TearDown() override {
        FrameLoop::ResetForTests();
        Screen::ResetForTests();
    }
    Ref<Camera> camera;
};

// A projected point lies on the ray through its pixel, and the ray starts on the near plane.
TEST_P(ProjectionTest, ProjectedPointLiesOnTheRayThroughItsPixel) {
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 1000.0f);
    const Vector3 forward = camera->GetTransform()->Forward();
    for (const Vector3& point : {Vector3(0, 0, 0), Vector3(3, -1, 4), Vector3(-2, 2, 10)}) {
        const Vector3 pixel = camera->WorldToScreenPoint(point);
        const Ray ray = camera->ScreenPointToRay(pixel);
        const Vector3 toPoint = point - ray.Origin();
        // The cross product's length is the point's distance from the ray when the direction has
        // unit length. The bound scales with the distance to the point, so far points get the same
        // relative tolerance as near ones.
        EXPECT_LT(Math::Magnitude(Math::Cross(ray.Direction(), toPoint)), 1e-3f * Math::Magnitude(toPoint));
        // A zero cross product also fits a point behind the origin; the positive dot product rules
        // that out.
        EXPECT_GT(Math::Dot(ray.Direction(), toPoint), 0.0f);
        EXPECT_NEAR(Math::Dot(ray.Origin() - camera->GetTransform()->Position(), forward), 0.3f, 1e-4f);
        // The depth comes back through the inverse mapping.
        const Vector3 back = camera->ScreenToWorldPoint(pixel);
        EXPECT_LT(Math::Distance(back, point), 1e-3f);
    }
    // The viewport centre looks straight ahead; the corners map to the screen's.
    const Ray centre = camera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
    EXPECT_TRUE(Math::Equal(centre.Direction(), forward));
    // Only x and y are scaled by the screen size; the depth of 2 passes through. In the other
    // direction, 540 / 1080 gives 0.5 and 585 / 2340 gives 0.25.
    EXPECT_EQ(camera->ViewportToScreenPoint({1, 1, 2}), Vector3(1080, 2340, 2));
    EXPECT_EQ(camera->ScreenToViewportPoint({540, 585, 0}), Vector3(0.5f, 0.25f, 0));
}

INSTANTIATE_TEST_SUITE_P(Camera, ProjectionTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

} // namespace
