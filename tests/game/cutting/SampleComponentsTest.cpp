/*
 * Checks three parts of the cutting scene through simulated input: a line dragged on the screen, a
 * camera orbiting a target, and a drop-down that picks the object on show. Input set between
 * frames is taken up by the next StepFrame, so each press, move, scroll or choice is followed by a
 * step before its result is read. The camera and the pointer functions come from the shared
 * station harness.
 */
#include "game/cutting/CameraOrbit.h"
#include "game/cutting/ObjectManager.h"
#include "game/cutting/ScreenLineRenderer.h"
#include "tests/game/crafting/StationHarness.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Tirvane::Cutting::CameraOrbit;
using Tirvane::Cutting::ObjectManager;
using Tirvane::Cutting::ScreenLineRenderer;

class CuttingSampleTest : public GameTests::StationHarness {};

TEST_F(CuttingSampleTest, ADragRaisesTheLineAtTheNearClipWithTheEndRaysDirection) {
    auto line = Engine::GameObject::Create("Line")->AddComponent<ScreenLineRenderer>();
    std::vector<std::array<Engine::Vector3, 3>> drawn;
    line->OnLineDrawn.Subscribe([&](const Engine::Vector3& b, const Engine::Vector3& e, const Engine::Vector3& d) {
        drawn.push_back({b, e, d});
    });
    const Engine::Vector3 from(-1.0f, 0.5f, 0.0f), to(1.0f, -0.5f, 0.0f);
    PressAt(from);
    StepFrame();
    MoveTo(to);
    StepFrame();
    EXPECT_TRUE(line->Dragging());
    // The line is reported on release only, not while the drag is going on.
    EXPECT_TRUE(drawn.empty());
    Release();
    StepFrame();
    ASSERT_EQ(drawn.size(), 1u);
    const Engine::Vector3 eye = camera->GetTransform()->Position();
    const auto& [begin, end, depth] = std::tuple(drawn[0][0], drawn[0][1], drawn[0][2]);
    // Each point on its ray, just in front of the camera; the depth is the end ray's direction.
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(begin - eye), glm::normalize(from - eye))), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(end - eye), glm::normalize(to - eye))), 0.0f, 1e-4f);
    EXPECT_LT(glm::length(begin - eye), 1.0f);
    EXPECT_NEAR(glm::length(depth - glm::normalize(to - eye)), 0.0f, 1e-4f);
    EXPECT_FALSE(line->Dragging());
}

