// The inspector as a staff tester drives it: through the console's widgets.

#include "devtools/inspector/VorbexSceneObjectDetailViewBuilder.h"
#include "devtools/inspector/VorbexSearchSceneObjectCommand.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/console/ConsoleWindow.h"
#include "platform/console/DebugConsole.h"
#include "tests/support/FrameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Platform::Console::DebugConsole;

// Straight from the behaviour base.
class Station : public Engine::Behaviour {
public:
    // Polisher registers a text property under this same name, which makes an edit of that
    // property land on this int32 field.
    std::int32_t level = 3;
    void Restart() { ++restarts; }
    // Not registered, so the inspector does not show it; the test reads it directly to count
    // calls.
    int restarts = 0;
};

// Has one field for each kind of value the inspector can edit, plus members it must treat
// differently: an optional, a private field, properties and methods that throw. The widgets follow
// the order of registration, so moving a registration changes the expected lists.
class Cutter : public Station {
public:
    std::int32_t blades = 2;
    std::uint32_t stock = 5;
    float speed = 1.5f;
    double ratio = 0.25;
    bool ready = true;
    std::string note = "sharp";
    // Left empty. Its type has no editor, so it appears as plain text with nothing after the
    // equals sign.
    std::optional<std::int32_t> size;
    // Public in C++ so that the test can read it, but registered as non-public, which is what the
    // inspector goes by.
    std::int32_t secret_ = 7;
    // Outlives a single test, so SetUp puts it back to 0; the Made method counts on from there.
    static inline int made = 0;
};

// Hides the base's int32 field behind a text property of the same name.
class Polisher : public Station {};

// Every method needs arguments.
class Stamper : public Engine::Behaviour {};

