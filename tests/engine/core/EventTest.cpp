#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(EventTest, HandlerMayUnsubscribeItselfAndLaterSubscribersWaitForNextRaise) {
    Engine::Event<int> event;
    std::vector<int> calls;
    Engine::SubscriptionToken self = 0;
    self = event.Subscribe([&](int v) {
        calls.push_back(v);
        event.Unsubscribe(self);
        event.Subscribe([&](int w) { calls.push_back(100 + w); });
    });
    event.Subscribe([&](int v) { calls.push_back(10 + v); });

    event.Raise(1);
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
    EXPECT_FALSE(event.Unsubscribe(secondToken));
}

} // namespace
