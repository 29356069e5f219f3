/*
 * Checks how a changed value reaches its subscribers, both on a single property and through named
 * pools that keep one property per key. Setting or triggering a value tells the newest subscriber
 * first, passing the new value and the one before it; filters, destroyed target objects and
 * exceptions decide who is still told. Handlers mostly write a short text into seen, so one
 * comparison covers who was called, in which order and with what. The last test covers a separate
 * property type that raises its event before it stores the value.
 */
#include "foundation/reactive/EventListenerCenter.h"
#include "foundation/reactive/ListenerPool.h"
#include "foundation/reactive/ObservableProperty.h"
#include "foundation/reactive/ReactiveProperty.h"

#include "engine/scene/GameObject.h"
#include "tests/foundation/events/EventsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace FoundationTests {
namespace {

using namespace Vorbex::Services::DevTools::EventListener;
using Vorbex::Tools::Class::ObservableProperty;

// Gives the tests a shared record of calls. The handlers capture the fixture itself, so they may
// only run while the test is alive.
class ReactivePropertyTest : public EventsFixture {
protected:
    // Subscribes a two-value handler that notes name(new,old).
    ReactiveProperty<int>::Subscription Note(ReactiveProperty<int>& property, const std::string& name) {
        // The name is captured by copy, since the argument may be a temporary. Callers may drop
        // the returned subscription: the property holds it as well and goes on calling the
        // handler.
        return property.Subscribe([this, name](const int& now, const int& before) { Seen(name, now, before); });
    }
    void Seen(const std::string& name, int now, int before) {
        seen.push_back(name + "(" + std::to_string(now) + "," + std::to_string(before) + ")");
    }
    std::vector<std::string> seen;
};

// A receiver with a member function, from which a HandlerKey can be made. Both values are packed
// into one number: new 4 and old 0 give 400, which stays readable while the old value is between 0
// and 99.
struct Purchases {
    void OnChanged(const int& now, const int& before) { calls.push_back(now * 100 + before); }
    std::vector<int> calls;
};

TEST_F(ReactivePropertyTest, MostRecentSubscriberIsToldFirstWithTheNewAndOldValue) {
    ReactiveProperty<int> property;
    Note(property, "A");
    Note(property, "B");
    Note(property, "C");
    property.SetValueAndForceNotify(3);
    property.SetValueAndForceNotify(3); // notifies even when unchanged
    EXPECT_EQ(seen, (std::vector<std::string>{"C(3,0)", "B(3,0)", "A(3,0)", "C(3,3)", "B(3,3)", "A(3,3)"}));
}

TEST_F(ReactivePropertyTest, SubscriptionsOfADestroyedObjectAreSweptAtTheNextNotification) {
    auto pool = EventListenerCenter::Default();
    auto object = Engine::GameObject::Create("purchase view");
    // The pointer is kept so that its owners can be counted at the end.
    auto tied = pool->SubscribeUntilDestroy<int>("bought", object, [this](const int& now) { Seen("tied", now, 0); });
    pool->SubscribeUntilDestroy<int>("bought", Engine::GameObject::Create("other"),
                                     [this](const int& now) { Seen("live", now, 0); });
    pool->Trigger("bought", 1);
    Engine::Object::Destroy(object);
    // Runs a frame after the destruction, so that the object is gone by the second trigger.
    Frame();
    pool->Trigger("bought", 2);
    // In the second round "tied" is dropped before its handler could run, while "live" is still
    // told.
    EXPECT_EQ(seen, (std::vector<std::string>{"live(1,0)", "tied(1,0)", "live(2,0)"}));
    EXPECT_EQ(tied.use_count(), 1); // no longer held by the value
}

// Subscribing with a null target raises no error. The target counts as already destroyed, so the
// handler is not called even once, and the remaining owner is the test's own pointer.
TEST_F(ReactivePropertyTest, ATargetOfNoObjectEndsTheSubscriptionAtTheFirstNotification) {
    auto pool = EventListenerCenter::GetPool("shop");
    auto subscription = pool->SubscribeUntilDestroy<int>("bought", nullptr, [this](const int& v) { Seen("x", v, 0); });
    pool->Trigger("bought", 1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(subscription.use_count(), 1);
}

// Two lambdas can't be compared, so the key, made from an object and its member function, tells
// whether a handler is already there. The second Subscribe hands back the first subscription.
TEST_F(ReactivePropertyTest, TheSameKeyedHandlerIsSubscribedOnce) {
    ReactiveProperty<int> property;
    Purchases purchases;
    const HandlerKey key = HandlerKey::Of(&purchases, &Purchases::OnChanged);
    const auto handler = [&purchases](const int& now, const int& before) { purchases.OnChanged(now, before); };
    const auto first = property.Subscribe(key, handler);
    const auto second = property.Subscribe(key, handler);
    EXPECT_EQ(first, second);
    EXPECT_EQ(property.Contains(key), first);

    // The same member function on another object makes a different key.
    Purchases others;
    EXPECT_EQ(property.Contains(HandlerKey::Of(&others, &Purchases::OnChanged)), nullptr);
    property.SetValueAndForceNotify(4);
    // One entry, 4 * 100 + 0, although Subscribe was called twice.
    EXPECT_EQ(purchases.calls, (std::vector<int>{400}));
}

TEST_F(ReactivePropertyTest, ForceNotifyRepeatsTheLastValues) {
    auto pool = EventListenerCenter::Default();
    pool->GetNotification<int>("level")->Subscribe(
        [this](const int& now, const int& before) { Seen("A", now, before); });
    pool->Trigger("level", 3);
    pool->Trigger("level", 5);
    seen.clear();
    pool->ForceNotify<int>("level");
    // The old value is still 3: repeating a notification does not move the current value into its
    // place.
    EXPECT_EQ(seen, (std::vector<std::string>{"A(5,3)"}));
}

TEST_F(ReactivePropertyTest, FiltersSeeTheValues) {
    ReactiveProperty<int> property;
    property.Subscribe([this](const int& v) { Seen("odd", v, 0); }, [](const int& v) { return v % 2 != 0; });
    property.Subscribe([this](const int& now, const int& before) { Seen("rising", now, before); },
                       [](const int& now, const int& before) { return now > before; });
    for (int v : {1, 4, 3}) property.SetValueAndForceNotify(v);
    // 1 passes both filters (odd, and above 0), 4 passes only "rising" (4 > 1) and 3 only "odd" (3
    // is below 4). The one-value handler writes a fixed 0 as its second number.
    EXPECT_EQ(seen, (std::vector<std::string>{"rising(1,0)", "odd(1,0)", "rising(4,1)", "odd(3,0)"}));
}

TEST_F(ReactivePropertyTest, AKeyKeepsItsValueType) {
    auto pool = EventListenerCenter::Default();
    // The first use of a key settles its value type, here int.
    pool->Trigger("coins", 3);
    try {
        pool->GetNotification<std::string>("coins");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "The Reactive property you ask is not of the same type.");
    }
    Note(*pool->GetNotification<int>("coins"), "A");
    pool->ForceNotify<int>("coins");
    // The refused request for a string left the int property and its value 3 in place.
    EXPECT_EQ(seen, (std::vector<std::string>{"A(3,0)"}));
}

TEST_F(ReactivePropertyTest, PoolsAreKeptByName) {
    EXPECT_EQ(EventListenerCenter::GetPool("shop"), EventListenerCenter::GetPool("shop"));
    EXPECT_EQ(EventListenerCenter::GetPool("default"), EventListenerCenter::Default());
    // The same key in two pools is two values, of any types.
    Note(*EventListenerCenter::GetPool("shop")->GetNotification<int>("coins"), "shop");
    EventListenerCenter::GetPool("chest")->Trigger<std::string>("coins", "ten");
    EventListenerCenter::GetPool("shop")->Trigger("coins", 10);
    EXPECT_EQ(seen, (std::vector<std::string>{"shop(10,0)"}));
}

TEST_F(ReactivePropertyTest, DestroyingTheDefaultPoolGivesAFreshOne) {
    // The object stays alive throughout, so the old handler's silence at the end comes from the
    // destroyed pool and not from a lost target.
    auto object = Engine::GameObject::Create("listener");
    EventListenerCenter::Subscribe<std::string>("product", object,
                                                [this](const std::string& id) { seen.push_back("old " + id); });
    EventListenerCenter::TriggerEvent<std::string>("product", "gem");
    EventListenerCenter::DestroyPool("default");
    EventListenerCenter::Default()->GetNotification<int>("product"); // a new pool: any type again
    EventListenerCenter::TriggerEvent<int>("product", 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"old gem"}));
}

