/*
 * Drives the static event bus through listening, triggering, unlistening and disposal, and checks
 * which handlers run, in which order and with which value. A triggered value is converted to the
 * parameter type of the handler, and cloneable objects and copyable models are copied for each
 * handler. Handlers of dead listeners are dropped when a later trigger walks the event's list, so
 * some tests trigger first and then look at what Unlisten returns. The registrations are static
 * state, which the fixture resets around each test.
 */
#include "foundation/events/EventDispatcher.h"

#include "engine/scene/GameObject.h"
#include "foundation/errors/FormatError.h"
#include "foundation/events/ComponentListenerRef.h"
#include "foundation/events/ICloneable.h"
#include "foundation/events/ListenerRef.h"
#include "foundation/json/JSON.h"
#include "foundation/json/JSONObjectClass.h"
#include "tests/foundation/events/EventsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace FoundationTests {
namespace {

using namespace Vorbex::Services::DevTools::Event;

const char* const kSadLine = "Event buy triggered but there is no body to listen... \nbuy is very sad";

class Receiver : public ComponentListenerRef {};

struct Wallet : ICloneable {
    explicit Wallet(int coins) : coins(coins) {}
    std::shared_ptr<ICloneable> Clone() const override { return std::make_shared<Wallet>(*this); }
    int coins;
};

// A model that can be copied; its gems sit in a JSON node it keeps, so only a deep copy is independent.
class Ring : public Vorbex::Libs::JSON::JSONObjectClass {
public:
    std::shared_ptr<Vorbex::Libs::JSON::JSONBasedClass> CreateEmpty() const override { return std::make_shared<Ring>(); }
    void Init(const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& json) override {
        // The base call comes first because size is read from Data; a missing "big" counts as
        // false and gives 8. A copy that starts from CreateEmpty has size 0 until Init runs on it.
        JSONObjectClass::Init(json);
        size = Data->GetBool("big", false) ? 12 : 8;
    }
    int size = 0;  // read from the JSON, not kept in it
};
// Inherits Ring's CreateEmpty: a clone would lose what an engraved ring adds.
class EngravedRing : public Ring {};

class EventDispatcherTest : public EventsFixture {
protected:
    // Listens on "buy" and notes every delivery as name:value.
    std::int32_t Note(const std::string& name, ListenerHandle listener = nullptr) {
        // The handler keeps its own copy of the name but reaches seen through this, so it must not
        // outlive the fixture; the bus reset in the fixture's TearDown drops it first.
        return EventDispatcher::Listen<int>(std::move(listener), "buy", [this, name](int value) {
            seen.push_back(name + ":" + std::to_string(value));
        });
    }
    std::vector<std::string> seen;
};

TEST_F(EventDispatcherTest, IdsAndUnlistenResults) {
    EXPECT_EQ(Note("a"), 1);
    EXPECT_EQ(Note("b"), 2);
    // Unlisten returns 1 when it removed the handler, -2 when the event is known but has no
    // handler with that id, and -1 when nobody has listened to that name.
    EXPECT_EQ(EventDispatcher::Unlisten("buy", 2), 1);
    EXPECT_EQ(EventDispatcher::Unlisten("buy", 2), -2);
    EXPECT_EQ(EventDispatcher::Unlisten("sell", 1), -1);
    EXPECT_EQ(Note("c"), 3); // ids are never reused

    EventDispatcher::Trigger("buy", 4);
    EXPECT_EQ(seen, (std::vector<std::string>{"a:4", "c:4"}));
}

TEST_F(EventDispatcherTest, TriggeringANameNobodyListensToOnlyLogs) {
    EventDispatcher::Trigger("buy", 1);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, kSadLine));

    // Unlistening the last handler brings the complaint back, unlike an event whose handlers were
    // dropped as dead, which stays silent. The log is cleared so that the second check cannot
    // match the first trigger's line.
    const auto id = Note("a");
    EXPECT_EQ(EventDispatcher::Unlisten("buy", id), 1);
    log->Clear();
    EventDispatcher::Trigger("buy", 1);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, kSadLine));
    EXPECT_TRUE(seen.empty());
}

TEST_F(EventDispatcherTest, FilterSeesTheConvertedValue) {
    std::vector<int> got;
    // The text "7" passes the filter as 7, whereas -1 and the 0 made from the wallet fail v > 0;
    // the second handler has no filter and gets all four.
    EventDispatcher::Listen<int>(nullptr, "buy", [&](int v) { got.push_back(v); }, [](int v) { return v > 0; });
    std::vector<int> unfiltered;
    EventDispatcher::Listen<int>(nullptr, "buy", [&](int v) { unfiltered.push_back(v); });
    EventDispatcher::Trigger("buy", 5);
    EventDispatcher::Trigger("buy", -1);
    EventDispatcher::Trigger("buy", "7");
    EventDispatcher::Trigger("buy", std::make_shared<Wallet>(3)); // not convertible: 0
    EXPECT_EQ(got, (std::vector<int>{5, 7}));
    EXPECT_EQ(unfiltered, (std::vector<int>{5, -1, 7, 0}));
}

