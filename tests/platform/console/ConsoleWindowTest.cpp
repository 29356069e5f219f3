// The console as a tester uses it: through its widgets.

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/console/ConsoleWindow.h"
#include "platform/console/DebugConsole.h"
#include "platform/console/FpsCounter.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform::Console;

// Notes its four slots; keeps the console open when asked.
class NotingCommand : public ConsoleCommand {
public:
    // The variable is declared in the body, when the productID member already exists. Edits made
    // in the console arrive in that member, which is how Execute comes to note "execute iapconso"
    // further down. Having a variable also changes the window's behaviour: the command gets a page
    // of its own before it runs.
    explicit NotingCommand(std::string path, bool withVariable = false) : ConsoleCommand(std::move(path)) {
        if (withVariable) DeclareVariable("productID", productID);
    }
    void InitDefaultVariableValue() override {
        calls.push_back("init");
        productID = "NoAds";
    }
    // Notes the value as well as the call, so "loaded NoAds" also proves that the default was set
    // first.
    void OnVariableValueLoaded() override { calls.push_back("loaded " + productID); }
    void Execute() override {
        calls.push_back("execute " + productID);
        // The flag belongs to the console's record of this command and is cleared while the
        // command runs, so the console has to read it after Execute returns. The record is used
        // unchecked: a command with keepOpen set must be registered under its own path.
        if (keepOpen) DebugConsole::FindRecord(Path())->closeAfterExecution = false;
    }
    void OnValueChanged(const std::string& varName) override { calls.push_back("changed " + varName); }

    std::string productID;
    bool keepOpen = false;
    std::vector<std::string> calls;
};

// A page with one child named after the title, so a test can tell by name which view is on screen.
// The builds count shows how often the page was made.
class TitledView : public ConsoleView {
public:
    explicit TitledView(std::string title) : title_(std::move(title)) {}
    std::string Title() const override { return title_; }
    void Build(Engine::GameObject& page) override {
        ++builds;
        AddChild(page, title_ + " body");
    }
    int builds = 0;

private:
    std::string title_;
};

class ConsoleWindowTest : public SceneTests::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        DebugConsole::ResetForTests();
        reset = std::make_shared<NotingCommand>("Data/Reset Data");
        consume = std::make_shared<NotingCommand>("Vorbex/Monetization/IAP/ConsumeProductID", true);
        inspect = std::make_shared<NotingCommand>("Vorbex/Inspect Game Object");
        // Registering runs the init and loaded slots at once, so each command already holds two
        // notes when a test body starts.
        for (const auto& command : {reset, consume, inspect}) DebugConsole::Register(command);
        window = Engine::GameObject::Create("Console")->AddComponent<ConsoleWindow>();
    }
    void TearDown() override {
        DebugConsole::ResetForTests();
        SceneTest::TearDown();
    }

    // True when Find returns an object. The tests use it for widgets that are hidden as well as
    // for those that are gone.
    static bool Shown(const std::string& name) { return Engine::GameObject::Find(name) != nullptr; }
    // A failed ASSERT leaves this helper but not the test that called it, so the widget's name is
    // added to the message to show which press went wrong.
    static void Press(const std::string& name) {
        const auto object = Engine::GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_TRUE(object->GetComponent<Engine::Button>()->Press()) << name;
    }
    static std::string Title() {
        return Engine::GameObject::Find("Console Title")->GetComponent<Engine::Text>()->GetText();
    }

    std::shared_ptr<NotingCommand> reset, consume, inspect;
    Engine::Ref<ConsoleWindow> window;
};

