/*
 * Checks text messages sent to game objects by name. Send just queues a message; the next frame
 * looks up the object and calls each of its receivers that lists the method. Receivers write what
 * they get to the shared journal, and tests filter it for ")" because message entries end with it,
 * which sets them apart from lifecycle entries. Since delivery waits for a frame, a test must send
 * first, run a frame, then compare.
 */
#include "tests/engine/scene/SceneTestSupport.h"

#include "engine/scene/SceneMessages.h"

#include <stdexcept>
#include <thread>

using namespace Engine;
using namespace SceneTests;

namespace {

// Takes the methods it is given; notes "label:method(text)" for each message and, for "Relay", sends one more.
class Receiver : public Behaviour, public ISceneMessageReceiver {
public:
    // The method names are views and are not copied, so the text behind them must outlive the
    // component. The tests pass string literals, which last for the whole program.
    Receiver(std::string label, std::vector<std::string_view> methods)
        : label_(std::move(label)), methods_(std::move(methods)) {}
    std::vector<std::string_view> SceneMessageMethods() const override { return methods_; }
    void OnSceneMessage(std::string_view method, const std::string& text) override {
        Journal().push_back(label_ + ":" + std::string(method) + "(" + text + ")");
        // Comes after the journal entry, so a delivery that fails is still recorded.
        if (method == "Throw") throw std::runtime_error("receiver failed");
        // Addresses its own object by name, which puts a new message in the queue while another is
        // being delivered.
        if (method == "Relay") SceneMessages::Send(GetGameObject()->Name(), "Answer", text);
    }

private:
    std::string label_;
    std::vector<std::string_view> methods_;
};

class SceneMessagesTest : public SceneTest {};

TEST_F(SceneMessagesTest, AMessageReachesEveryComponentOfTheNamedObjectThatTakesItAtTheNextFrame) {
    auto target = GameObject::Create("Target");
    target->AddComponent<Receiver>("a", std::vector<std::string_view>{"Answer"});
    target->AddComponent<Probe>("plain", false);
    target->AddComponent<Receiver>("b", std::vector<std::string_view>{"Other", "Answer"});
    target->AddComponent<Receiver>("c", std::vector<std::string_view>{"Other"})->SetEnabled(false);
    GameObject::Create("Elsewhere")->AddComponent<Receiver>("d", std::vector<std::string_view>{"Answer"});
    // Lets the new components go through their start-up before the journal is cleared.
    Frame();
    Journal().clear();

    SceneMessages::Send("Target", "Answer", "1");
    SceneMessages::Send("Target", "Other", "2");
    EXPECT_TRUE(JournalOf(")").empty()) << "delivered before the frame";

    Frame();
    // Messages go out in sending order, and within one message receivers follow the order they
    // were added. The disabled "c" still receives, while "d" does not because it sits on another
    // object.
    EXPECT_EQ(JournalOf(")"), (std::vector<std::string>{"a:Answer(1)", "b:Answer(1)", "b:Other(2)", "c:Other(2)"}));
    Frame();
    EXPECT_EQ(JournalOf(")").size(), 4u) << "each message is delivered once";
}

TEST_F(SceneMessagesTest, UndeliverableMessagesAreDroppedWithAWarning) {
    GameObject::Create("Target")->AddComponent<Receiver>("a", std::vector<std::string_view>{"Answer"});
    auto hidden = GameObject::Create("Hidden");
    hidden->AddComponent<Receiver>("h", std::vector<std::string_view>{"Answer"});
    // An inactive object is not found by name, so its warning is the same as for a name that does
    // not exist. An active object without a matching method gets a different text.
    hidden->SetActive(false);

    SceneMessages::Send("Nobody", "Answer", "0");
    SceneMessages::Send("Hidden", "Answer", "0");
    SceneMessages::Send("Target", "Unknown", "0");
    Frame();

    EXPECT_TRUE(JournalOf(")").empty());
    EXPECT_TRUE(log->HasLine(LogType::Warning, "Scene message Answer to no object named Nobody: dropped"));
    EXPECT_TRUE(log->HasLine(LogType::Warning, "Scene message Answer to no object named Hidden: dropped"));
    EXPECT_TRUE(log->HasLine(LogType::Warning, "Scene message Unknown has no receiver on Target: dropped"));
}

TEST_F(SceneMessagesTest, AThrowingReceiverIsLoggedAndTheOthersStillReceive) {
    auto target = GameObject::Create("Target");
    target->AddComponent<Receiver>("a", std::vector<std::string_view>{"Throw"});
    // Both receivers throw, so two logged exceptions show that the failure of "a" neither stopped
    // "b" nor was merged with its failure.
    target->AddComponent<Receiver>("b", std::vector<std::string_view>{"Throw"});

    SceneMessages::Send("Target", "Throw", "x");
    Frame();

    EXPECT_EQ(JournalOf(")"), (std::vector<std::string>{"a:Throw(x)", "b:Throw(x)"}));
    EXPECT_EQ(log->Count(LogType::Exception), 2u);
}

TEST_F(SceneMessagesTest, AMessageSentDuringDeliveryWaitsForTheNextFrame) {
    GameObject::Create("Target")->AddComponent<Receiver>("a", std::vector<std::string_view>{"Relay", "Answer"});
    SceneMessages::Send("Target", "Relay", "r");
    Frame();
    // The answer is missing here even though its receiver is the same component: a message queued
    // during delivery is left for the following frame, so a relay cannot keep one frame busy
    // without end.
    EXPECT_EQ(JournalOf(")"), (std::vector<std::string>{"a:Relay(r)"}));
    Frame();
    EXPECT_EQ(JournalOf(")"), (std::vector<std::string>{"a:Relay(r)", "a:Answer(r)"}));
}

TEST_F(SceneMessagesTest, MessagesFromAnotherThreadAreDeliveredOnTheMainThread) {
    GameObject::Create("Target")->AddComponent<Receiver>("a", std::vector<std::string_view>{"Answer"});
    Frame();
    std::thread native([] {
        for (int i = 0; i < 3; ++i) SceneMessages::Send("Target", "Answer", std::to_string(i));
    });
    // Joining before the frame guarantees that all three messages are queued, so a single frame
    // must deliver them, in the order they were sent.
    native.join();
    Frame();
    EXPECT_EQ(JournalOf(")"), (std::vector<std::string>{"a:Answer(0)", "a:Answer(1)", "a:Answer(2)"}));
}

} // namespace