// The throwing handler was added last and so runs first. Its exception leaves through the setter,
// and "earlier" is not reached.
TEST_F(ReactivePropertyTest, AFailingSubscriberStopsTheNotification) {
    ReactiveProperty<int> property;
    Note(property, "earlier");
    property.Subscribe([](const int&) { throw std::runtime_error("subscriber failed"); });
    EXPECT_THROW(property.SetValueAndForceNotify(1), std::runtime_error);
    EXPECT_TRUE(seen.empty());
}

TEST_F(ReactivePropertyTest, ASubscriberMaySetTheValueAgain) {
    ReactiveProperty<int> property;
    Note(property, "A");
    property.Subscribe([&property](const int& now) {
        // The condition ends the recursion: the nested call arrives with 2 and sets nothing.
        if (now == 1) property.SetValueAndForceNotify(2);
    });
    Note(property, "C");
    property.SetValueAndForceNotify(1);
    // Like every later subscriber, A is told the values as they are when its turn comes.
    EXPECT_EQ(seen, (std::vector<std::string>{"C(1,0)", "C(2,1)", "A(2,1)", "A(2,1)"}));
}

TEST(ObservablePropertyTest, HandlersSeeThePreviousValueAndEqualValuesStillRaise) {
    ObservableProperty<int> property(3);
    std::vector<std::string> seen;
    // The old value comes first here, the reverse of the order ReactiveProperty uses.
    property.OnValueChanged.Subscribe([&](const int& previous, const int& current) {
        seen.push_back(std::to_string(previous) + ">" + std::to_string(current) + " reads " +
                       std::to_string(property.Value()));
    });
    property.SetValue(5);
    property.SetValue(5);
    // Reading the property inside a handler still gives 3 during the change to 5, because the
    // event is raised before the new value is stored.
    EXPECT_EQ(seen, (std::vector<std::string>{"3>5 reads 3", "5>5 reads 5"}));
    const int value = property;
    EXPECT_EQ(value, 5);
}

} // namespace
} // namespace FoundationTests