TEST_F(EventDispatcherTest, EachHandlerGetsItsOwnCloneOfACloneableValue) {
    auto original = std::make_shared<Wallet>(10);
    std::vector<std::shared_ptr<Wallet>> received;
    for (int i = 0; i < 2; ++i) {
        EventDispatcher::Listen<std::shared_ptr<Wallet>>(nullptr, "wallet", [&](std::shared_ptr<Wallet> wallet) {
            received.push_back(wallet);
            wallet->coins += 5;
        });
    }
    // Both handlers add 5 to their own clone of 10, so both end with 15; a shared object would
    // have reached 20.
    EventDispatcher::Trigger("wallet", original);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_NE(received[0], received[1]);
    EXPECT_NE(received[0], original);
    EXPECT_EQ(received[0]->coins, 15);
    EXPECT_EQ(received[1]->coins, 15); // the first handler's change is not seen
    EXPECT_EQ(original->coins, 10);
}

TEST_F(EventDispatcherTest, EachHandlerGetsItsOwnCopyOfACopyableModel) {
    auto original = std::make_shared<Ring>();
    original->Init(Vorbex::Libs::JSON::JSON::Parse(R"({"gems":{"ruby":1},"big":true})")->AsObject());
    std::vector<std::shared_ptr<Ring>> received;
    for (int i = 0; i < 2; ++i) {
        EventDispatcher::Listen<std::shared_ptr<Ring>>(nullptr, "ring", [&](std::shared_ptr<Ring> ring) {
            received.push_back(ring);
            // The change goes into the nested gems node, so copies that shared this node would end
            // with ruby at 3 instead of 2 each.
            ring->Data->Get("gems")->Set("ruby", ring->Data->Get("gems")->Get("ruby")->AsInt() + 1);
        });
    }
    // A model type without CreateEmpty has no copies: every handler shares it.
    std::vector<std::shared_ptr<Vorbex::Libs::JSON::JSONObjectClass>> shared;
    for (int i = 0; i < 2; ++i)
        EventDispatcher::Listen<std::shared_ptr<Vorbex::Libs::JSON::JSONObjectClass>>(
            nullptr, "plain", [&](std::shared_ptr<Vorbex::Libs::JSON::JSONObjectClass> model) { shared.push_back(model); });

    EventDispatcher::Trigger("ring", original);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_NE(received[0], received[1]);
    EXPECT_NE(received[0], original);
    EXPECT_EQ(received[0]->size, 12);
    EXPECT_EQ(received[1]->ToString(), R"({"gems":{"ruby":2},"big":true})"); // the first handler's change is not seen
    EXPECT_EQ(original->ToString(), R"({"gems":{"ruby":1},"big":true})");

    const auto plain = std::make_shared<Vorbex::Libs::JSON::JSONObjectClass>();
    EventDispatcher::Trigger("plain", plain);
    EXPECT_EQ(shared, (std::vector<std::shared_ptr<Vorbex::Libs::JSON::JSONObjectClass>>{plain, plain}));

    // A clone that would come back as its base type is refused rather than sliced.
    EXPECT_THROW(EventDispatcher::Trigger("ring", std::shared_ptr<Ring>(std::make_shared<EngravedRing>())), std::logic_error);
}

TEST_F(EventDispatcherTest, ADestroyedComponentIsDroppedFromEveryEventItListenedTo) {
    auto object = Engine::GameObject::Create("shop");
    Engine::Ref<Receiver> receiver = object->AddComponent<Receiver>();
    int disposals = 0;
    receiver->OnDisposeMethod = [&] { ++disposals; };
    Note("component", receiver);
    EventDispatcher::Listen<std::string>(receiver, "sell", [&](const std::string& v) { seen.push_back("sell:" + v); });
    Note("plain");

    EventDispatcher::Trigger("buy", 1);
    Engine::Object::Destroy(object);
    Frame();
    EXPECT_EQ(disposals, 1);
    // The component's handlers sit in two lists, and a trigger of each name drops the one in its
    // list, while the plain handler on "buy" keeps getting values.
    EventDispatcher::Trigger("buy", 2);
    EventDispatcher::Trigger("sell", 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"component:1", "plain:1", "plain:2"}));
    EXPECT_EQ(EventDispatcher::Unlisten("buy", 1), -2); // removed by the trigger
    EXPECT_EQ(EventDispatcher::Unlisten("sell", 2), -2);
}

