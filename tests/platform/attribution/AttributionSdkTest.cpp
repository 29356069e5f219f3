/*
 * Checks how the attribution SDK hands out instances and records what is called on them. Each API
 * key has one living instance, held by a game object in the scene, while calls, events and
 * transactions go to static lists read after the fact. A failure can be armed for a method by
 * name. Because the lists are static, the fixture clears the SDK and the frame loop on both sides
 * of a test.
 */
#include "platform/attribution/AttributionSdk.h"

#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Platform::Attribution::AttributionSdk;
using ::testing::ElementsAre;

class AttributionSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::ResetForTests();
        AttributionSdk::ResetForTests();
    }
    void TearDown() override {
        AttributionSdk::ResetForTests();
        Engine::FrameLoop::ResetForTests();
    }
};

TEST_F(AttributionSdkTest, OneInstancePerKeyUntilItIsDestroyed) {
    auto first = AttributionSdk::GetInstance("KEY1");
    EXPECT_EQ(AttributionSdk::GetInstance("KEY1"), first);
    EXPECT_NE(AttributionSdk::GetInstance("KEY2"), first);
    EXPECT_EQ(first->ApiKey(), "KEY1");
    Engine::Object::DestroyImmediate(Engine::Ref<Engine::Object>(first->GetGameObject()));
    // Nothing was assigned to first: a reference compares equal to null once its object has been
    // destroyed.
    EXPECT_EQ(first, nullptr);
    auto again = AttributionSdk::GetInstance("KEY1");
    EXPECT_NE(again, nullptr);
    // KEY1, KEY2 and KEY1 again after the destruction make three; the repeated lookup of KEY1
    // while it was alive created nothing.
    EXPECT_EQ(AttributionSdk::InstancesCreated(), 3u);
}

TEST_F(AttributionSdkTest, RecordsEveryCallWithItsArguments) {
    auto instance = AttributionSdk::GetInstance("KEY");
    instance->OptInParams({"ip_address"});
    instance->Connect();
    instance->SendEvent("level", "1.00");
    instance->Transaction("gem", "USD", 2, 0.99, std::nullopt, "r", "s");
    // Getting the instance is itself a recorded call, so it heads the list.
    EXPECT_THAT(AttributionSdk::Calls(), ElementsAre("GetInstance", "OptInParams", "Connect", "SendEvent", "Transaction"));
    EXPECT_THAT(AttributionSdk::OptIns(), ElementsAre(ElementsAre("ip_address")));
    ASSERT_EQ(AttributionSdk::Events().size(), 1u);
    EXPECT_EQ(AttributionSdk::Events()[0].value, "1.00");
    const auto transaction = AttributionSdk::Transactions().at(0);
    EXPECT_EQ(transaction.quantity, 2);
    EXPECT_EQ(transaction.unitPrice, 0.99);
    // The std::nullopt passed above stays absent and does not turn into an empty string.
    EXPECT_FALSE(transaction.transactionId.has_value());
    EXPECT_EQ(transaction.signature, "s");
}

TEST_F(AttributionSdkTest, AScriptedFailureThrowsOnceAfterRecording) {
    auto instance = AttributionSdk::GetInstance("KEY");
    AttributionSdk::ThrowOnNext("SendEvent");
    EXPECT_THROW(instance->SendEvent("a", "1.00"), std::runtime_error);
    EXPECT_NO_THROW(instance->SendEvent("b", "1.00"));
    // The failed call is counted but leaves no event: two calls, one event, the one for "b".
    EXPECT_EQ(AttributionSdk::CallCount("SendEvent"), 2u);
    EXPECT_EQ(AttributionSdk::Events().size(), 1u);
}

} // namespace
