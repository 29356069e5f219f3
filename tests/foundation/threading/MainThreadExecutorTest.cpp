/*
 * These tests queue work for the main thread and step frames to see when it runs. There are
 * separate queues for update, late update, fixed update and focus changes, plus a way to start
 * coroutines. Queueing while the engine plays creates an executor object on demand, and that
 * object drains the queues as frames are stepped. The queues are shared and do not belong to one
 * executor, so actions can wait until one exists. A journal kept by the fixture records the order
 * in which actions ran.
 */
#include "foundation/threading/MainThreadExecutor.h"

#include "engine/core/ArgumentNullError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/foundation/threading/FrameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace FoundationTests {
namespace {

using Vorbex::Tools::Plexa::MainThreadExecutor;

class MainThreadExecutorTest : public FrameFixture {
protected:
    std::vector<std::string> journal;
    // The text is copied into the action, but the journal is reached through this, so the action
    // must run while the fixture is alive.
    auto Note(std::string text) {
        return [this, text] { journal.push_back(text); };
    }
};

TEST_F(MainThreadExecutorTest, FirstQueueingCreatesAVisiblePersistentExecutor) {
    EXPECT_EQ(MainThreadExecutor::instance(), nullptr);
    MainThreadExecutor::ExecuteInUpdate(Note("a"));

    auto executor = MainThreadExecutor::instance();
    ASSERT_NE(executor, nullptr);
    EXPECT_EQ(executor->GetGameObject()->Name(), "MainThreadExecuter");
    EXPECT_EQ(executor->GetGameObject()->GetHideFlags(), Engine::HideFlags::None);
    EXPECT_EQ(executor->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");

    // Survives a single scene load.
    Engine::SceneManager::RegisterScene("Other", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Other");
    Frame();
    EXPECT_EQ(MainThreadExecutor::instance(), executor);
    EXPECT_EQ(journal, std::vector<std::string>{"a"});

    // Later calls reuse it.
    MainThreadExecutor::initPlexaThread(false);
    EXPECT_EQ(MainThreadExecutor::instance(), executor);
}

TEST_F(MainThreadExecutorTest, HiddenWhenFirstCreatedHidden) {
    // With false the object gets HideAndDontSave, in contrast to the visible one that queueing
    // creates by itself.
    MainThreadExecutor::initPlexaThread(false);
    ASSERT_NE(MainThreadExecutor::instance(), nullptr);
    EXPECT_EQ(MainThreadExecutor::instance()->GetGameObject()->GetHideFlags(), Engine::HideFlags::HideAndDontSave);
}

TEST_F(MainThreadExecutorTest, NothingIsCreatedWhileNotPlayingAndQueuedActionsWait) {
    // While the engine is not playing the action is accepted but no executor is made, so a frame
    // passes without running it.
    Engine::Application::SetIsPlaying(false);
    MainThreadExecutor::ExecuteInUpdate(Note("queued"));
    Frame();
    EXPECT_EQ(MainThreadExecutor::instance(), nullptr);
    EXPECT_TRUE(journal.empty());

    Engine::Application::SetIsPlaying(true);
    // This call finds the engine playing and creates the executor, which then drains the earlier
    // action too, in the order of queueing.
    MainThreadExecutor::ExecuteInUpdate(Note("later"));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"queued", "later"}));
}

TEST_F(MainThreadExecutorTest, WorkerThreadActionsRunOnTheMainThreadInQueueOrder) {
    MainThreadExecutor::ExecuteInUpdate(Note("main"));
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (const char* name : {"worker 1", "worker 2"}) {
            // The name is captured by value because the loop variable changes, and is gone, before
            // the action runs. The two vectors are captured by reference and outlive the frame
            // below.
            MainThreadExecutor::ExecuteInUpdate([&, name] {
                journal.push_back(name);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    // Joining first ensures that both worker actions are queued, and that an empty journal shows
    // they did not run on the worker.
    worker.join();
    EXPECT_TRUE(journal.empty());

    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"main", "worker 1", "worker 2"}));
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[1], std::this_thread::get_id());
}

TEST_F(MainThreadExecutorTest, ActionQueuedDuringABatchRunsOneStepLater) {
    MainThreadExecutor::ExecuteInUpdate([this] {
        journal.push_back("first");
        // Queued while its own batch is running, this action waits for the next update. An action
        // that requeues itself therefore runs once a frame and cannot hold up the current one.
        MainThreadExecutor::ExecuteInUpdate(Note("queued by first"));
    });
    MainThreadExecutor::ExecuteInUpdate(Note("second"));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "queued by first"}));
}

TEST_F(MainThreadExecutorTest, EachQueueDrainsAtItsOwnStep) {
    MainThreadExecutor::initPlexaThread(true);
    // The calls are made in a different order from the expected one, so the journal reflects the
    // steps of the frame and not the order of queueing.
    MainThreadExecutor::ExecuteInLateUpdate(Note("late"));
    MainThreadExecutor::ExecuteInUpdate(Note("update"));
    MainThreadExecutor::ExecuteInFixedUpdate(Note("fixed"));
    // A frame of 0.02 s is just long enough for a fixed step, which comes before update and late
    // update.
    Frame(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"fixed", "update", "late"}));
}