TEST_F(CuttingSampleTest, TheOrbitTurnsWithTheSecondButtonAndZoomsWithinItsLimits) {
    auto target = Engine::GameObject::Create("Target");
    target->GetTransform()->SetPosition({1.0f, 0.0f, 0.0f});
    auto orbit = Engine::GameObject::Create("Orbit")->AddComponent<CameraOrbit>();
    orbit->target = target->GetTransform();
    EXPECT_FLOAT_EQ(orbit->distance, 2.0f);
    EXPECT_FLOAT_EQ(orbit->xSpeed, 5.0f);
    EXPECT_FLOAT_EQ(orbit->ySpeed, 5.0f);
    EXPECT_FLOAT_EQ(orbit->yMinLimit, -90.0f);
    EXPECT_FLOAT_EQ(orbit->yMaxLimit, 90.0f);
    EXPECT_FLOAT_EQ(orbit->distanceMin, 2.0f);
    EXPECT_FLOAT_EQ(orbit->distanceMax, 10.0f);
    StepFrame();

    // Motion without the button turns nothing.
    MoveToScreen({102.0f, 100.0f});
    StepFrame();
    EXPECT_FLOAT_EQ(orbit->X(), 0.0f);
    // Pressed with the pointer resting at x = 102, so the next move to 104 counts as 2 pixels.
    Engine::Input::PressSecondButton();
    StepFrame();
    MoveToScreen({104.0f, 100.0f});
    StepFrame();
    // 2 px × 5 × distance 2.
    EXPECT_FLOAT_EQ(orbit->X(), 20.0f);
    MoveToScreen({104.0f, 130.0f});
    StepFrame();
    // 30 pixels up × 5 = 150 degrees down from 0, held at the lower limit. Unlike the horizontal
    // turn, this one is not multiplied by the distance.
    EXPECT_FLOAT_EQ(orbit->Y(), -90.0f);
    MoveToScreen({104.0f, -300.0f});
    StepFrame();
    EXPECT_FLOAT_EQ(orbit->Y(), 90.0f);
    MoveToScreen({104.0f, -282.0f});
    StepFrame();
    // 18 pixels × 5 = 90 degrees off the limit of 90. Zero comes out only if the clamped angle is
    // what was stored, not the far larger raw one.
    EXPECT_FLOAT_EQ(orbit->Y(), 0.0f);
    Engine::Input::ReleaseSecondButton();
    StepFrame();
    EXPECT_NEAR(glm::length(orbit->GetTransform()->Position() - target->GetTransform()->Position()), 2.0f, 1e-4f);

    // A notch is worth 5 units, and the result is held between 2 and 10: 2 − 5 gives 2, 2 + 5
    // gives 7, 7 + 5 gives 10, and half a notch back gives 10 − 2.5 = 7.5.
    const std::vector<std::pair<float, float>> zooms{{1.0f, 2.0f}, {-1.0f, 7.0f}, {-1.0f, 10.0f}, {0.5f, 7.5f}};
    for (const auto& [notches, distance] : zooms) {
        Engine::Input::Scroll(notches);
        StepFrame();
        EXPECT_FLOAT_EQ(orbit->distance, distance) << notches;
        EXPECT_NEAR(glm::length(orbit->GetTransform()->Position() - target->GetTransform()->Position()), distance, 1e-3f);
    }

    // Angles beyond a full turn are brought back by 360 before clamping, so −400 becomes −40. An
    // angle of 200 is within a turn and is clamped to 90; wrapped to −160 first, it would end at
    // −90.
    const std::vector<std::array<float, 2>> angles{{-400.0f, -40.0f}, {400.0f, 40.0f}, {200.0f, 90.0f}, {-100.0f, -90.0f}};
    for (const auto& [angle, clamped] : angles) EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(angle, -90.0f, 90.0f), clamped);
}

TEST_F(CuttingSampleTest, TheDropDownChoosesTheObjectShownAndRefusesABadChoice) {
    auto manager = Engine::GameObject::Create("Objects")->AddComponent<ObjectManager>();
    manager->dropdown = Engine::GameObject::Create("List")->AddComponent<Engine::Dropdown>();
    manager->ObjectContainer = Engine::GameObject::Create("Container")->GetTransform();
    manager->objects = {Engine::GameObject::Create("Cube"), Engine::GameObject::Create("Sphere")};
    StepFrame();
    EXPECT_EQ(manager->dropdown->Options(), (std::vector<std::string>{"Cube", "Sphere"}));
    // The first object is on show without any choice having been made. This Ref is kept to see its
    // object destroyed after the switch.
    const auto first = manager->Shown();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTransform()->Parent(), manager->ObjectContainer.Get());

    manager->dropdown->SetValue(1);
    StepFrame();
    EXPECT_FALSE(first);
    EXPECT_EQ(manager->Shown()->GetTransform()->Parent(), manager->ObjectContainer.Get());
    // Searched for within the name, so the shown object may carry more than the listed name.
    EXPECT_NE(manager->Shown()->Name().find("Sphere"), std::string::npos);

    // One past the last index and one below the first, the nearest values on either side of the
    // valid 0 and 1.
    for (const std::int32_t bad : {2, -1}) {
        try {
            manager->SelectObject(bad);
            ADD_FAILURE() << bad;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Error: selected object is out of range");
        }
    }
    // The range is checked before the shown object is given up, so a refused choice leaves
    // something on show.
    EXPECT_TRUE(manager->Shown());
}

} // namespace