// Registers a small class hierarchy, puts two objects in the scene and opens the console. The
// helpers then find widgets by name and press them, so the tests go through the same controls as a
// user.
class ObjectInspectorTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The console and the registry are process-wide, so whatever an earlier test left must go
        // before the classes are registered again.
        DebugConsole::ResetForTests();
        Engine::TypeRegistry::ResetForTests();
        Cutter::made = 0;
        using Engine::TypeRegistry;
        // Component and Behaviour are registered although the inspector is expected to stop before
        // them: their absence from the lists then comes from the stop and not from an unknown
        // class.
        TypeRegistry::Register<Engine::Component>("Engine.Component");
        TypeRegistry::Register<Engine::Behaviour>("Engine.Behaviour").Base<Engine::Component>();
        TypeRegistry::Register<Station>("Workshop.Station")
            .Base<Engine::Behaviour>()
            .Field("level", &Station::level)
            .Method("Restart", [](Station& s) { s.Restart(); });
        // Cutter's Names method returns this list type, so it is constructed first.
        TypeRegistry::ListOf<std::string>();
        // Edge returns ten times blades but its setter stores the value as given, so a call of the
        // setter would show up in blades. Dull and Jam throw whenever they are used. A trailing
        // false registers the member as non-public.
        TypeRegistry::Register<Cutter>("Workshop.Cutter")
            .Base<Station>()
            .Field("blades", &Cutter::blades)
            .Field("stock", &Cutter::stock)
            .Field("speed", &Cutter::speed)
            .Field("ratio", &Cutter::ratio)
            .Field("ready", &Cutter::ready)
            .Field("note", &Cutter::note)
            .Field("size", &Cutter::size)
            .Field("secret", &Cutter::secret_, false)
            .Property("Edge", [](Cutter& c) { return c.blades * 10; }, [](Cutter& c, std::int32_t v) { c.blades = v; })
            .Property("Dull", [](Cutter&) -> std::int32_t { throw std::runtime_error("no edge to read"); })
            .Method("Names", [](Cutter&) { return std::vector<std::string>{"a", "b", "c"}; })
            .Method("Blades", [](Cutter& c) { return c.blades; })
            .Method("Nothing", [](Cutter&) { return std::optional<std::string>(); })
            .Method("Jam", [](Cutter&) -> std::int32_t { throw std::runtime_error("the blade jammed"); }, false)
            .StaticMethod("Made", [] { return ++Cutter::made; });
        // The property gives the inherited number as text. The inspector sees a text member, while
        // a field lookup by the same name finds the int32 in Station.
        TypeRegistry::Register<Polisher>("Workshop.Polisher")
            .Base<Station>()
            .Property("level", [](Polisher& p) { return std::to_string(p.level); });
        // Filled in by hand because the Method helper is used above with callables that take just
        // the object.
        Engine::MemberInfo withArgument;
        withArgument.kind = Engine::MemberKind::Method;
        withArgument.name = "Stamp";
        withArgument.typeName = "System.Void";
        auto press = TypeRegistry::Register<Stamper>("Workshop.Stamper").Base<Engine::Behaviour>();
        // Two by two gives four methods called Stamp, one for each category of the method list, so
        // none of the categories is empty merely for want of a candidate.
        for (const bool isStatic : {false, true}) {
            for (const bool isPublic : {false, true}) {
                withArgument.isStatic = isStatic;
                withArgument.isPublic = isPublic;
                press.Member(withArgument);
            }
        }

        window = Engine::GameObject::Create("Console")->AddComponent<Platform::Console::ConsoleWindow>();
        command = std::make_shared<VorbexSearchSceneObjectCommand>();
        DebugConsole::Register(command);
        // Station derives directly from the behaviour base, whereas Cutter has Station in between.
        // Bench therefore looks the same with base classes shown or hidden, and Table does not.
        bench = Engine::GameObject::Create("Bench");
        station = bench->AddComponent<Station>();
        table = Engine::GameObject::Create("Table");
        cutter = table->AddComponent<Cutter>();
        DebugConsole::Open();
    }
    // Undoes SetUp in reverse: the console and registry go first, the frame fixture last.
    void TearDown() override {
        DebugConsole::ResetForTests();
        Engine::TypeRegistry::ResetForTests();
        FrameFixture::TearDown();
    }

    // Looked up again on every call, so no pointer is kept across a page change. The result may be
    // null, which Widget allows for.
    static Engine::GameObject* Content() {
        const auto content = Engine::GameObject::Find("Console Content");
        return content.Get();
    }
    // The widget at that path under the shown page; null when it is not there or hidden.
    static Engine::GameObject* Widget(std::initializer_list<std::string> path) {
        // Starts at the page itself, so an empty path returns the page content.
        Engine::GameObject* at = Content();
        for (const auto& name : path) {
            Engine::GameObject* next = nullptr;
            for (std::size_t i = 0; at && i < at->GetTransform()->ChildCount(); ++i) {
                Engine::GameObject* child = at->GetTransform()->GetChild(i)->GetGameObject();
                // Hidden children are passed over, and when several shown children share the name
                // the last one wins.
                if (child->Name() == name && child->ActiveInHierarchy()) next = child;
            }
            // Once a name is not found this is null, the inner loop is skipped for the rest of the
            // path and the result stays null.
            at = next;
        }
        return at;
    }
    // Lists just the shown children, in order. A widget that is not found gives an empty list, the
    // same as one without shown children.
    static std::vector<std::string> ChildNames(std::initializer_list<std::string> path) {
        std::vector<std::string> names;
        Engine::GameObject* at = Widget(path);
        for (std::size_t i = 0; at && i < at->GetTransform()->ChildCount(); ++i) {
            Engine::GameObject* child = at->GetTransform()->GetChild(i)->GetGameObject();
            if (child->ActiveInHierarchy()) names.push_back(child->Name());
        }
        return names;
    }
    // The failure text is the last name of the path, so the path must not be empty. A failed
    // assertion leaves this helper but not the calling test.
    static void Press(std::initializer_list<std::string> path) {
        Engine::GameObject* widget = Widget(path);
        ASSERT_NE(widget, nullptr) << *(path.end() - 1);
        EXPECT_TRUE(widget->GetComponent<Engine::Button>()->Press()) << *(path.end() - 1);
    }
    // Setting the text alone is not the whole edit: the button on the same widget is pressed
    // afterwards, as a user would confirm the input.
    static void Type(std::initializer_list<std::string> path, const std::string& text) {
        Engine::GameObject* widget = Widget(path);
        ASSERT_NE(widget, nullptr) << *(path.end() - 1);
        widget->GetComponent<Engine::InputField>()->SetText(text);
        widget->GetComponent<Engine::Button>()->Press();
    }
    static std::string Title() {
        return Engine::GameObject::Find("Console Title")->GetComponent<Engine::Text>()->GetText();
    }

    // Runs the command and selects the object of that name.
    void Inspect(const std::string& name) {
        // Running the command again brings back the search page, so a test can call this several
        // times to move from one object to another.
        ASSERT_TRUE(DebugConsole::Run(VorbexSearchSceneObjectCommand::kPath));
        Type({"Search"}, name);
        Press({name});
        // The title is the object's name once the detail page is on top, which shows that the
        // press selected something.
        ASSERT_EQ(Title(), name);
    }
    // Flips the checkbox and does not set it, so a second call switches the base classes off
    // again. The state belongs to the detail view and carries over to the next object inspected.
    void ShowBaseClasses() {
        Engine::GameObject* box = Widget({"Settings", "Show base classes"});
        ASSERT_NE(box, nullptr);
        box->GetComponent<Engine::Toggle>()->Press();
    }

    Engine::Ref<Platform::Console::ConsoleWindow> window;
    // Kept so that a test can reach the search view, and through it the detail view, that the
    // command holds.
    std::shared_ptr<VorbexSearchSceneObjectCommand> command;
    Engine::Ref<Engine::GameObject> bench, table;
    Engine::Ref<Station> station;
    Engine::Ref<Cutter> cutter;
};

