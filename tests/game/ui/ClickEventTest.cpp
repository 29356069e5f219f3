/*
 * Exercises the click flag that a UI button raises and a coroutine waits on, and the JSON assets
 * behind such flags and input events. The routine test steps the frame loop by hand, so it can pin
 * the frame in which a wait ends. The asset tests put JSON text under a path and load it back.
 * Frame loop, resources and loaded assets are process-wide state, so the fixture resets them
 * around its tests.
 */
#include "game/ui/ClickData.h"
#include "game/ui/ClickEvent.h"
#include "game/ui/SettingsAssets.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/settings/Resources.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Tirvane::Ui::ClickData;
using Tirvane::Ui::ClickEvent;
using Tirvane::Workshop::WorkshopInputManager;

class Host : public Engine::Behaviour {};

// The click is taken by value and the wait is a named local, so the coroutine frame keeps both
// alive while it is suspended.
Engine::Routine WaitThenMark(std::shared_ptr<ClickEvent> click, std::shared_ptr<bool> done) {
    auto wait = ClickEvent::WaitForClick(std::move(click));
    co_await wait;
    *done = true;
}

class ClickEventTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::FrameLoop::ResetForTests();
        Engine::Resources::ResetForTests();
        Tirvane::Ui::SettingsAssets<ClickEvent>::ResetForTests();
        Tirvane::Ui::SettingsAssets<ClickData>::ResetForTests();
    }
};

TEST_F(ClickEventTest, WaitForClickForgetsAnEarlierPressAndEndsOnTheNextOne) {
    auto click = std::make_shared<ClickEvent>();
    click->Click();
    auto done = std::make_shared<bool>(false);
    auto host = Engine::GameObject::Create("host")->AddComponent<Host>();
    host->StartCoroutine(WaitThenMark(click, done));
    // Already false before a frame has run: StartCoroutine carries the routine to its first wait
    // at once, and entering that wait clears the earlier press.
    EXPECT_FALSE(click->Clicked);
    Engine::FrameLoop::Step(0.1);
    Engine::FrameLoop::Step(0.1);
    EXPECT_FALSE(*done);

    click->Click();
    Engine::FrameLoop::Step(0.1);
    EXPECT_TRUE(*done);
    // The routine leaves the flag for whoever polls next.
    EXPECT_TRUE(click->Clicked);
    click->InitClick();
    EXPECT_FALSE(click->Clicked);
}

TEST_F(ClickEventTest, AButtonAndItsRoutineShareOneAssetWhoseFlagIsNeverLoaded) {
    Engine::Resources::Put("Ui/SellClick", R"({"Clicked": true})");
    const auto button = ClickEvent::Load("Ui/SellClick");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->Clicked);
    button->Click();
    // Pointer equality is the point: with two copies, the button would raise a flag that the
    // routine never sees.
    EXPECT_EQ(ClickEvent::Load("Ui/SellClick"), button);
    EXPECT_EQ(ClickEvent::Load("Ui/Missing"), nullptr);
    // Well-formed JSON, but an array instead of an object, so loading gives null just as for an
    // absent path.
    Engine::Resources::Put("Ui/Broken", "[1]");
    EXPECT_EQ(ClickEvent::Load("Ui/Broken"), nullptr);
}

TEST_F(ClickEventTest, ClickDataReadsItsEventAndUnit) {
    Engine::Resources::Put("Ui/Bench2", R"({"_inputEvent": 6, "_displayUnitIndex": 2})");
    const auto data = ClickData::Load("Ui/Bench2");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->_inputEvent, WorkshopInputManager::InputEvent::SHOW_BENCH_UI);
    EXPECT_EQ(data->_displayUnitIndex, 2);

    // An empty object is valid and leaves the event at NONE; only text that fails to parse gives
    // null.
    const auto empty = ClickData::FromAssetText("{}");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->_inputEvent, WorkshopInputManager::InputEvent::NONE);
    EXPECT_EQ(ClickData::FromAssetText("not json"), nullptr);
}

TEST(InputEventTest, NamesAsTheLogShowsThem) {
    EXPECT_EQ(ToString(WorkshopInputManager::InputEvent::SHOW_BENCH_UI), "SHOW_BENCH_UI");
    EXPECT_EQ(ToString(WorkshopInputManager::InputEvent::NO_ADS), "NO_ADS");
    // A value without an enumerator prints as its number.
    EXPECT_EQ(ToString(static_cast<WorkshopInputManager::InputEvent>(9)), "9");
}

} // namespace