TEST_F(ConsoleWindowTest, TheMenuListsFoldersAndCommandsByPath) {
    // Begins with the same letters as the folder Vorbex but lies outside it, so matching by bare
    // text prefix instead of by whole path part would show up below.
    DebugConsole::Register(std::make_shared<NotingCommand>("Vorbexy/Other"));
    DebugConsole::Register(std::make_shared<NotingCommand>("Top"));
    DebugConsole::Register(std::make_shared<NotingCommand>("Vorbex/Monetization/IAP/ConsumeAll"));
    const auto names = [](std::string_view folder) {
        std::vector<std::string> out;
        for (const auto& entry : DebugConsole::MenuEntries(folder))
            out.push_back((entry.isCommand ? "command " : "folder ") + entry.path);
        return out;
    };
    // Three commands lie under Vorbex/, yet the root lists that folder once.
    EXPECT_EQ(names(""), (std::vector<std::string>{"folder Data", "folder Vorbex", "folder Vorbexy", "command Top"}));
    EXPECT_EQ(names("Vorbex"),
              (std::vector<std::string>{"folder Vorbex/Monetization", "command Vorbex/Inspect Game Object"}));
    // ConsumeProductID comes before ConsumeAll: commands keep the order of registration and are
    // not sorted by name.
    EXPECT_EQ(names("Vorbex/Monetization/IAP"),
              (std::vector<std::string>{"command Vorbex/Monetization/IAP/ConsumeProductID",
                                        "command Vorbex/Monetization/IAP/ConsumeAll"}));
    // A command's path is not a folder, so asking for its entries gives an empty list and no
    // error.
    EXPECT_TRUE(names("Vorbex/Inspect Game Object").empty());

    // Through the widgets: shown only while open, folders open, Back goes up.
    EXPECT_FALSE(Shown("Console Window"));
    DebugConsole::Open();
    EXPECT_TRUE(Shown("Console Window"));
    Press("Vorbex");
    EXPECT_EQ(Title(), "Vorbex");
    EXPECT_FALSE(Shown("Data"));
    // Buttons are named by the last part of the path, while the title and MenuFolder give the
    // whole path.
    Press("Monetization");
    Press("IAP");
    EXPECT_EQ(DebugConsole::MenuFolder(), "Vorbex/Monetization/IAP");
    EXPECT_TRUE(Shown("ConsumeAll"));
    // Each Back drops one part: Vorbex/Monetization/IAP, then Vorbex/Monetization, then Vorbex.
    Press("Console Back");
    Press("Console Back");
    EXPECT_EQ(DebugConsole::MenuFolder(), "Vorbex");
    Press("Console Close");
    EXPECT_FALSE(Shown("Console Window"));
    EXPECT_FALSE(DebugConsole::IsOpen());
}

TEST_F(ConsoleWindowTest, ACommandClosesTheConsoleUnlessItClearsItsRecordsFlag) {
    EXPECT_EQ(reset->calls, (std::vector<std::string>{"init", "loaded NoAds"})) << "the slots at registration";
    DebugConsole::Open();
    Press("Data");
    Press("Reset Data");
    EXPECT_EQ(reset->calls.back(), "execute NoAds");
    EXPECT_FALSE(DebugConsole::IsOpen());
    EXPECT_FALSE(Shown("Console Window"));

    inspect->keepOpen = true;
    // The folder can be chosen while the console is closed; Open then shows that folder, which is
    // why the button can be pressed without walking there.
    DebugConsole::OpenMenu("Vorbex");
    DebugConsole::Open();
    Press("Inspect Game Object");
    EXPECT_TRUE(DebugConsole::IsOpen());
    // The flag is kept for each record, so clearing it for one command leaves the other's as it
    // was.
    EXPECT_FALSE(DebugConsole::FindRecord("Vorbex/Inspect Game Object")->closeAfterExecution);
    EXPECT_TRUE(DebugConsole::FindRecord("Data/Reset Data")->closeAfterExecution);
    EXPECT_EQ(DebugConsole::Executed(),
              (std::vector<std::string>{"Data/Reset Data", "Vorbex/Inspect Game Object"}));
}

TEST_F(ConsoleWindowTest, AVariableIsEditedOnTheCommandsPage) {
    EXPECT_EQ(consume->calls, (std::vector<std::string>{"init", "loaded NoAds"}));
    DebugConsole::OpenMenu("Vorbex/Monetization/IAP");
    DebugConsole::Open();
    Press("ConsumeProductID");
    // Still just the two notes from registration: pressing the menu entry has not executed
    // anything yet.
    EXPECT_EQ(consume->calls.size(), 2u) << "a command with variables opens its page first";
    EXPECT_EQ(Title(), "Vorbex/Monetization/IAP/ConsumeProductID");
    // The input field's object carries the name of the variable it edits.
    const auto input = Engine::GameObject::Find("productID")->GetComponent<Engine::InputField>();
    EXPECT_EQ(input->GetText(), "NoAds");

    // Unchanged: no edit.
    Press("Execute");
    EXPECT_EQ(consume->calls.back(), "execute NoAds");
    // The last Execute closed the console, and opening it again returns to the command's page, so
    // no menu presses are needed. The field is looked up anew because the page may have been
    // rebuilt.
    DebugConsole::Open();
    Engine::GameObject::Find("productID")->GetComponent<Engine::InputField>()->SetText("iapconso");
    Press("Execute");
    // The new text reaches the variable before the command runs, and the changed slot is called
    // once, with the variable's name. The first Execute, with the text untouched, caused no such
    // call.
    EXPECT_EQ(consume->calls, (std::vector<std::string>{"init", "loaded NoAds", "execute NoAds", "changed productID",
                                                        "execute iapconso"}));
    EXPECT_EQ(consume->GetVariable("productID"), "iapconso");
    // A name that was never declared gives false and calls no slot, so the count stays at five.
    EXPECT_FALSE(consume->SetVariable("bundle", "x"));
    EXPECT_EQ(consume->calls.size(), 5u);
}