TEST_F(ObjectInspectorTest, TheCommandKeepsOneSearchViewAndTheSearchOneDetailView) {
    ASSERT_TRUE(DebugConsole::Run(VorbexSearchSceneObjectCommand::kPath));
    EXPECT_TRUE(DebugConsole::IsOpen()) << "the command clears its close-after-execution flag";
    // Held to compare the pointer after the command has run a second time.
    const auto search = command->_vrbxViewBuilder;
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(DebugConsole::TopView(), search);
    // The loaded scenes' objects, without the console's own widgets; the search is by part of the name.
    EXPECT_EQ(ChildNames({}), (std::vector<std::string>{"Search", "Bench", "Table"}));
    // The lower-case "tab" finds "Table", so the search ignores case as well as matching a part of
    // the name.
    Type({"Search"}, "tab");
    EXPECT_EQ(ChildNames({}), (std::vector<std::string>{"Search", "Table"}));

    Press({"Table"});
    const auto detail = search->_vrbxDetailViewBuilder;
    EXPECT_EQ(DebugConsole::TopView(), detail);
    EXPECT_EQ(Title(), "Table");
    EXPECT_FALSE(detail->ShowBaseClasses()) << "off the first time";
    // Switched on here so that the last checks can tell a kept flag from the initial one.
    ShowBaseClasses();
    EXPECT_TRUE(detail->ShowBaseClasses());

    // Leaves the detail page, so the second run starts from the search.
    DebugConsole::Back();
    ASSERT_TRUE(DebugConsole::Run(VorbexSearchSceneObjectCommand::kPath));
    EXPECT_EQ(command->_vrbxViewBuilder, search) << "the same search view is pushed again";
    EXPECT_EQ(DebugConsole::ViewCount(), 2u);
    Type({"Search"}, "Bench");
    Press({"Bench"});
    EXPECT_EQ(DebugConsole::TopView(), detail) << "one detail view for every selection";
    EXPECT_EQ(Title(), "Bench");
    EXPECT_TRUE(detail->ShowBaseClasses()) << "the flag keeps its state";
    // The checkbox has to agree with the flag when the page is shown for another object.
    EXPECT_TRUE(Widget({"Settings", "Show base classes"})->GetComponent<Engine::Toggle>()->IsOn());
}

TEST_F(ObjectInspectorTest, ClassLevelsStopAtTheBehaviourBaseAndFollowTheFlag) {
    Inspect("Bench");
    // The transform's class is not registered: its entry has no level.
    EXPECT_EQ(ChildNames({}), (std::vector<std::string>{"Settings", "<unregistered>", "Station"}));
    EXPECT_TRUE(ChildNames({"<unregistered>"}).empty());
    // The category names are made from the class name, which keeps the levels of one component
    // apart.
    EXPECT_EQ(ChildNames({"Station"}), (std::vector<std::string>{"Station Variables", "Station Methods"}));
    // No further level appears for Bench, since the next class up is the behaviour base itself.
    ShowBaseClasses();
    EXPECT_EQ(ChildNames({"Station"}), (std::vector<std::string>{"Station Variables", "Station Methods"}));

    // The flag is still on from Bench, so Table shows its derived class first and then Station.
    Inspect("Table");
    EXPECT_EQ(ChildNames({"Cutter"}), (std::vector<std::string>{"Cutter Variables", "Cutter Methods",
                                                                 "Station Variables", "Station Methods"}));
    // This second flip switches the base classes off.
    ShowBaseClasses();
    EXPECT_EQ(ChildNames({"Cutter"}), (std::vector<std::string>{"Cutter Variables", "Cutter Methods"}));
    // Categories start collapsed; the header text and one widget per member, in order.
    EXPECT_TRUE(ChildNames({"Cutter", "Cutter Variables"}).empty());
    Press({"Cutter", "Cutter Variables"});
    // The first "Text" is the header, the second stands where size was registered. Dull would
    // follow Edge, but its getter throws and it gets no widget.
    EXPECT_EQ(ChildNames({"Cutter", "Cutter Variables"}),
              (std::vector<std::string>{"Text", "blades", "stock", "speed", "ratio", "ready", "note", "Text", "secret",
                                        "Edge"}));
    const auto texts = Widget({"Cutter", "Cutter Variables"})->GetComponentsInChildren<Engine::Text>();
    // Index 1 because one other text comes before the header in the list.
    EXPECT_EQ(texts.at(1)->GetText(), "<size=110%>Cutter<size=85%>\n");
    // The texts are searched as a whole, since the position of the size entry does not matter
    // here.
    bool shown = false;
    for (const auto& text : texts) {
        shown = shown || text->GetText() ==
                             "<alpha=#66>System.Nullable[System.Int32]<alpha=#FF> size = \n\n";
    }
    EXPECT_TRUE(shown) << "a member of a type that cannot be edited is shown as text";
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "no edge to read")) << "an unreadable member is logged, left out";
    EXPECT_EQ(Widget({"Cutter", "Cutter Variables", "speed"})->GetComponent<Engine::InputField>()->GetText(), "1.5");
}

