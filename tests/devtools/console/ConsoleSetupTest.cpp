// The staff console's start-up check, its displayer and its two commands, in scenes stepped frame by frame.

#include "devtools/console/ConsoleDisplayer.h"
#include "devtools/console/EraseDataConsoleCommand.h"
#include "devtools/console/HideConsoleConsoleCommand.h"
#include "devtools/console/InGameConsoleAutoSetup.h"
#include "engine/prefs/MemoryPreferencesStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StartupHooks.h"
#include "engine/ui/Button.h"
#include "monetization/staff/VorbexerChecker.h"
#include "platform/console/ConsoleWindow.h"
#include "platform/console/DebugConsole.h"
#include "platform/console/FpsCounter.h"
#include "tests/support/ForwardingStore.h"
#include "tests/support/FrameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::Console::DebugConsole;
using Vorbex::Services::ExternalServices::VorbexerChecker::VorbexerChecker;

// Runs the staff console's parts in small scenes and steps them with Frame, because hiding and
// reloading take effect frames after they are asked for. Launch builds the workshop scene and
// registers the start-up hook; Bound adds a displayer with a recorder on its event. Tests then log
// players in or run console commands and look at which objects are active, what was announced and
// whether the console is open. Staff ids, the console, preferences and the wake counter are static
// state shared by all tests, so the fixture resets them.
constexpr const char* kStaffId = "G:123456789";

// Reads the saved money when it wakes, as the game's components read their saved state.
class SavedStateReader : public Engine::Behaviour {
public:
    void Awake() override {
        // The default of -1 tells a missing key apart from any amount these tests save.
        money = Engine::Preferences::GetInt("Money", -1);
        ++Wakes();
    }
    // Kept outside the components, so the count survives a scene load that destroys them: two
    // wakes mean the scene was built twice. The reference lets SetUp put it back to zero.
    static int& Wakes() {
        static int wakes = 0;
        return wakes;
    }
    int money = 0;
};

// Passes calls on to the store it wraps and counts the writes, so a test can show that a step
// saved nothing.
class CountingStore : public Engine::Testing::ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    int writes = 0;

protected:
    void OnWrite(std::string_view) override { ++writes; }
};

// What the game's scene carries of the console; each part can be left out or start inactive.
struct ScenePlan {
    bool button = true;
    bool buttonActive = true;
    bool counter = true;
    bool counterActive = true;
};

class ConsoleSetupTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        VorbexerChecker::ResetForTests();
        DebugConsole::ResetForTests();
        SavedStateReader::Wakes() = 0;
    }
    void TearDown() override {
        VorbexerChecker::ResetForTests();
        DebugConsole::ResetForTests();
        // One test installs its own preferences store, which must not stay in place for the next.
        Engine::Preferences::ResetForTests();
        FrameFixture::TearDown();
    }

    static void BuildConsoleParts(const ScenePlan& plan) {
        Engine::GameObject::Create("Debug Console")->AddComponent<Platform::Console::ConsoleWindow>();
        if (plan.button) {
            // The tests look this object up as "Button Log", so the constant has to keep that
            // value.
            const auto button = Engine::GameObject::Create(DebugConsole::kOpenButtonObjectName);
            button->AddComponent<Engine::Button>();
            button->SetActive(plan.buttonActive);
        }
        if (plan.counter) {
            const auto counter = Engine::GameObject::Create("FPS Counter");
            counter->AddComponent<Platform::Console::FpsCounter>();
            counter->SetActive(plan.counterActive);
        }
    }
    // The first scene of a launch, with the start-up hook registered as the composition root does.
    static void Launch(const ScenePlan& plan) {
        // The builder captures the plan by value because it runs at every load of "Workshop",
        // including loads made after Launch has returned.
        Engine::SceneManager::RegisterScene("Workshop", [plan](Engine::Scene&) {
            BuildConsoleParts(plan);
            Engine::GameObject::Create("Saved state")->AddComponent<SavedStateReader>();
        });
        // Registered before the load, or the phase that follows the first scene would pass without
        // it.
        Engine::StartupHooks::Register(Engine::StartupPhase::AfterSceneLoad, &InGameConsoleAutoSetup::SetupIfNeeded);
        Engine::SceneManager::LoadScene("Workshop");
        // This one frame completes the load. The hide step is still to come, so the parts can be
        // seen active right after Launch.
        Frame();
    }
    static Engine::GameObject* Named(const std::string& name) {
        // The true argument includes inactive objects. Without it a hidden button would look the
        // same as a destroyed one.
        for (const auto& object : Engine::Object::FindObjectsOfType<Engine::GameObject>(true)) {
            if (object->Name() == name) return object.Get();
        }
        return nullptr;
    }
    // A missing object counts as not active, so a test that cares about the difference must also
    // check Named.
    static bool Active(const std::string& name) {
        const auto* object = Named(name);
        return object != nullptr && object->ActiveSelf();
    }
};

