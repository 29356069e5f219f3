/*
 * Checks the scripted pointer, the S key and the routine stepping that the station tests build on.
 * A probe component writes down in each update what the input and the physics cast give it. The
 * tests drive the harness frame by frame and compare the probe's lists with the script, so both
 * the events and their order are checked.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Time.h"
#include "tests/game/crafting/StationHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Casts from the main camera through the pointer while it is held, as the stations do, and notes what it met.
class PointerProbe : public Engine::Behaviour {
public:
    // The order of these checks fixes the order of the notes: the press frame counts as down and
    // as held, so it writes "down" and then what the cast met. A miss adds a note but no point, so
    // points holds hits only.
    void Update() override {
        if (Engine::Input::GetKeyDown(Engine::KeyCode::S)) notes.push_back("S");
        if (Engine::Input::GetMouseButtonDown(0)) notes.push_back("down");
        if (Engine::Input::GetMouseButton(0)) {
            const Engine::Ray ray = Engine::Camera::Main()->ScreenPointToRay(Engine::Input::MousePosition());
            Engine::RaycastHit hit;
            if (Engine::Physics::Raycast(ray, hit, 999.0f, mask)) {
                notes.push_back(hit.collider->GetGameObject()->Name());
                points.push_back(hit.point);
            } else {
                notes.push_back("miss");
            }
        }
        if (Engine::Input::GetMouseButtonUp(0)) notes.push_back("up");
    }
    std::int32_t mask = 0;
    std::vector<std::string> notes;
    std::vector<Engine::Vector3> points;
};

Engine::Routine Wait(float seconds) { co_await Engine::WaitForSeconds(seconds); }

class StationHarnessTest : public GameTests::StationHarness {};

TEST_F(StationHarnessTest, APressHoldAndReleaseCastsOntoTheColliderOfItsLayer) {
    auto ground = Engine::GameObject::Create("Ground");
    ground->SetLayer(Layer("Ground"));
    ground->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3(4.0f, 4.0f, 1.0f));
    // In front of the ground, on another layer: the ground's rays pass through it.
    auto dirt = Engine::GameObject::Create("Dirt");
    dirt->SetLayer(Layer("Dirt"));
    dirt->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -2.0f));
    dirt->AddComponent<Engine::BoxCollider>();
    auto probe = Engine::GameObject::Create("Probe")->AddComponent<PointerProbe>();
    probe->mask = Mask("Ground");

    PressAt(Engine::Vector3(0.0f, 0.0f, -0.5f));
    StepFrames(2);
    MoveTo(Engine::Vector3(1.5f, 1.0f, -0.5f));
    StepFrame();
    MoveToScreen(Engine::Vector2(0.0f, 0.0f));
    StepFrame();
    Release();
    StepFrames(2);
    // Two frames at the centre and one at (1.5, 1), inside the half size of 2, make three hits;
    // the screen's corner makes the miss. In the release frame the button is no longer held, so it
    // adds only "up", and the frame after it adds nothing.
    EXPECT_EQ(probe->notes, (std::vector<std::string>{"down", "Ground", "Ground", "Ground", "miss", "up"}));
    ASSERT_EQ(probe->points.size(), 3u);
    EXPECT_NEAR(probe->points[0].x, 0.0f, 1e-4f);
    EXPECT_NEAR(probe->points[0].z, -0.5f, 1e-4f);
    EXPECT_NEAR(probe->points[2].x, 1.5f, 1e-4f);
    EXPECT_NEAR(probe->points[2].y, 1.0f, 1e-4f);
}

TEST_F(StationHarnessTest, SIsPressedOnceAndARoutineIsSteppedToItsEnd) {
    auto probe = Engine::GameObject::Create("Probe")->AddComponent<PointerProbe>();
    PressS();
    StepFrames(3);
    EXPECT_EQ(probe->notes, (std::vector<std::string>{"S"}));
    EXPECT_FALSE(Engine::Input::GetKey(Engine::KeyCode::S));

    const double start = Engine::Time::GameTimeAsDouble();
    ASSERT_TRUE(RunToEnd(*probe, Wait(0.5f)));
    EXPECT_NEAR(Engine::Time::GameTimeAsDouble() - start, 0.5, 1.5 / 60.0);
    const Engine::Routine longer = Wait(1.0f);
    probe->StartCoroutine(longer);
    // Ten frames do not reach the one second waited for, so the call has to give up and return
    // false.
    EXPECT_FALSE(StepUntilDone(longer, 10));
}

} // namespace