TEST_F(ObjectInspectorTest, EditingWritesPublicFieldsOnly) {
    Inspect("Table");
    // Needed for the Station categories used below.
    ShowBaseClasses();
    // Collapsed categories have no shown children, so the editors cannot be found until both are
    // open.
    Press({"Cutter", "Cutter Variables"});
    Press({"Cutter", "Station Variables"});
    // Opening the variables has already logged the error from Dull. Clearing it lets the later
    // count of zero errors speak for the edits alone.
    log->Clear();

    // Letters are rejected quietly: the value stays and, as the error count below shows, nothing
    // is logged.
    Type({"Cutter", "Cutter Variables", "blades"}, "two");
    EXPECT_EQ(cutter->blades, 2) << "letters into an int32 change nothing";
    Type({"Cutter", "Cutter Variables", "blades"}, "42");
    EXPECT_EQ(cutter->blades, 42);
    EXPECT_EQ(Widget({"Cutter", "Cutter Variables", "blades"})->GetComponent<Engine::InputField>()->GetText(), "42");
    // Also refused without an error line.
    Type({"Cutter", "Cutter Variables", "stock"}, "-1");
    EXPECT_EQ(cutter->stock, 5u) << "out of the uint32 range";
    // 2.5 and 0.125 are exact in binary, so the comparisons below need no tolerance.
    Type({"Cutter", "Cutter Variables", "speed"}, "2.5");
    Type({"Cutter", "Cutter Variables", "ratio"}, "0.125");
    Type({"Cutter", "Cutter Variables", "note"}, "blunt");
    EXPECT_EQ(cutter->speed, 2.5f);
    EXPECT_EQ(cutter->ratio, 0.125);
    EXPECT_EQ(cutter->note, "blunt");

    Type({"Cutter", "Cutter Variables", "secret"}, "1");
    // The setter would store 9 in blades. That blades is still 42 shows it was not called.
    Type({"Cutter", "Cutter Variables", "Edge"}, "9");
    EXPECT_EQ(cutter->secret_, 7) << "a private field";
    EXPECT_EQ(cutter->blades, 42) << "a property";
    Type({"Cutter", "Station Variables", "level"}, "8");
    EXPECT_EQ(cutter->level, 8) << "a public field of the base class through the derived component";

    Engine::Toggle* ready = Widget({"Cutter", "Cutter Variables", "ready"})->GetComponent<Engine::Toggle>().Get();
    EXPECT_TRUE(ready->IsOn()) << "the value text \"True\" ticks the checkbox";
    // The checkbox starts on, so one press must write false.
    ready->Press();
    EXPECT_FALSE(cutter->ready);
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);

    // A text that the field found by the name cannot take: the conversion's error goes to the log.
    const auto polisher = Engine::GameObject::Create("Wheel")->AddComponent<Polisher>();
    Inspect("Wheel");
    Press({"Polisher", "Polisher Variables"});
    // The member shown is text, so its editor lets letters through. The write then finds the int32
    // field of Station under that name, and the conversion fails there.
    Type({"Polisher", "Polisher Variables", "level"}, "high");
    EXPECT_EQ(polisher->level, 3);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "Input string was not in a correct format."));
    // The same route with a number in the text: "6" is converted and stored as 6.
    Type({"Polisher", "Polisher Variables", "level"}, "6");
    EXPECT_EQ(polisher->level, 6);
}

