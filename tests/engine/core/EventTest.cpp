/*
 * Checks what happens when an event's handlers change its subscriptions while it is being raised,
 * and how a group of subscriptions to several events ends together. Handlers append to a list or
 * raise a counter, so the tests compare exactly who was called and in what order.
 */
#include "engine/core/Event.h"
#include "engine/core/EventSubscriptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EventTest, HandlerMayUnsubscribeItselfAndLaterSubscribersWaitForNextRaise) {
    Engine::Event<int> event;
    std::vector<int> calls;
    // Declared before the handler because the handler captures it by reference; its value is
    // filled in when Subscribe returns, before the first Raise.
    Engine::SubscriptionToken self = 0;
    self = event.Subscribe([&](int v) {
        calls.push_back(v);
        event.Unsubscribe(self);
        event.Subscribe([&](int w) { calls.push_back(100 + w); });
    });
    event.Subscribe([&](int v) { calls.push_back(10 + v); });

    event.Raise(1);
    // The first raise gave 1 and 11, leaving out the handler added during it. Now the first
    // handler is gone, so the older one adds 12 and the new one 102.
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 11, 12, 102}));
}

TEST(EventTest, UnsubscribedDuringRaiseIsNotCalled) {
    Engine::Event<> event;
    int second = 0;
    Engine::SubscriptionToken secondToken = 0;
    event.Subscribe([&] { event.Unsubscribe(secondToken); });
    secondToken = event.Subscribe([&] { ++second; });
    event.Raise();
    EXPECT_EQ(second, 0);
    // The token was already removed during the raise, so a second removal reports false.
    EXPECT_FALSE(event.Unsubscribe(secondToken));
}

} // namespace

TEST(EventSubscriptionsTest, HandlersEndTogetherAtClearOrDestructionAndOthersStay) {
    Engine::Event<int> numbers;
    Engine::Event<> ticks;
    std::vector<std::string> heard;
    numbers.Subscribe([&](int n) { heard.push_back("other " + std::to_string(n)); });
    {
        Engine::EventSubscriptions subscriptions;
        subscriptions.Add(numbers, [&](int n) { heard.push_back("kept " + std::to_string(n)); });
        subscriptions.Add(ticks, [&] { heard.push_back("tick"); });
        numbers.Raise(1);
        ticks.Raise();
        subscriptions.Clear();
        EXPECT_TRUE(subscriptions.Empty());
        numbers.Raise(2);
        // A cleared group can take new subscriptions; this one ends with the group at the closing
        // brace, so the next ticks.Raise adds nothing.
        subscriptions.Add(ticks, [&] { heard.push_back("tick again"); });
        ticks.Raise();
    }
    ticks.Raise();
    numbers.Raise(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"other 1", "kept 1", "tick", "other 2", "tick again", "other 3"}));
    EXPECT_EQ(ticks.Count(), 0u);
}
