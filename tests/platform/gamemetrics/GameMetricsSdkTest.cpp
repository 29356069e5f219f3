/*
 * Checks that the game metrics SDK notes at Initialize whether its component exists, and that it
 * records events in static lists. A failure can be armed for a method by name and is used up by
 * the next call. The fixture resets the SDK and the frame loop around each test, as both keep
 * their state between tests.
 */
#include "platform/gamemetrics/GameMetricsSdk.h"

#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Platform::GameMetrics::GameMetricsSdk;
using ::testing::ElementsAre;

class GameMetricsSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::ResetForTests();
        GameMetricsSdk::ResetForTests();
    }
    void TearDown() override {
        GameMetricsSdk::ResetForTests();
        Engine::FrameLoop::ResetForTests();
    }
};

TEST_F(GameMetricsSdkTest, InitializeNotesWhetherTheMainComponentIsThere) {
    GameMetricsSdk::Initialize();
    EXPECT_TRUE(GameMetricsSdk::IsInitialized());
    // A missing component does not stop initialisation; it is just noted.
    EXPECT_FALSE(GameMetricsSdk::InitializedWithComponent());
    auto holder = Engine::GameObject::Create("Metrics");
    holder->AddComponent<Platform::GameMetrics::GameMetricsComponent>();
    Engine::Object::DontDestroyOnLoad(Engine::Ref<Engine::Object>(holder));
    // Initialize looks for the component again at each call, so the earlier false is replaced.
    GameMetricsSdk::Initialize();
    EXPECT_TRUE(GameMetricsSdk::InitializedWithComponent());
}

TEST_F(GameMetricsSdkTest, RecordsEventsAndScriptedFailures) {
    GameMetricsSdk::SendDesignEvent("start", 2.0f);
    GameMetricsSdk::ThrowOnNext("SendGooglePlayBusinessEvent");
    EXPECT_THROW(GameMetricsSdk::SendGooglePlayBusinessEvent("USD", 99, "IAP", "gem", "", "r", std::nullopt),
                 std::runtime_error);
    GameMetricsSdk::SendGooglePlayBusinessEvent("USD", 499, "IAP", "gem", "", "r", std::nullopt);
    // The call that threw is listed too, so the business event's name appears twice.
    EXPECT_THAT(GameMetricsSdk::Calls(),
                ElementsAre("SendDesignEvent", "SendGooglePlayBusinessEvent", "SendGooglePlayBusinessEvent"));
    EXPECT_EQ(GameMetricsSdk::DesignEvents().at(0).eventId, "start");
    // Just the second call left an event, which is why the amount is 499 and not 99.
    ASSERT_EQ(GameMetricsSdk::BusinessEvents().size(), 1u);
    EXPECT_EQ(GameMetricsSdk::BusinessEvents()[0].amount, 499);
    EXPECT_EQ(GameMetricsSdk::BusinessEvents()[0].itemType, "IAP");
}

} // namespace