TEST_F(ObjectInspectorTest, MethodButtonsCallAndLogWhatTheyReturn) {
    Inspect("Table");
    Press({"Cutter", "Cutter Methods"});
    // The four categories are present in this order.
    EXPECT_EQ(ChildNames({"Cutter", "Cutter Methods"}),
              (std::vector<std::string>{"Public Methods", "Non-Public Methods", "Public Static Methods",
                                        "Non-Public Static Methods"}));
    // Sorted by name; inherited ones are not listed.
    EXPECT_EQ(ChildNames({"Cutter", "Cutter Methods", "Public Methods"}),
              (std::vector<std::string>{"<alpha=#66>public <alpha=#FF>Int32 Blades()",
                                        "<alpha=#66>public <alpha=#FF>List<String> Names()",
                                        "<alpha=#66>public <alpha=#FF>String Nothing()"}));

    // The widget's name is its label, markup included, so a path has to spell it exactly.
    const std::string names = "<alpha=#66>public <alpha=#FF>List<String> Names()";
    Press({"Cutter", "Cutter Methods", "Public Methods", names});
    // For a list the log gives the number of elements in brackets and then one element per line.
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log,
                             "Invoking: public List<String> Names()\n\t[3]: a,\n\t\tb,\n\t\tc\n\t"));
    // After the call the markup is gone from the name, so the next press has to use the plain one.
    // Index 1 is Names, after Blades.
    EXPECT_EQ(ChildNames({"Cutter", "Cutter Methods", "Public Methods"}).at(1), "public List<String> Names()")
        << "the label keeps its plain form";
    Press({"Cutter", "Cutter Methods", "Public Methods", "public List<String> Names()"});
    // The first press already left an identical line, so the last line is the one to compare.
    EXPECT_EQ(log->Lines(Engine::LogType::Log).back().message,
              "Invoking: public List<String> Names()\n\t[3]: a,\n\t\tb,\n\t\tc\n\t");

    // An empty optional is logged as null, which sets it apart from a void method that logs
    // nothing.
    Press({"Cutter", "Cutter Methods", "Public Methods", "<alpha=#66>public <alpha=#FF>String Nothing()"});
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "Invoking: public String Nothing()\n\tnull"));
    // Made increments before it returns, so the first call after SetUp gives 1.
    Press({"Cutter", "Cutter Methods", "Public Static Methods", "<alpha=#66>public static <alpha=#FF>Int32 Made()"});
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "Invoking: public static Int32 Made()\n\t1"));
    // Non-public methods have no access word between the two markup tags.
    Press({"Cutter", "Cutter Methods", "Non-Public Methods", "<alpha=#66><alpha=#FF>Int32 Jam()"});
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "the blade jammed")) << "a thrown exception is logged";

    // Counted before the checkbox is pressed, so neither showing the base classes nor the call may
    // add a line.
    const std::size_t lines = log->Count();
    ShowBaseClasses();
    Press({"Cutter", "Station Methods"});
    Press({"Cutter", "Station Methods", "Public Methods", "<alpha=#66>public <alpha=#FF>Void Restart()"});
    EXPECT_EQ(cutter->restarts, 1) << "a base class's method on the derived component";
    EXPECT_EQ(log->Count(), lines) << "a void method logs nothing";
}

TEST_F(ObjectInspectorTest, MethodsWithParametersLeaveFourEmptyCategories) {
    Engine::GameObject::Create("Stamp")->AddComponent<Stamper>();
    Inspect("Stamp");
    Press({"Stamper", "Stamper Methods"});
    // The categories are built even though none of the four methods is offered as a button.
    for (const char* category : {"Public Methods", "Non-Public Methods", "Public Static Methods",
                                 "Non-Public Static Methods"}) {
        EXPECT_TRUE(ChildNames({"Stamper", "Stamper Methods", category}).empty()) << category;
    }
}

TEST_F(ObjectInspectorTest, GetTypeNameKeepsTheLastPartOfTheName) {
    using Engine::TypeRegistry;
    EXPECT_EQ(VorbexSceneObjectDetailViewBuilder::GetTypeName(TypeRegistry::Find<std::int32_t>()), "Int32");
    EXPECT_EQ(VorbexSceneObjectDetailViewBuilder::GetTypeName(TypeRegistry::Find<void>()), "Void");
    // Namespaces are cut from the list and from its element alike, and the brackets become angle
    // brackets: System.Collections.Generic.List[System.String] gives List<String>.
    EXPECT_EQ(VorbexSceneObjectDetailViewBuilder::GetTypeName(&TypeRegistry::ListOf<std::string>()), "List<String>");
    EXPECT_EQ(VorbexSceneObjectDetailViewBuilder::GetTypeName(TypeRegistry::Find<Cutter>()), "Cutter");
}

} // namespace