TEST_F(EventDispatcherTest, ADisposedListenerRefStopsItsHandlers) {
    auto listener = std::make_shared<ListenerRef>();
    Note("ref", listener);
    Note("none"); // no listener: always live
    EventDispatcher::Trigger("buy", 1);
    listener->Dispose();
    EventDispatcher::Trigger("buy", 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"ref:1", "none:1", "none:2"}));
}

// Removing a handler while the event is delivered must not pass over the handler behind it.
TEST_F(EventDispatcherTest, RemovalDuringDeliverySkipsNoLiveHandler) {
    std::int32_t self = 0;
    // self is captured by reference because the id is known only once Listen returns; it is set by
    // the time the first trigger runs the handler.
    self = EventDispatcher::Listen<int>(nullptr, "buy", [&](int v) {
        seen.push_back("once:" + std::to_string(v));
        EventDispatcher::Unlisten("buy", self);
    });
    Note("next");
    Note("last");
    EventDispatcher::Trigger("buy", 1);
    EventDispatcher::Trigger("buy", 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"once:1", "next:1", "last:1", "next:2", "last:2"}));
}

TEST_F(EventDispatcherTest, DisposalDuringDeliverySkipsNoLiveHandlerAndRunsNoDisposedOne) {
    auto first = std::make_shared<ListenerRef>();
    auto second = std::make_shared<ListenerRef>();
    // The first handler is already running when it disposes its own ref, so it finishes this
    // delivery; second is disposed before the walk gets to it and never runs.
    EventDispatcher::Listen<int>(first, "buy", [&](int) {
        seen.push_back("first");
        first->Dispose();
        second->Dispose();
    });
    Note("second", second);
    Note("third");
    // A disposed listener met in the walk is dropped; on a later trigger the first is dropped as well.
    EventDispatcher::Trigger("buy", 1);
    EventDispatcher::Trigger("buy", 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third:1", "third:2"}));
}

TEST_F(EventDispatcherTest, AHandlerAddedDuringDeliveryIsReachedInTheSameDelivery) {
    // The new handler joins the list while it is being walked, so the walk must look for further
    // entries as it goes; stopping at the count taken at the start would give adder:1 alone.
    EventDispatcher::Listen<int>(nullptr, "buy", [&](int v) {
        seen.push_back("adder:" + std::to_string(v));
        if (v == 1) Note("added");
    });
    EventDispatcher::Trigger("buy", 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"adder:1", "added:1"}));
}

TEST_F(EventDispatcherTest, AnEventWhoseHandlersWereAllDroppedKeepsItsEmptyList) {
    auto listener = std::make_shared<ListenerRef>();
    Note("a", listener);
    listener->Dispose();
    // This trigger drops the dead handler and leaves the list empty; the next one finds the empty
    // list and logs nothing. Unlisten therefore answers -2, for a known event, and not -1.
    EventDispatcher::Trigger("buy", 1);
    log->Clear();
    EventDispatcher::Trigger("buy", 2);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(log->Count(), 0u);
    EXPECT_EQ(EventDispatcher::Unlisten("buy", 1), -2);
}

TEST_F(EventDispatcherTest, AFailingHandlerOrConversionStopsTheDelivery) {
    EventDispatcher::Listen<int>(nullptr, "buy", [](int) { throw std::runtime_error("handler failed"); });
    Note("after");
    // An exception leaves Trigger at once, so the handler behind the failing one gets nothing.
    EXPECT_THROW(EventDispatcher::Trigger("buy", 1), std::runtime_error);
    EXPECT_TRUE(seen.empty());

    // The reset removes the throwing handler so that the conversion is tested alone: "seven" fails
    // before the first handler is called, hence seen stays empty.
    EventDispatcher::ResetForTests();
    Note("parses");
    Note("too");
    EXPECT_THROW(EventDispatcher::Trigger("buy", "seven"), FormatError);
    EXPECT_TRUE(seen.empty());
    EventDispatcher::Trigger("buy", "8"); // the list is intact
    EXPECT_EQ(seen, (std::vector<std::string>{"parses:8", "too:8"}));
}

TEST_F(EventDispatcherTest, UnlistenDuringDeliveryStopsOnlyTheRemovedHandlers) {
    std::int32_t first = 0;
    std::int32_t second = 0;
    // Both ids are captured by reference, since second is assigned only after this handler is
    // registered. When it runs, it removes itself and the entry right behind it, and the walk must
    // still go on to third.
    first = EventDispatcher::Listen<int>(nullptr, "buy", [&](int) {
        seen.push_back("first");
        EventDispatcher::Unlisten("buy", first);
        EventDispatcher::Unlisten("buy", second);
    });
    second = Note("second");
    Note("third");
    EventDispatcher::Trigger("buy", 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third:1"}));
    EXPECT_EQ(EventDispatcher::Unlisten("buy", first), -2);
}

} // namespace
} // namespace FoundationTests
