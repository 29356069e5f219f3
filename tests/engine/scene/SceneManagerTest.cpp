/*
 * Exercises loading, unloading, merging and keeping scenes, using two small scenes built by
 * registered callbacks. Every test starts with "Main" loaded and active, its frame count at 1 and
 * the journal empty. Requests to load or unload are followed by a Frame before their results are
 * checked, while merging and changing the active scene are checked straight away. Results are read
 * from scene handles, object references that become null on destruction, and the lifecycle entries
 * that probes leave in the journal.
 */
#include "tests/engine/scene/SceneTestSupport.h"

#include "engine/scene/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

using namespace Engine;
using namespace SceneTests;

namespace {

class SceneManagerTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Registration order sets the build index: "Main" gets 0 and "Overlay" gets 1, and a test
        // below depends on both.
        SceneManager::RegisterScene("Main", [](Scene&) { MakeProbe("main"); });
        SceneManager::RegisterScene("Overlay", [](Scene& scene) {
            EXPECT_EQ(scene.Name(), "Overlay");
            auto root = MakeProbe("overlay");
            // The child makes the scene two objects with a single root, so root counts and moves
            // of a whole hierarchy can be told apart from object counts.
            GameObject::Create("overlay child")->GetTransform()->SetParent(root->GetTransform());
        });
        SceneManager::LoadScene("Main");
        // Uses up frame 1, so the first frame a test runs itself is frame 2. Clearing the journal
        // afterwards keeps the start-up entries of "main" out of later counts.
        Frame();
        Journal().clear();
    }
};

// Holds the operation by shared_ptr in the coroutine frame, so it stays alive for the whole wait
// even if the caller drops its own pointer.
Routine AwaitOperation(std::shared_ptr<AsyncOperation> operation, int* doneAt) {
    co_await operation;
    *doneAt = Time::FrameCount();
}

TEST_F(SceneManagerTest, AnAdditiveAsyncLoadCompletesOnALaterFrame) {
    auto host = MakeProbe("host");
    std::vector<std::string> events;
    SceneManager::SceneLoaded().Subscribe([&](Scene scene, LoadSceneMode mode) {
        events.push_back("loaded " + scene.Name() + (mode == LoadSceneMode::Additive ? " additive" : " single"));
    });
    auto operation = SceneManager::LoadSceneAsync("Overlay", LoadSceneMode::Additive);
    ASSERT_NE(operation, nullptr);
    int completed = 0;
    operation->SubscribeCompleted([&](AsyncOperation& done) {
        EXPECT_TRUE(done.IsDone());
        ++completed;
    });
    int doneAt = 0;
    host->StartCoroutine(AwaitOperation(operation, &doneAt));
    // Nothing has happened yet apart from the request: progress is 0 and the scene cannot even be
    // found by name until a frame runs.
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 0.0f);
    EXPECT_FALSE(SceneManager::GetSceneByName("Overlay").IsValid());

    Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(doneAt, 2) << "an awaiting routine resumes in the frame the load completes";
    EXPECT_EQ(events, std::vector<std::string>{"loaded Overlay additive"});
    Scene overlay = SceneManager::GetSceneByName("Overlay");
    ASSERT_TRUE(overlay.IsValid());
    EXPECT_TRUE(overlay.IsLoaded());
    EXPECT_EQ(overlay.BuildIndex(), 1);
    EXPECT_EQ(SceneManager::GetSceneByName("Main").BuildIndex(), 0);
    EXPECT_EQ(overlay.RootCount(), 1u);
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Main") << "an additive load leaves the active scene";
    EXPECT_EQ(CountOf("main:OnDestroy"), 0);
    // The new objects get their Start in the same frame that completes the load, not one frame
    // later.
    EXPECT_EQ(CountOf("overlay:Start"), 1);

    // A handler added after completion runs at once.
    operation->SubscribeCompleted([&](AsyncOperation&) { ++completed; });
    EXPECT_EQ(completed, 2);
}

