/*
 * Checks how the main camera is chosen by tag and active state, and how the pointer position is
 * chosen between touches and the mouse. Both depend on global state, so each test resets it before
 * and after.
 */
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

TEST(Camera, MainIsTheFirstActiveCameraTaggedMainCamera) {
    FrameLoop::ResetForTests();
    EXPECT_EQ(Camera::Main(), nullptr);
    auto untagged = GameObject::Create("other")->AddComponent<Camera>();
    auto tagged = GameObject::Create("main");
    tagged->SetTag("MainCamera");
    auto camera = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera.Get());
    EXPECT_EQ(camera->OrthographicSize(), 5.0f);
    tagged->SetActive(false);
    // The untagged camera is still active, but it does not stand in for the hidden tagged one.
    EXPECT_EQ(Camera::Main(), nullptr);
    FrameLoop::ResetForTests();
}

TEST(Input, PointerIsTheFirstTouchElseTheMouse) {
    Input::ResetForTests();
    Input::SetMousePosition({3.0f, 4.0f, 0.0f});
    EXPECT_EQ(Input::PointerPosition(), Vector2(3.0f, 4.0f));
    Input::SetTouches({{1, {7.0f, 8.0f}, TouchPhase::Began}, {2, {9.0f, 9.0f}, TouchPhase::Moved}});
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::PointerPosition(), Vector2(7.0f, 8.0f));
    // The argument is an index and not a touch id: with two touches the valid indices are 0 and 1,
    // even though one touch has the id 2.
    EXPECT_THROW(Input::GetTouch(2), std::out_of_range);
    Input::ResetForTests();
}

} // namespace
