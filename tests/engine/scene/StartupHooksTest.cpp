/*
 * Pins down when startup hooks run relative to scene loading: before-load hooks, then the first
 * scene's build and load event, then after-load hooks, once per run. Hooks, scene builders, the
 * SceneLoaded subscriber and a probe all write to the same journal, so one comparison checks the
 * whole order.
 */
#include "tests/engine/scene/SceneTestSupport.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/StartupHooks.h"

#include <stdexcept>

using namespace Engine;
using namespace SceneTests;

namespace {

using StartupHooksTest = SceneTest;

TEST_F(StartupHooksTest, EachPhaseRunsOnceAroundTheFirstSceneLoad) {
    SceneManager::RegisterScene("First", [](Scene&) {
        Journal().push_back("build First");
        MakeProbe("first");
    });
    SceneManager::RegisterScene("Second", [](Scene&) { Journal().push_back("build Second"); });
    SceneManager::SceneLoaded().Subscribe(
        [](Scene scene, LoadSceneMode) { Journal().push_back("loaded " + scene.Name()); });
    // Registered ahead of the before-load hooks on purpose: the phase decides the order, not the
    // registration.
    StartupHooks::Register(StartupPhase::AfterSceneLoad, [] { Journal().push_back("after"); });
    StartupHooks::Register(StartupPhase::BeforeSceneLoad, [] {
        Journal().push_back("before 1");
        // The exception must not stop the phase: "before 2" still runs, and the message ends up in
        // the log as an Exception entry.
        throw std::runtime_error("hook failed");
    });
    StartupHooks::Register(StartupPhase::BeforeSceneLoad, [] {
        Journal().push_back("before 2");
        // Its phase is under way: this one never runs.
        StartupHooks::Register(StartupPhase::BeforeSceneLoad, [] { Journal().push_back("late"); });
    });
    // An empty hook has to be tolerated; it leaves no trace in the expected journal.
    StartupHooks::Register(StartupPhase::BeforeSceneLoad, nullptr);

    SceneManager::LoadScene("First");
    EXPECT_TRUE(Journal().empty()) << "nothing runs before the load is due";
    Frame();
    SceneManager::LoadScene("Second");
    // Both loads fall due in the same frame and run in request order. Loading "Second" tears down
    // the first probe before building, while the additive load of "First" builds a new one beside
    // it. Neither brings the hooks back.
    SceneManager::LoadScene("First", LoadSceneMode::Additive);
    Frame();

    EXPECT_EQ(Journal(), (std::vector<std::string>{"before 1", "before 2", "build First", "first:Awake",
                                                   "first:OnEnable", "loaded First", "after", "first:Start",
                                                   "first:OnDisable", "first:OnDestroy", "build Second",
                                                   "loaded Second", "build First", "first:Awake", "first:OnEnable",
                                                   "loaded First", "first:Start"}));
    EXPECT_TRUE(log->Contains(LogType::Exception, "hook failed"));
}

TEST_F(StartupHooksTest, AHookRegisteredAfterItsPhaseNeverRuns) {
    SceneManager::RegisterScene("First", [](Scene&) {});
    SceneManager::LoadScene("First");
    Frame();
    StartupHooks::Register(StartupPhase::AfterSceneLoad, [] { Journal().push_back("after"); });
    // A second load gives the late hook another chance to run. The scene's builder is empty, so a
    // line in the journal could only come from that hook.
    SceneManager::LoadScene("First");
    Frame();
    EXPECT_TRUE(Journal().empty());
}

} // namespace
