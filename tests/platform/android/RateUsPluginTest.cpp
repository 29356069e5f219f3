/*
 * Exercises the rating plugin through the Java bridge, the way game code reaches it. A call goes
 * from the activity's runOnUiThread into a runnable, and from there to a static method of the
 * plugin, which keeps popups and opened pages in lists that the tests read back. Answers travel
 * the other way, as a scene message to an object found by name, and arrive at a frame step.
 * Bridge, plugin and frame loop hold process-wide state, so the fixture resets all three before
 * and after each test.
 */
#include "platform/android/RateUsPlugin.h"

#include "platform/android/JavaBridge.h"
#include "platform/android/JavaClass.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Platform::Android;
using Kind = JavaBridge::Record::Kind;

class AnswerReceiver : public Engine::Behaviour, public Engine::ISceneMessageReceiver {
public:
    // Listing the callback's name is what makes this component a target for the message; with one
    // name listed, OnSceneMessage can ignore which method it was called for.
    std::vector<std::string_view> SceneMessageMethods() const override { return {RateUsPlugin::kCallbackMethod}; }
    void OnSceneMessage(std::string_view, const std::string& text) override { answers.push_back(text); }
    std::vector<std::string> answers;
};

class RateUsPluginTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Register comes last so that the plugin is registered on top of cleared state. TearDown runs
    // this as well, so the plugin stays registered, with nothing recorded, after a test.
    static void Reset() {
        JavaBridge::ResetForTests();
        RateUsPlugin::ResetForTests();
        Engine::FrameLoop::ResetForTests();
        RateUsPlugin::Register();
    }
    // As the game calls it: a new manager, the player class's activity, the static call on its UI thread.
    static void OnUiThread(const std::string& method, std::vector<JavaValue> arguments) {
        const JavaObject manager{std::string(RateUsPlugin::kClassName)};
        const auto activity = JavaClass(std::string(JavaBridge::kPlayerClass))
                                  .GetStatic<JavaObject>(JavaBridge::kCurrentActivityField);
        // The lambda copies the manager, the method name and the arguments, so it depends on no
        // local of this function. The runnable has run by the time Call returns: the tests read
        // its effects straight away and expect its exceptions to come out of OnUiThread.
        activity.Call("runOnUiThread", JavaBridge::Runnable([=] {
            // Callers must pass one argument or five: the second branch reads indexes 0 to 4
            // without looking at the size.
            if (arguments.size() == 1) manager.CallStatic(method, arguments[0]);
            else manager.CallStatic(method, arguments[0], arguments[1], arguments[2], arguments[3], arguments[4]);
        }));
    }
};

TEST_F(RateUsPluginTest, BothStaticCallsOnTheUiThreadAreRecorded) {
    OnUiThread("ShowRatePopup", {"Title", "Message", "Rate", "Later", "No"});
    OnUiThread("OpenAppRatingPage", {"https://store.test/details?id=app"});

    ASSERT_EQ(RateUsPlugin::Shown().size(), 1u);
    const auto& shown = RateUsPlugin::Shown()[0];
    EXPECT_EQ((std::vector<std::string>{shown.title, shown.message, shown.rate, shown.remind, shown.decline}),
              (std::vector<std::string>{"Title", "Message", "Rate", "Later", "No"}));
    EXPECT_EQ(RateUsPlugin::OpenedPages(), (std::vector<std::string>{"https://store.test/details?id=app"}));
    EXPECT_EQ(JavaBridge::Count(Kind::StaticCall, RateUsPlugin::kClassName, "ShowRatePopup"), 1u);
    // Two OnUiThread calls make two posts and two runs, while each plugin method is reached once.
    EXPECT_EQ(JavaBridge::Count(Kind::Call, JavaBridge::kActivityClass, "runOnUiThread"), 2u);
    EXPECT_EQ(JavaBridge::Count(Kind::Call, "java.lang.Runnable", "run"), 2u);
    EXPECT_FALSE(JavaBridge::OnUiThread());
}

TEST_F(RateUsPluginTest, WrongCallsThrowAsJavaWould) {
    const JavaObject manager{std::string(RateUsPlugin::kClassName)};
    EXPECT_THROW(manager.CallStatic("OpenAppRatingPage", "link"), JavaException) << "outside the UI thread";
    // A number where the link's text belongs is refused, and so is a bool as the fifth popup text
    // on the next line.
    EXPECT_THROW(OnUiThread("OpenAppRatingPage", {JavaValue(3)}), JavaException);
    EXPECT_THROW(OnUiThread("ShowRatePopup", {"a", "b", "c", "d", JavaValue(true)}), JavaException);
    EXPECT_THROW(OnUiThread("Dismiss", {"a"}), JavaException);
    // The argument count and types are right here; it fails because a static method is called on
    // the instance.
    EXPECT_THROW(manager.Call("ShowRatePopup", "a", "b", "c", "d", "e"), JavaException);
    EXPECT_THROW(JavaBridge::CurrentActivity().Call("runOnUiThread", "not a runnable"), JavaException);
    // A refused call must leave no trace, so both lists are still empty after all the attempts.
    EXPECT_TRUE(RateUsPlugin::Shown().empty());
    EXPECT_TRUE(RateUsPlugin::OpenedPages().empty());
    EXPECT_FALSE(JavaBridge::OnUiThread()) << "a throwing runnable leaves the UI thread";
}

TEST_F(RateUsPluginTest, AnAnswerIsASceneMessageToTheReceiverObjectAtTheNextFrame) {
    auto receiver =
        Engine::GameObject::Create(std::string(RateUsPlugin::kReceiverObject))->AddComponent<AnswerReceiver>();
    RateUsPlugin::Answer("2");
    // Answer just queues the message. Nothing reaches the component until Step runs the next
    // frame.
    EXPECT_TRUE(receiver->answers.empty());
    Engine::FrameLoop::Step(1.0 / 60.0);
    EXPECT_EQ(receiver->answers, (std::vector<std::string>{"2"}));
}

} // namespace