TEST_F(MainThreadExecutorTest, FocusChangeDrainsOnlyTheFocusQueue) {
    MainThreadExecutor::initPlexaThread(true);
    std::vector<bool> focusStates;
    MainThreadExecutor::ExecuteOnApplicationFocus([&](bool hasFocus) { focusStates.push_back(hasFocus); });
    MainThreadExecutor::ExecuteOnApplicationFocus([&](bool hasFocus) { focusStates.push_back(hasFocus); });
    MainThreadExecutor::ExecuteInFixedUpdate(Note("fixed"));

    // Both waiting actions receive the new focus state, false, while the fixed-update action stays
    // in its own queue.
    Engine::FrameLoop::SetFocus(false);
    Frame(0.01); // too short for a fixed step
    EXPECT_EQ(focusStates, (std::vector<bool>{false, false}));
    EXPECT_TRUE(journal.empty());

    // Frame time adds up: 0.01 + 0.01 reaches the 0.02 s that a fixed step needs, so the action
    // runs now.
    Frame(0.01);
    EXPECT_EQ(journal, std::vector<std::string>{"fixed"});

    // Focus actions ran once: the next change finds the queue empty.
    Engine::FrameLoop::SetFocus(true);
    Frame();
    EXPECT_EQ(focusStates.size(), 2u);
}

TEST_F(MainThreadExecutorTest, MissingActionFailsAndQueuesNothing) {
    using Queue = std::function<void()>;
    // Each entry passes an empty action to one queue. The error has to come from the queueing call
    // itself, where the caller can still be found, and not from a later frame.
    const std::vector<Queue> calls = {
        [] { MainThreadExecutor::ExecuteInUpdate(nullptr); },
        [] { MainThreadExecutor::ExecuteInLateUpdate(nullptr); },
        [] { MainThreadExecutor::ExecuteInFixedUpdate(nullptr); },
        [] { MainThreadExecutor::ExecuteOnApplicationFocus(nullptr); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const Engine::ArgumentNullError& e) {
            EXPECT_EQ(e.ParamName(), "action");
        }
    }
    // The focus change and a frame longer than a fixed step give all four queues a chance to
    // drain. Calling an empty std::function throws, so an action queued by mistake would show up
    // as a logged exception.
    Engine::FrameLoop::SetFocus(false);
    Frame(0.05);
    EXPECT_EQ(Exceptions(), 0u) << "an empty action was queued and run";
}

TEST_F(MainThreadExecutorTest, ThrowingActionIsLoggedAndTheRestOfItsBatchRuns) {
    MainThreadExecutor::ExecuteInUpdate(Note("before"));
    // The error is caught around the single action, not around the batch: "after" still runs, and
    // the late queue of the same frame is drained as well.
    MainThreadExecutor::ExecuteInUpdate([] { throw std::runtime_error("action failed"); });
    MainThreadExecutor::ExecuteInUpdate(Note("after"));
    MainThreadExecutor::ExecuteInLateUpdate([] { throw std::runtime_error("late failed"); });
    MainThreadExecutor::ExecuteInLateUpdate(Note("late after"));
    Frame();

    EXPECT_EQ(journal, (std::vector<std::string>{"before", "after", "late after"}));
    EXPECT_TRUE(log->HasLine(Engine::LogType::Exception, "action failed"));
    EXPECT_TRUE(log->HasLine(Engine::LogType::Exception, "late failed"));
}

TEST_F(MainThreadExecutorTest, DisablingTheExecutorForgetsItAndTheNextUseCreatesAVisibleOne) {
    MainThreadExecutor::initPlexaThread(false);
    auto first = MainThreadExecutor::instance();
    // Deactivating the object is enough to clear the instance, at once and without a frame in
    // between.
    first->GetGameObject()->SetActive(false);
    EXPECT_EQ(MainThreadExecutor::instance(), nullptr);

    MainThreadExecutor::ExecuteInUpdate(Note("on the new one"));
    auto second = MainThreadExecutor::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The hidden setting of the first executor is not carried over; one created by queueing is
    // visible.
    EXPECT_EQ(second->GetGameObject()->GetHideFlags(), Engine::HideFlags::None);
    Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"on the new one"});
}

// The journal is taken by reference and the routine outlives the call, so the vector must live
// until the routine has finished. Its body does not run when the function is called, only once the
// executor starts it.
Engine::Routine Recording(std::vector<std::string>& journal) {
    journal.push_back("routine begins at frame " + std::to_string(Engine::Time::FrameCount()));
    co_await Engine::NextFrame{};
    journal.push_back("routine resumes at frame " + std::to_string(Engine::Time::FrameCount()));
}

TEST_F(MainThreadExecutorTest, FirstCoroutineCreatesTheExecutorAndStartsAtTheNextUpdate) {
    MainThreadExecutor::ExecuteCoroutine(Recording(journal));
    ASSERT_NE(MainThreadExecutor::instance(), nullptr);
    // Starting a coroutine is deferred like any other action: nothing has run yet, the first part
    // runs in frame 1 and the part after the wait in frame 2.
    EXPECT_TRUE(journal.empty());
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"routine begins at frame 1", "routine resumes at frame 2"}));
}

TEST_F(MainThreadExecutorTest, PlacedExecutorMakesThePersistentOneAndDrainsToo) {
    // Adding the component by hand also brings the persistent executor into being, and instance()
    // reports that one and not the placed one.
    auto placed = Engine::GameObject::Create("Placed")->AddComponent<MainThreadExecutor>();
    auto persistent = MainThreadExecutor::instance();
    ASSERT_NE(persistent, nullptr);
    EXPECT_NE(persistent, placed);
    EXPECT_EQ(persistent->GetGameObject()->Name(), "MainThreadExecuter");

    // With the persistent one gone (and none made anew), the placed one still runs the shared queues.
    persistent->GetGameObject()->SetActive(false);
    // Not playing keeps the next queueing call from creating a replacement, so the placed executor
    // is the only one left to drain the queue.
    Engine::Application::SetIsPlaying(false);
    MainThreadExecutor::ExecuteInFixedUpdate(Note("fixed"));
    EXPECT_EQ(MainThreadExecutor::instance(), nullptr);
    Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"fixed"});
}

} // namespace
} // namespace FoundationTests
