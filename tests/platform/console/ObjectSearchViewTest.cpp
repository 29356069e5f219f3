// The console's built views and its object search, through their widgets.

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/console/ConsoleTreeView.h"
#include "platform/console/ConsoleWindow.h"
#include "platform/console/DebugConsole.h"
#include "platform/console/ObjectSearchView.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform::Console;

// A category with an input and a button that rebuilds the whole view while it is pressed.
class RebuildingView : public ConsoleTreeView {
public:
    // The nodes are made at construction, before the view is pushed, so builds is already 1 when a
    // test starts.
    RebuildingView() { Rebuild(); }
    // ClearView comes first, or the new nodes would be added to the old ones. It drops every node
    // made earlier, so a node reference taken before this call must not be used after it.
    void Rebuild() {
        ++builds;
        ClearView();
        ConsoleNode& category = AddCategory(nullptr, "Group");
        AddTextInput(&category, "Name", "first", [this](const std::string& text) { edits.push_back(text); });
        AddButton(&category, "Again", [this](ConsoleNode& button) {
            // The label is set while the node still exists: Rebuild drops the very node that
            // button refers to. Redraw then has to follow, so that the page is drawn from the new
            // nodes.
            button.label = "Again!";
            Rebuild();
            Redraw();
        });
        AddResizableText(nullptr, "one");
        AddResizableText(nullptr, "two");
    }
    int builds = 0;
    std::vector<std::string> edits;
};

class ObjectSearchViewTest : public SceneTests::SceneTest {
protected:
    // The window has to exist and the console has to be open before a test pushes a view, as the
    // tests read the view through the widgets drawn for it.
    void SetUp() override {
        SceneTest::SetUp();
        DebugConsole::ResetForTests();
        Engine::GameObject::Create("Console")->AddComponent<ConsoleWindow>();
        DebugConsole::Open();
    }
    void TearDown() override {
        DebugConsole::ResetForTests();
        SceneTest::TearDown();
    }

    // Looks at direct children and passes over inactive ones, which matters when a replaced page
    // has not been destroyed yet. A null parent gives null, so calls can be nested: a missing
    // Group makes the search for "Name" inside it return null as well.
    static Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
        for (std::size_t i = 0; parent && i < parent->GetTransform()->ChildCount(); ++i) {
            Engine::GameObject* child = parent->GetTransform()->GetChild(i)->GetGameObject();
            if (child->Name() == name && child->ActiveInHierarchy()) return child;
        }
        return nullptr;
    }
    // Found afresh at each call, because a redraw may put another object in its place.
    static Engine::GameObject* Content() { return Engine::GameObject::Find("Console Content").Get(); }
    static std::vector<std::string> Names(Engine::GameObject* parent) {
        std::vector<std::string> names;
        for (std::size_t i = 0; parent && i < parent->GetTransform()->ChildCount(); ++i) {
            Engine::GameObject* child = parent->GetTransform()->GetChild(i)->GetGameObject();
            if (child->ActiveInHierarchy()) names.push_back(child->Name());
        }
        return names;
    }
};

TEST_F(ObjectSearchViewTest, SearchListsSceneObjectsByPartOfTheirName) {
    const auto ring = Engine::GameObject::Create("Gold Ring");
    Engine::GameObject::Create("Silver ring")->SetActive(false);
    Engine::GameObject::Create("Box");
    const auto search = std::make_shared<ObjectSearchView>();
    DebugConsole::PushView(search);
    EXPECT_EQ(Names(Content()), (std::vector<std::string>{"Search", "Gold Ring", "Silver ring", "Box"}))
        << "inactive objects too, never the console's own widgets";

    Engine::GameObject* input = Child(Content(), "Search");
    // The query differs in case from both "Gold Ring" and "Silver ring", yet finds them; Box drops
    // out. Pressing the field's button submits the text.
    input->GetComponent<Engine::InputField>()->SetText("RING");
    input->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(search->Query(), "RING");
    EXPECT_EQ(Names(Content()), (std::vector<std::string>{"Search", "Gold Ring", "Silver ring"}));
    // The field is looked up again after the search has redrawn the list, and must still show what
    // was typed.
    EXPECT_EQ(Child(Content(), "Search")->GetComponent<Engine::InputField>()->GetText(), "RING");

    // Selecting an object that is gone runs the search again.
    Engine::GameObject* gold = Child(Content(), "Gold Ring");
    // Destroys the scene object alone. The pointer gold refers to the list's button for it, which
    // is still there to be pressed.
    Engine::Object::DestroyImmediate(ring);
    EXPECT_TRUE(gold->GetComponent<Engine::Button>()->Press());
    // The search that runs again keeps its query, so Box does not come back.
    EXPECT_EQ(Names(Content()), (std::vector<std::string>{"Search", "Silver ring"}));
}

TEST_F(ObjectSearchViewTest, NodesKeepTypedTextAndCollapseAcrossRedrawsAndRebuilds) {
    const auto view = std::make_shared<RebuildingView>();
    DebugConsole::PushView(view);
    EXPECT_EQ(Names(Content()), (std::vector<std::string>{"Group", "Text", "Text"}));
    // The first press collapses the category. The redraw that follows makes its widgets again, so
    // the collapsed state must be kept in the node and not in the widgets.
    Child(Content(), "Group")->GetComponent<Engine::Button>()->Press();
    DebugConsole::Redraw();
    EXPECT_TRUE(Names(Child(Content(), "Group")).empty()) << "still collapsed";
    const auto texts = [] {
        std::vector<Engine::Color> colours;
        for (const auto& text : Content()->GetComponentsInChildren<Engine::Text>()) colours.push_back(text->GetColor());
        return colours;
    }();
    // With Group collapsed there are three texts: the category's own, then the two resizable ones.
    // That is why indexes 1 and 2 are the neighbours to compare.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[1], texts[2]) << "neighbouring texts are coloured apart";

    // The second press opens the category again, and its children show without a call to Redraw.
    Child(Content(), "Group")->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(Names(Child(Content(), "Group")), (std::vector<std::string>{"Name", "Again"}));
    Engine::GameObject* name = Child(Child(Content(), "Group"), "Name");
    name->GetComponent<Engine::InputField>()->SetText("second");
    // Pressing the field's button hands its text to the node's callback, which notes it in edits.
    name->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(view->edits, (std::vector<std::string>{"second"}));
    DebugConsole::Redraw();
    // The widget may be a new one after the redraw, so the typed text has to come from the node;
    // otherwise "first" would be back.
    EXPECT_EQ(Child(Child(Content(), "Group"), "Name")->GetComponent<Engine::InputField>()->GetText(), "second");

    // The press drops the pressed node and its widgets' page while they run.
    EXPECT_TRUE(Child(Child(Content(), "Group"), "Again")->GetComponent<Engine::Button>()->Press());
    // One build from the constructor and one from the press.
    EXPECT_EQ(view->builds, 2);
    // The name is "Again" and not "Again!": the changed label went away with the old node.
    EXPECT_EQ(Names(Child(Content(), "Group")), (std::vector<std::string>{"Name", "Again"})) << "a fresh node";
    // Runs a frame so that work put off during the press, such as destroying the old page, takes
    // place inside the test.
    Frame();
}

} // namespace