TEST_F(ConsoleSetupTest, ANonStaffLaunchHidesTheOpenButtonAndTheCounterOneFrameAfterTheFirstScene) {
    // A staff list is set but nobody logs in, so the launch counts as non-staff.
    Engine::Settings::Set(std::string(VorbexerChecker::kStaffIdsSetting), kStaffId);
    Launch({});
    EXPECT_TRUE(Active("Button Log"));
    EXPECT_TRUE(Active("FPS Counter"));
    Frame();
    EXPECT_FALSE(Active("Button Log"));
    EXPECT_FALSE(Active("FPS Counter"));
    ASSERT_NE(Named("Button Log"), nullptr) << "nothing is destroyed";
    EXPECT_TRUE(Active("Debug Console")) << "the console itself is not touched";
    EXPECT_FALSE(DebugConsole::IsOpen());

    // Once per launch: loading the scene again hides nothing.
    Engine::SceneManager::LoadScene("Workshop");
    // Three frames leave room for the load and for a hide step one frame later, had the hook run
    // again.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(Active("Button Log"));
}

TEST_F(ConsoleSetupTest, TheHideStepSkipsWhatIsMissingOrInactiveAndHandlesTheOther) {
    // The four flags in each row are button, buttonActive, counter and counterActive, in that
    // order. A part that is left out keeps its active flag at true, which then has no effect.
    const struct {
        ScenePlan plan;
        const char* what;
    } cases[] = {
        {{false, true, true, true}, "no open button"},
        {{true, false, true, true}, "an inactive open button"},
        {{true, true, false, true}, "no counter"},
        {{true, true, true, false}, "an inactive counter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuildConsoleParts(c.plan);
        // Called directly, so no staff check or start-up hook takes part; the hiding itself still
        // waits for the next frame.
        InGameConsoleAutoSetup::HideAllConsoleRelatedStuff();
        Frame();
        EXPECT_FALSE(Active("Button Log"));
        EXPECT_FALSE(Active("FPS Counter"));
        // What the plan built must still exist after hiding, and what it left out must not have
        // been created.
        EXPECT_EQ(Named("Button Log") != nullptr, c.plan.button);
        EXPECT_EQ(Named("FPS Counter") != nullptr, c.plan.counter);
        EXPECT_EQ(log->Count(Engine::LogType::Exception) + log->Count(Engine::LogType::Error), 0u);
        // Every case builds into the same scene. Objects left from the last case would be found by
        // name in the next, so they are destroyed at once and not at the end of a frame.
        for (const auto& root : Engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            Engine::Object::DestroyImmediate(root);
        }
    }
}

TEST_F(ConsoleSetupTest, ResetDataLoadsTheActiveSceneAgainTwoFramesLaterAndWritesNothing) {
    const auto store = std::make_shared<CountingStore>(std::make_shared<Engine::MemoryPreferencesStore>());
    Engine::Preferences::Use(store);
    Engine::Preferences::SetInt("Money", 250);
    // Saving the starting money was itself a write, so the count starts again from here.
    store->writes = 0;
    Launch({});
    // An engine reference, not a plain pointer: it compares equal to null once its component is
    // destroyed, which is how the reload is proved below.
    const auto before = Engine::Object::FindObjectOfType<SavedStateReader>();
    ASSERT_NE(before, nullptr);
    DebugConsole::Register(std::make_shared<EraseDataConsoleCommand>());
    DebugConsole::Open();

    EXPECT_TRUE(DebugConsole::Run("Data/Reset Data"));
    EXPECT_FALSE(DebugConsole::IsOpen());
    // The scene woke once at launch. After the command, frame one passes, frame two asks for the
    // load, and frame three builds the scene again and brings the count to two.
    Frame();
    EXPECT_EQ(SavedStateReader::Wakes(), 1);
    Frame();
    EXPECT_EQ(SavedStateReader::Wakes(), 1) << "the load is asked for in the second frame, done in the next";
    Frame();
    EXPECT_EQ(SavedStateReader::Wakes(), 2);
    EXPECT_EQ(before, nullptr) << "the old components are gone";
    const auto after = Engine::Object::FindObjectOfType<SavedStateReader>();
    ASSERT_NE(after, nullptr);
    // The saved money comes back unchanged: the command rebuilds the scene from the saved state
    // and does not clear that state.
    EXPECT_EQ(after->money, 250);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Workshop");
    EXPECT_EQ(store->writes, 0);
}

class ConsoleDisplayerTest : public ConsoleSetupTest {
protected:
    struct Heard {
        Engine::Ref<ConsoleDisplayer> displayer;
        // Shared between the listener and every copy of this struct, so verdicts announced after
        // Bound returns still show up here.
        std::shared_ptr<std::vector<bool>> verdicts = std::make_shared<std::vector<bool>>();
    };
    // A displayer bound in the scene: the object is built first, woken with the scene.
    static Heard Bound(bool withEvent = true) {
        Heard heard;
        // The builder writes to a local by reference, so it has to run before Bound returns; the
        // Frame below sees to that. Each call registers "Bound" anew with its own local.
        Engine::SceneManager::RegisterScene("Bound", [&heard, withEvent](Engine::Scene&) {
            heard.displayer = Engine::GameObject::Create("Console Displayer")->AddComponent<ConsoleDisplayer>();
            if (!withEvent) return;
            // Attached while the scene is being built, before the displayer wakes. Attached any
            // later, it would miss the first verdict, which is announced on creation.
            heard.displayer->OnActivateConsoleEvent = std::make_shared<Engine::SerializableEvent<bool>>();
            heard.displayer->OnActivateConsoleEvent->AddListener(
                [verdicts = heard.verdicts](bool b) { verdicts->push_back(b); });
        });
        // Additive, so console parts and displayers made earlier stay in place and several can be
        // tested side by side.
        Engine::SceneManager::LoadScene("Bound", Engine::LoadSceneMode::Additive);
        Frame();
        return heard;
    }
};

TEST_F(ConsoleDisplayerTest, TheEmptyIdIsNeverStaffAndAStaffLoginAnnouncesTrue) {
    const auto checker = Engine::GameObject::Create("Checker")->AddComponent<ConsoleDisplayer>();
    // The lists are empty, a single id, one id among blank entries, and two ids. The blank entries
    // matter most: split at the commas they leave empty pieces, which must not match the empty id.
    for (const char* staff : {"", kStaffId, " , G:123456789 ,", "G:123456789,a_1234567890123456789"}) {
        SCOPED_TRACE(staff);
        VorbexerChecker::ResetForTests();
        Engine::Settings::Set(std::string(VorbexerChecker::kStaffIdsSetting), staff);
        EXPECT_FALSE(checker->IsUserAllowed(""));
    }
    Engine::Object::DestroyImmediate(checker);
    const auto heard = Bound();
    EXPECT_EQ(*heard.verdicts, std::vector<bool>{false}) << "announced when created";
    heard.displayer->OnUserLoggedIn("G:000000000");
    heard.displayer->OnUserLoggedIn("a_1234567890123456789");
    // The loop left the two-id list in force. So the verdicts are false on creation, false for the
    // unknown player and true for the second id on the list.
    EXPECT_EQ(*heard.verdicts, (std::vector<bool>{false, false, true}));
}

TEST_F(ConsoleDisplayerTest, OpenConsoleOpensOnlyForTheLastAnnouncedStaffPlayer) {
    Engine::Settings::Set(std::string(VorbexerChecker::kStaffIdsSetting), kStaffId);
    const auto heard = Bound();
    heard.displayer->OpenConsole();
    EXPECT_FALSE(DebugConsole::IsOpen());
    EXPECT_TRUE(log->HasLine(Engine::LogType::Warning, "The debug console is for staff only: not opened"));

    heard.displayer->OnUserLoggedIn(kStaffId);
    heard.displayer->OpenConsole();
    EXPECT_TRUE(DebugConsole::IsOpen());

    DebugConsole::Close();
    // Each login replaces the verdict before it, so access follows the latest player and not the
    // best one so far.
    heard.displayer->OnUserLoggedIn("G:999999999");
    heard.displayer->OpenConsole();
    EXPECT_FALSE(DebugConsole::IsOpen()) << "a later refused player no longer gets in";
}

TEST_F(ConsoleDisplayerTest, HideConsoleAnnouncesFalseOnEveryDisplayerThenHidesTheParts) {
    Engine::Settings::Set(std::string(VorbexerChecker::kStaffIdsSetting), kStaffId);
    BuildConsoleParts({});
    const auto first = Bound();
    // A displayer with no event set must be passed over without stopping the command from reaching
    // the others.
    const auto unset = Bound(false);
    const auto second = Bound();
    first.displayer->OnUserLoggedIn(kStaffId);
    second.displayer->OnUserLoggedIn(kStaffId);
    DebugConsole::Register(std::make_shared<HideConsoleConsoleCommand>());

    EXPECT_TRUE(DebugConsole::Run("Console/Hide Console"));
    // False on creation, true at the staff login, false from the command.
    EXPECT_EQ(*first.verdicts, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(*second.verdicts, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(unset.displayer->OnActivateConsoleEvent, nullptr);
    // The announcements are made within the command, while the button and counter go only in the
    // next frame.
    EXPECT_TRUE(Active("Button Log"));
    Frame();
    EXPECT_FALSE(Active("Button Log"));
    EXPECT_FALSE(Active("FPS Counter"));
}

} // namespace
