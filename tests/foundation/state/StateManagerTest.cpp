/*
 * These tests drive a state manager that keeps registered states under string keys and the active
 * ones on a stack. Each stack test starts with three registered states and none active, moves
 * between them by key or by pointer, and compares the stack by identity with the draw and
 * initialization counters. The last test leaves states aside and checks the manager's store of
 * named values, along with the line it logs when the keys are listed.
 */
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "foundation/errors/ArgumentError.h"
#include "foundation/log/ConsoleTagEnablerObject.h"
#include "foundation/log/DovixLog.h"
#include "foundation/state/StateManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Vorbex::Services::DevTools::StateMachine::State;
using Vorbex::Services::DevTools::StateMachine::StateManager;

// Counts the calls it receives, so a test can tell that a state was entered twice or that a
// covered state was not drawn.
class CountingState : public State {
public:
    void OnDraw() override { ++draws; }
    void Initialize() override { ++initializations; }
    int draws = 0;
    int initializations = 0;
};

class StateStack : public ::testing::Test {
protected:
    void SetUp() override {
        // The loop runs over addresses so that the assignment reaches the members themselves. New
        // objects for each test start their counters at zero.
        for (auto* state : {&a, &b, &c}) *state = std::make_shared<CountingState>();
        manager.RegisterState("A", a);
        manager.RegisterState("B", b);
        manager.RegisterState("C", c);
    }
    // Raw pointers make the comparison one of identity, with the oldest state first and the active
    // one last.
    std::vector<State*> Stack() const {
        std::vector<State*> out;
        for (const auto& state : manager.StatesStack()) out.push_back(state.get());
        return out;
    }

    StateManager manager;
    std::shared_ptr<CountingState> a, b, c;
};

TEST_F(StateStack, StepsBackOneStateAtATime) {
    EXPECT_FALSE(manager.IsInitialized());
    ASSERT_TRUE(manager.SetState("A"));
    ASSERT_TRUE(manager.SetState("B"));
    ASSERT_TRUE(manager.SetState("C"));
    EXPECT_EQ(Stack(), (std::vector<State*>{a.get(), b.get(), c.get()}));

    EXPECT_TRUE(manager.SetToPreviousState());
    EXPECT_TRUE(manager.IsState("B"));
    EXPECT_EQ(Stack(), (std::vector<State*>{a.get(), b.get()}));
    EXPECT_EQ(b->initializations, 2);  // initialized again on the way back

    EXPECT_TRUE(manager.SetToPreviousState());
    EXPECT_TRUE(manager.IsState("A"));
    EXPECT_EQ(Stack(), (std::vector<State*>{a.get()}));
    EXPECT_FALSE(manager.CanGoBack());
    // With one state left the step back is refused and A stays active, so the stack never runs
    // empty this way.
    EXPECT_FALSE(manager.SetToPreviousState());
    EXPECT_TRUE(manager.IsState("A"));
}

TEST_F(StateStack, SettingTheActiveStateAgainChangesNothing) {
    manager.SetState("A");
    EXPECT_FALSE(manager.SetState("A"));
    // The clear flag does not force a re-entry: for the state that is already active the call
    // still returns false and initializes nothing.
    EXPECT_FALSE(manager.SetState(a, true));
    EXPECT_EQ(a->initializations, 1);
    EXPECT_EQ(Stack().size(), 1u);
}

TEST_F(StateStack, ClearingTheStackStartsANewHistory) {
    manager.SetState("A");
    manager.SetState("B");
    // Passing true drops A and B, so C is the sole entry and there is nothing to go back to.
    manager.SetState("C", true);
    EXPECT_EQ(Stack(), (std::vector<State*>{c.get()}));
    EXPECT_FALSE(manager.CanGoBack());
    manager.OnDraw();
    EXPECT_EQ(c->draws, 1);
    EXPECT_EQ(a->draws + b->draws, 0);
}

TEST_F(StateStack, UnknownAndDuplicateKeysAreErrors) {
    try {
        manager.SetState("Z");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "State Z not found");
    }
    EXPECT_FALSE(manager.IsInitialized());
    // The two lookups fail with unrelated types: std::out_of_range is a logic_error, so a handler
    // for the runtime_error from SetState would not catch it.
    EXPECT_THROW(manager.IsState("Z"), std::out_of_range);
    EXPECT_THROW(manager.RegisterState("A", std::make_shared<CountingState>()), ArgumentError);
    manager.OnDraw();  // nothing active: nothing to draw
}

TEST(StateManagerData, StoresAndListsSharedDataInOrder) {
    auto log = Engine::Log::CaptureForTests();
    namespace Orlacon = Vorbex::Services::UI::Orlacon;
    // Information lines of the SDK's own source are shown once the filter enables it.
    auto filter = std::make_shared<Orlacon::ConsoleTagEnablerObject>();
    filter->SetTag(Orlacon::LogSource::Dovix, true);
    Orlacon::DovixLog::SetConsoleTagEnablerObject(filter);

    StateManager manager;
    manager.StoreData("a", 1);
    manager.StoreData("b", std::string("two"));
    // Storing under an existing key replaces the value and adds no second "a" to the key list.
    manager.StoreData("a", 3);
    manager.RemoveData("missing");
    EXPECT_EQ(std::any_cast<int>(manager.GetData("a")), 3);
    // Reading an absent key gives an empty std::any instead of throwing, and removing one is
    // accepted silently.
    EXPECT_FALSE(manager.GetData("missing").has_value());
    EXPECT_EQ(manager.GetDataKeys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "DataKeys :  a b"));
    manager.RemoveData("a");
    EXPECT_EQ(manager.GetDataKeys(), (std::vector<std::string>{"b"}));

    // The filter and the log capture are set through static calls, so they are put back here to
    // keep them from reaching later tests.
    Orlacon::DovixLog::ResetForTests();
    Engine::Log::ResetForTests();
}

} // namespace