TEST_F(ConsoleWindowTest, SubViewsArePushedAndPopped) {
    DebugConsole::Open();
    DebugConsole::OpenMenu("Data");
    const auto search = std::make_shared<TitledView>("Search");
    const auto detail = std::make_shared<TitledView>("Detail");
    DebugConsole::PushView(search);
    // A null view is ignored: the title remains "Search", and after the next push the count is 2,
    // not 3.
    DebugConsole::PushView(nullptr);
    EXPECT_EQ(Title(), "Search");
    EXPECT_TRUE(Shown("Search body"));
    EXPECT_FALSE(Shown("Reset Data")) << "a sub-view takes the menu's place";
    DebugConsole::PushView(detail);
    EXPECT_EQ(DebugConsole::ViewCount(), 2u);
    EXPECT_TRUE(Shown("Detail body"));
    EXPECT_FALSE(Shown("Search body"));

    Press("Console Back");
    EXPECT_EQ(DebugConsole::TopView(), search);
    EXPECT_TRUE(Shown("Search body"));
    // One build came from the push and one from the return when Detail was popped.
    EXPECT_EQ(search->builds, 2) << "built anew each time it is shown";
    Press("Console Back");
    EXPECT_EQ(DebugConsole::ViewCount(), 0u);
    EXPECT_EQ(Title(), "Data") << "back at the menu where it was";
    EXPECT_TRUE(Shown("Reset Data"));
    Frame(); // the pages left behind are destroyed
    EXPECT_EQ(Engine::GameObject::Find("Search body"), nullptr);
}

TEST_F(ConsoleWindowTest, TheLogWindowShowsTheEnginesLines) {
    Engine::Log::Info("first line");
    Engine::Log::Warning("careful");
    // Each line carries its type in brackets and ends with a newline, the last one included.
    EXPECT_EQ(window->LogText(), "[Log] first line\n[Warning] careful\n");
    for (std::size_t i = 0; i < ConsoleWindow::kLogLines; ++i) Engine::Log::Info("line " + std::to_string(i));
    EXPECT_EQ(window->LogText().rfind("[Log] line 0\n", 0), 0u) << "only the last lines are kept";
}

TEST(FpsCounterTest, ShowsTheFramesOfEachHalfSecond) {
    Engine::FrameLoop::ResetForTests();
    const auto object = Engine::GameObject::Create("FPS");
    const auto text = object->AddComponent<Engine::Text>();
    const auto counter = object->AddComponent<FpsCounter>();
    // Three steps of 0.125 s make 0.375 s, short of the half second, so nothing is shown yet. The
    // fourth reaches 0.5 s, and 4 frames / 0.5 s = 8. These step lengths are powers of two, so
    // their sums are exact and the limit is met on the very frame expected.
    for (int i = 0; i < 3; ++i) Engine::FrameLoop::Step(0.125);
    EXPECT_EQ(counter->Fps(), 0);
    EXPECT_EQ(text->GetText(), "");
    Engine::FrameLoop::Step(0.125);
    EXPECT_EQ(text->GetText(), "8 FPS");
    Engine::Time::SetTimeScale(0.0f);
    // Another 16 * 0.03125 = 0.5 s, and 16 / 0.5 = 32. With the time scale at zero the scaled
    // frame time is zero, so the counter has to measure unscaled time or its half second would
    // never fill.
    for (int i = 0; i < 16; ++i) Engine::FrameLoop::Step(0.03125);
    EXPECT_EQ(counter->Fps(), 32) << "a paused game still counts its frames";
    Engine::FrameLoop::ResetForTests();
}

} // namespace
