/*
 * Moves a scripted pointer across a small widget tree and records which triggers hear enter and
 * exit. A frame step makes the event system cast at the pointer position through the test's
 * raycaster, compare the hit with the one before and notify the triggers. All triggers write into
 * one list, so the order of the events is checked as well as their number.
 */
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;

TEST(EventTrigger, EnterAndExitAsThePointerMovesOverWidgets) {
    FrameLoop::ResetForTests();
    Input::ResetForTests();
    std::vector<std::string> log;
    auto panel = GameObject::Create("panel");
    auto button = GameObject::Create("button");
    // The parent link is what lets the panel hear events, as the raycaster below doesn't return
    // the panel itself.
    button->GetTransform()->SetParent(panel->GetTransform());
    auto other = GameObject::Create("other");
    for (auto& object : {panel, button, other}) {
        auto trigger = object->AddComponent<EventTrigger>();
        // Copied into the listeners, because they run long after this loop iteration has ended.
        const std::string name = object->Name();
        trigger->PointerEnter().AddListener([&log, name](const PointerEventData&) { log.push_back("enter " + name); });
        trigger->PointerExit().AddListener([&log, name](const PointerEventData&) { log.push_back("exit " + name); });
    }
    auto system = GameObject::Create("events")->AddComponent<EventSystem>();
    // The button covers x < 100, the other widget 100 to 200.
    system->SetRaycaster([&](const PointerEventData& data) {
        std::vector<RaycastResult> results;
        if (data.position.x < 100) results.push_back({Ref<GameObject>(button.Get()), 0.0f, data.position});
        else if (data.position.x < 200) results.push_back({Ref<GameObject>(other.Get()), 0.0f, data.position});
        return results;
    });

    // At x = 300 the raycaster returns no hit, so the first frame has nothing to enter.
    Input::MovePointer({300, 0});
    FrameLoop::Step(0.02);
    EXPECT_TRUE(log.empty());
    Input::MovePointer({50, 0});
    FrameLoop::Step(0.02);
    // The hit object hears the enter first, then its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"enter button", "enter panel"}));
    log.clear();
    FrameLoop::Step(0.02); // staying over it says nothing more
    EXPECT_TRUE(log.empty());
    Input::MovePointer({150, 0});
    FrameLoop::Step(0.02);
    // The exits for the old widget and its parent come before the enter for the new one.
    EXPECT_EQ(log, (std::vector<std::string>{"exit button", "exit panel", "enter other"}));
    log.clear();
    // A disabled trigger hears nothing.
    other->GetComponent<EventTrigger>()->SetEnabled(false);
    // The pointer leaves the other widget here, which would log an exit if its trigger were still
    // enabled.
    Input::MovePointer({300, 0});
    FrameLoop::Step(0.02);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(system->Raycasts().empty()); // the hover casts are not recorded
    FrameLoop::ResetForTests();
    Input::ResetForTests();
}

} // namespace