TEST_F(SceneManagerTest, UnloadDestroysTheScenesObjectsOnTheNextFrame) {
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    Frame();
    Scene overlay = SceneManager::GetSceneByName("Overlay");
    auto root = overlay.GetRootGameObjects().at(0);
    std::vector<std::string> unloaded;
    // Subscribed after the load and before the unload request, so the list can be compared with
    // exactly one name.
    SceneManager::SceneUnloaded().Subscribe([&](Scene scene) { unloaded.push_back(scene.Name()); });

    auto operation = SceneManager::UnloadSceneAsync("Overlay");
    ASSERT_NE(operation, nullptr);
    // The request alone leaves the objects alive. The same reference compares equal to null after
    // the frame, with no reassignment.
    EXPECT_NE(root, nullptr);
    Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(CountOf("overlay:OnDestroy"), 1);
    EXPECT_EQ(unloaded, std::vector<std::string>{"Overlay"});
    EXPECT_FALSE(overlay.IsValid());
    EXPECT_EQ(SceneManager::SceneCount(), 1);

    // The last scene stays.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Main"), nullptr);
    // A null operation covers two refusals: the last remaining scene and a name that matches no
    // loaded scene.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Nowhere"), nullptr);
    Frame();
    EXPECT_TRUE(SceneManager::GetSceneByName("Main").IsValid());
}

TEST_F(SceneManagerTest, MergeMovesTheRootsAndRemovesTheSource) {
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    Frame();
    Scene main = SceneManager::GetSceneByName("Main");
    Scene overlay = SceneManager::GetSceneByName("Overlay");
    auto overlayRoot = overlay.GetRootGameObjects().at(0);
    // Makes the source the active scene, so the merge also has to hand the active role to the
    // target.
    SceneManager::SetActiveScene(overlay);

    SceneManager::MergeScenes(overlay, main);
    EXPECT_FALSE(overlay.IsValid());
    EXPECT_EQ(overlayRoot->GetScene(), main);
    EXPECT_EQ(overlayRoot->GetTransform()->GetChild(0)->GetGameObject()->GetScene(), main);
    // One root from each scene. The overlay child moves along under its parent and does not become
    // a root, and no frame is needed for any of this.
    EXPECT_EQ(main.RootCount(), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene(), main);
    EXPECT_EQ(CountOf("overlay:OnDestroy"), 0);
}

TEST_F(SceneManagerTest, KeptObjectsLiveInTheirOwnSceneWithBuildIndexMinusOne) {
    auto kept = MakeProbe("kept");
    auto child = GameObject::Create("child");
    child->GetTransform()->SetParent(kept->GetTransform());
    // A child cannot be kept by itself, so this call just warns. Keeping the root then carries the
    // child with it.
    Object::DontDestroyOnLoad(child);
    EXPECT_TRUE(log->Contains(LogType::Warning, "root game objects"));
    Object::DontDestroyOnLoad(kept);

    Scene keptScene = kept->GetGameObject()->GetScene();
    EXPECT_EQ(keptScene.Name(), "DontDestroyOnLoad");
    EXPECT_EQ(keptScene.BuildIndex(), -1);
    EXPECT_EQ(child->GetScene(), keptScene);
    EXPECT_EQ(SceneManager::SceneCount(), 1) << "the kept scene is not counted";
    EXPECT_FALSE(SceneManager::SetActiveScene(keptScene));

    // A load in the default mode replaces "Main" with a new copy: the old probe is destroyed once,
    // while the kept pair is not even disabled.
    SceneManager::LoadScene("Main");
    Frame();
    EXPECT_NE(kept, nullptr);
    EXPECT_NE(child, nullptr);
    EXPECT_EQ(CountOf("main:OnDestroy"), 1);
    EXPECT_EQ(CountOf("kept:OnDisable"), 0);
}

TEST_F(SceneManagerTest, UnknownScenesAreReportedAndNothingLoads) {
    SceneManager::LoadScene("Missing");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
    Frame();
    // One error for each of the three calls. Index 7 is out of range because the registered scenes
    // have indices 0 and 1.
    EXPECT_EQ(log->Count(LogType::Error), 3u);
    EXPECT_TRUE(log->HasLine(LogType::Error, "Scene 'Missing' couldn't be loaded because it has not been registered."));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Main");
    EXPECT_EQ(CountOf("main:OnDestroy"), 0);
}

TEST_F(SceneManagerTest, ObjectsMadeAtRuntimeJoinTheActiveSceneAndBuildersFillTheirOwnScene) {
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    Frame();
    Scene overlay = SceneManager::GetSceneByName("Overlay");
    // "Main" is still the active scene while the overlay is built, so the builder's objects are
    // placed by the scene being loaded and not by the active one.
    EXPECT_EQ(overlay.GetRootGameObjects().at(0)->Name(), "overlay") << "built into the loading scene";
    EXPECT_EQ(GameObject::Create("runtime")->GetScene().Name(), "Main");
    SceneManager::SetActiveScene(overlay);
    EXPECT_EQ(GameObject::Create("later")->GetScene(), overlay);
}

} // namespace
