/*
 * Exercises the UI components without drawing: event lists, rectangle layout, interactability,
 * value changes, event system choice and text components. Components are added to fresh game
 * objects, driven through their setters or Press, and observed through listeners that record each
 * notification. The frame loop and the screen are global state, so the fixture resets both around
 * each test that uses it. A recurring rule is that a setter first clamps or rounds its input and
 * notifies only if the stored value then differs.
 */
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SerializableEvent.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace Engine;

class Widgets : public ::testing::Test {
protected:
    // Reset before as well as after, so a test doesn't depend on what ran earlier in the same
    // process.
    void SetUp() override {
        FrameLoop::ResetForTests();
        Screen::ResetForTests();
    }
    void TearDown() override {
        FrameLoop::ResetForTests();
        Screen::ResetForTests();
    }
};

TEST(SerializableEvent, InvokesASnapshotAndCopiesItsListeners) {
    SerializableEvent<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference and reads the real
    // token only when invoked.
    SubscriptionToken second = 0;
    event.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.RemoveListener(second);  // removed during the invoke: not called
    });
    second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    // An empty function isn't added and yields token 0. The counts below confirm it: the original
    // ends with one listener, not two.
    EXPECT_EQ(event.AddListener({}), 0u);

    // Taken before the invoke, while both listeners are still subscribed.
    SerializableEvent<int> copy = event;
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    EXPECT_EQ(event.ListenerCount(), 1u);
    // The copy has its own list: removal in the original did not touch it.
    EXPECT_EQ(copy.ListenerCount(), 2u);
    copy.RemoveAllListeners();
    copy.Invoke(2);
    // Still the one call from the original: the emptied copy has no one to call.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Widgets, RectIsSizedFromItsParentAndPlacedAroundItsPivot) {
    Screen::SetWidth(1000);
    Screen::SetHeight(2000);
    auto root = GameObject::Create("root");
    auto rootRect = root->AddComponent<RectTransform>();
    rootRect->SetAnchorMin({0.0f, 0.0f});
    rootRect->SetAnchorMax({1.0f, 1.0f});
    rootRect->SetSizeDelta({0.0f, 0.0f});
    // Anchors from 0 to 1 with no size delta fill the 1000x2000 screen. The default pivot is the
    // centre, so the rectangle starts at minus half of each side.
    EXPECT_EQ(rootRect->GetRect(), Rect(-500.0f, -1000.0f, 1000.0f, 2000.0f));

    auto child = GameObject::Create("child");
    child->GetTransform()->SetParent(root->GetTransform());
    auto rect = child->AddComponent<RectTransform>();
    rect->SetAnchorMin({0.0f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({20.0f, 100.0f});
    rect->SetPivot({0.0f, 0.0f});
    // Width is the anchored half of the parent plus the delta, 0.5 * 1000 + 20 = 520. The vertical
    // anchors coincide, so the height is the delta alone, 100. A pivot of zero puts the corner at
    // the origin.
    EXPECT_EQ(rect->GetRect(), Rect(0.0f, 0.0f, 520.0f, 100.0f));

    child->GetTransform()->SetPosition({10.0f, 20.0f, 0.0f});
    child->GetTransform()->SetLocalScale({2.0f, 1.0f, 1.0f});
    std::array<Vector3, 4> corners;
    // The corners run bottom left, top left, top right, bottom right. Scale applies before
    // position: the right edge is 10 + 520 * 2 = 1050 and the top is 20 + 100 * 1 = 120.
    rect->GetWorldCorners(corners);
    EXPECT_EQ(corners[0], Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(corners[1], Vector3(10.0f, 120.0f, 0.0f));
    EXPECT_EQ(corners[2], Vector3(1050.0f, 120.0f, 0.0f));
    EXPECT_EQ(corners[3], Vector3(1050.0f, 20.0f, 0.0f));
}

TEST_F(Widgets, PressesReachListenersOnlyWhenInteractable) {
    auto panel = GameObject::Create("panel");
    auto group = panel->AddComponent<CanvasGroup>();
    auto buttonObject = GameObject::Create("button");
    buttonObject->GetTransform()->SetParent(panel->GetTransform());
    auto button = buttonObject->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });

    EXPECT_TRUE(button->Press());
    // The button's own flag blocks a press first. It is then turned back on, so that the next
    // refusal can come only from the panel's group.
    button->SetInteractable(false);
    EXPECT_FALSE(button->Press());
    button->SetInteractable(true);
    group->SetInteractable(false);
    EXPECT_FALSE(button->Press());
    // A group that ignores its parents shields the button from the panel's group.
    auto inner = buttonObject->AddComponent<CanvasGroup>();
    inner->SetIgnoreParentGroups(true);
    EXPECT_TRUE(button->Press());
    // The button and its groups still allow a press here, so being inactive is enough to refuse
    // it.
    buttonObject->SetActive(false);
    EXPECT_FALSE(button->Press());
    // Only the two presses that returned true reached the listener.
    EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, ValueWidgetsNotifyOnlyRealChanges) {
    auto object = GameObject::Create("widgets");
    auto toggle = object->AddComponent<Toggle>();
    std::vector<bool> flips;
    toggle->OnValueChanged().AddListener([&](bool on) { flips.push_back(on); });
    toggle->SetIsOn(true);  // already on
    // A press flips the toggle from on to off and is the one recorded change. The silent setter
    // then turns it on again without a notification.
    EXPECT_TRUE(toggle->Press());
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(flips, (std::vector<bool>{false}));

    auto slider = object->AddComponent<Slider>();
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
    // The limits and whole-number mode are set before any value. Neither setter notifies here,
    // because the starting value already fits them.
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    slider->SetValue(3.2f);  // rounds to the same value
    // Clamped to the maximum of 10, and the listener receives the clamped value rather than 42.
    slider->SetValue(42.0f);
    EXPECT_EQ(values, (std::vector<float>{3.0f, 10.0f}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);

    auto scroll = object->AddComponent<ScrollRect>();
    std::vector<Vector2> positions;
    scroll->OnValueChanged().AddListener([&](Vector2 p) { positions.push_back(p); });
    // Clamped to 0 and reported, since the position starts elsewhere. Setting 0 next finds it
    // already there and stays silent.
    scroll->SetVerticalNormalizedPosition(-1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(positions, (std::vector<Vector2>{{0.0f, 0.0f}}));

    auto dropdown = object->AddComponent<Dropdown>();
    std::vector<std::int32_t> choices;
    dropdown->OnValueChanged().AddListener([&](std::int32_t v) { choices.push_back(v); });
    // Further calls append to the options rather than replace them.
    dropdown->AddOptions({"a", "b"});
    dropdown->AddOptions({"c"});
    dropdown->SetValue(0);  // already chosen
    dropdown->SetValue(2);
    // Moves the choice to 1 silently, so the reset to 0 by ClearOptions below is a visible change.
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(dropdown->Options(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(choices, (std::vector<std::int32_t>{2}));
    dropdown->ClearOptions();
    EXPECT_TRUE(dropdown->Options().empty());
    EXPECT_EQ(dropdown->Value(), 0);

    auto image = object->AddComponent<Image>();
    // The fill amount is clamped to 1.
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->FillAmount(), 1.0f);
}

TEST_F(Widgets, CurrentEventSystemIsTheLastEnabledAndCastsAreScripted) {
    EXPECT_EQ(EventSystem::Current(), nullptr);
    auto first = GameObject::Create("first")->AddComponent<EventSystem>();
    auto second = GameObject::Create("second")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::Current(), second.Get());
    // Disabling the newest system hands the role back to the earlier one that is still enabled.
    second->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), first.Get());
    EXPECT_EQ(first->PixelDragThreshold(), 10);

    auto hit = GameObject::Create("hit");
    // The lambda holds its own reference to the hit object, since the event system keeps the
    // raycaster beyond this statement.
    first->SetRaycaster([hit](const PointerEventData& data) {
        return data.position.x > 5.0f ? std::vector<RaycastResult>{{hit, 1.0f, data.position}}
                                      : std::vector<RaycastResult>{};
    });
    PointerEventData data(first.Get());
    // Two stale entries show that RaycastAll replaces the list: the miss must leave it empty, not
    // untouched.
    std::vector<RaycastResult> results{{}, {}};
    data.position = {1.0f, 1.0f};
    first->RaycastAll(data, results);
    EXPECT_TRUE(results.empty());
    data.position = {8.0f, 1.0f};
    first->RaycastAll(data, results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].gameObject, hit);
    // Direct casts are recorded by position in call order, and the miss counts too.
    EXPECT_EQ(first->Raycasts(), (std::vector<Vector2>{{1.0f, 1.0f}, {8.0f, 1.0f}}));

    // The second system is still disabled, so destroying the first leaves no current one.
    Object::DestroyImmediate(first);
    EXPECT_EQ(EventSystem::Current(), nullptr);
}

// The two text kinds share their data but stay apart: a search for one never finds the other, and copies keep
// what they show.
TEST_F(Widgets, TextKindsStartInTheirOwnColourAndAreFoundOnlyByTheirOwnType) {
    auto label = GameObject::Create("label");
    const auto text = label->AddComponent<Text>();
    auto sign = GameObject::Create("sign");
    const auto mesh = sign->AddComponent<TextMesh>();
    EXPECT_EQ(text->GetColor(), Color::Black());
    EXPECT_EQ(mesh->GetColor(), Color::White());
    EXPECT_EQ(label->GetComponent<TextMesh>(), nullptr);
    EXPECT_EQ(sign->GetComponent<Text>(), nullptr);

    mesh->SetText("ring");
    // Differs from the white default, so a copy that merely started afresh would be noticed.
    mesh->SetColor(Color::Black());
    const auto copy = Object::Instantiate(sign)->GetComponent<TextMesh>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetText(), "ring");
    EXPECT_EQ(copy->GetColor(), Color::Black());
}

} // namespace
