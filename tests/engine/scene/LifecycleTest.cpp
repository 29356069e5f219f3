/*
 * Checks the order in which behaviours get their callbacks, from waking through starting and
 * updating to being disabled and destroyed. Scenes are registered as functions that build objects;
 * loading one builds and wakes its objects in a later frame, and probes note their callbacks in a
 * shared journal. Other tests activate, disable or throw in the middle of a frame and check that
 * the remaining behaviours still get their turn. The journal is cleared partway through several
 * tests, so its counts cover what follows the clearing.
 */
#include "tests/engine/scene/SceneTestSupport.h"

#include "engine/scene/SceneManager.h"

#include <stdexcept>

using namespace Engine;
using namespace SceneTests;

namespace {

class LifecycleTest : public SceneTest {};

// Two scenes: A (a tree and a sibling) and B (one enabled, one disabled behaviour).
void RegisterScenes() {
    SceneManager::RegisterScene("A", [](Scene&) {
        auto a1 = GameObject::Create("a1");
        a1->AddComponent<Probe>("a1");
        auto child = GameObject::Create("a1c");
        child->AddComponent<Probe>("a1c");
        child->GetTransform()->SetParent(a1->GetTransform());
        GameObject::Create("a2")->AddComponent<Probe>("a2");
    });
    SceneManager::RegisterScene("B", [](Scene&) {
        GameObject::Create("b1")->AddComponent<Probe>("b1");
        auto b2 = GameObject::Create("b2")->AddComponent<Probe>("b2");
        // Disabling after adding is early enough here: a load wakes its objects once this function
        // has built them, so b2 gets Awake but no OnEnable.
        b2->SetEnabled(false);
    });
}

TEST_F(LifecycleTest, SceneLoadWakesEverythingBeforeAnyStartAndUnloadsWhatIsNotKept) {
    RegisterScenes();
    auto kept = MakeProbe("kept", true);
    Object::DontDestroyOnLoad(kept);
    std::vector<std::string> atLoaded;
    SceneManager::SceneLoaded().Subscribe([&](Scene scene, LoadSceneMode) {
        // The journal is copied while the event runs, which freezes what had happened by then. The
        // name check keeps the later load of B from overwriting it.
        if (scene.Name() == "A") atLoaded = Journal();
    });

    SceneManager::LoadScene("A");
    EXPECT_EQ(IndexOf("a1:Awake"), -1) << "a single load is done by the next frame, not inside the call";
    // A delta of 0.02 makes one fixed step fall in this frame. The checks below need it, since a
    // missing FixedUpdate entry has index -1 and would fail the comparison with Start.
    Frame(0.02);
    // Awake then OnEnable per object, every object of the load before any Start.
    const std::vector<std::string> wake = {"a1:Awake", "a1:OnEnable", "a1c:Awake", "a1c:OnEnable", "a2:Awake",
                                           "a2:OnEnable"};
    ASSERT_GE(Journal().size(), wake.size());
    // The kept probe woke earlier and has entries ahead of the scene's, so the comparison starts
    // from where a1 wakes.
    int first = IndexOf("a1:Awake");
    for (std::size_t i = 0; i < wake.size(); ++i) EXPECT_EQ(Journal()[first + i], wake[i]);
    for (const char* name : {"a1", "a1c", "a2"}) {
        const std::string label = name;
        EXPECT_GT(IndexOf(label + ":Start"), IndexOf("a2:OnEnable"));
        EXPECT_LT(IndexOf(label + ":Start"), IndexOf(label + ":FixedUpdate")) << label;
        EXPECT_LT(IndexOf(label + ":Start"), IndexOf(label + ":Update")) << label;
    }
    // The loaded event comes after the wake and before the starts.
    EXPECT_NE(std::find(atLoaded.begin(), atLoaded.end(), "a2:OnEnable"), atLoaded.end());
    EXPECT_EQ(std::find(atLoaded.begin(), atLoaded.end(), "a1:Start"), atLoaded.end());

    auto a1 = GameObject::Find("a1");
    auto a1c = GameObject::Find("a1c");
    ASSERT_NE(a1, nullptr);
    Journal().clear();
    SceneManager::LoadScene("B");
    Frame(0.02);

    EXPECT_EQ(a1, nullptr);
    EXPECT_EQ(a1c, nullptr);
    EXPECT_NE(kept, nullptr);
    // A kept object lives outside the registered scenes, which shows as a build index of -1.
    EXPECT_EQ(kept->GetGameObject()->GetScene().BuildIndex(), -1);
    // The old scene goes first: OnDisable of a tree, then its OnDestroy; then the new one wakes.
    EXPECT_LT(IndexOf("a1:OnDisable"), IndexOf("a1:OnDestroy"));
    // The child is disabled before its parent is destroyed, so OnDisable can still use the rest of
    // the tree.
    EXPECT_LT(IndexOf("a1c:OnDisable"), IndexOf("a1:OnDestroy"));
    EXPECT_LT(IndexOf("a2:OnDestroy"), IndexOf("b1:Awake"));
    EXPECT_EQ(CountOf("b2:Awake"), 1) << "a disabled behaviour still wakes";
    EXPECT_EQ(CountOf("b2:OnEnable"), 0);
    EXPECT_EQ(CountOf("b2:Start"), 0);
    EXPECT_EQ(CountOf("kept:OnDisable"), 0);
    EXPECT_EQ(CountOf("kept:Update"), 1) << "kept objects go on running";
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "B");
}

TEST_F(LifecycleTest, RuntimeObjectsWakeAtOnceAndStartBeforeTheirFirstUpdate) {
    auto probe = MakeProbe("p", true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    EXPECT_EQ(probe->GetGameObject()->GetScene(), SceneManager::GetActiveScene());
    Frame(0.05); // two fixed steps
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:FixedUpdate",
                                                   "p:FixedUpdate", "p:Update", "p:LateUpdate"}));

    // Inactive object: nothing until it is activated; a disabled behaviour wakes but is not enabled.
    Journal().clear();
    auto sleeper = GameObject::Create("s");
    sleeper->SetActive(false);
    auto s = sleeper->AddComponent<Probe>("s");
    auto d = sleeper->AddComponent<Probe>("d");
    d->SetEnabled(false);
    EXPECT_TRUE(Journal().empty());
    sleeper->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"s:Awake", "s:OnEnable", "d:Awake"}));
    // The behaviour already woke with its object, so enabling it adds OnEnable alone; its Start
    // waits for the next frame.
    d->SetEnabled(true);
    EXPECT_EQ(Journal().back(), "d:OnEnable");
    Frame();
    EXPECT_EQ(CountOf("s:Start"), 1);
    EXPECT_EQ(CountOf("d:Start"), 1);
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationDoesNotWakeAgain) {
    auto root = MakeProbe("root", true);
    auto child = GameObject::Create("child")->AddComponent<Probe>("child", true);
    child->GetTransform()->SetParent(root->GetTransform());
    Frame();
    Journal().clear();

    root->GetGameObject()->SetActive(false);
    // The parent is told first. The child's own flag stays true, and it counts as inactive because
    // of the parent, so activating the parent is enough to bring it back.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"root:OnDisable", "child:OnDisable"}));
    EXPECT_FALSE(child->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(child->GetGameObject()->ActiveSelf());
    Frames(2);
    // Both counts are still 1, from the frame before the deactivation; the two frames in between
    // added nothing.
    EXPECT_EQ(root->updates, 1);
    EXPECT_EQ(child->updates, 1);

    Journal().clear();
    root->GetGameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(CountOf("root:OnEnable"), 1);
    EXPECT_EQ(CountOf("child:OnEnable"), 1);
    // The three counts are added up, so a zero sum means that none of these callbacks came a
    // second time.
    EXPECT_EQ(CountOf("root:Awake") + CountOf("root:Start") + CountOf("child:Start"), 0);
    EXPECT_EQ(child->updates, 2);
}

// Overrides the engine cannot see from outside, or that sit in an intermediate base, are still called.
class HiddenUpdate : public Behaviour {
public:
    int calls = 0;

private:
    // The override is private, yet a call through the virtual function of the base class still
    // reaches it.
    void Update() override { ++calls; }
};
class ProtectedFixed : public Behaviour {
public:
    int calls = 0;

protected:
    void FixedUpdate() override { ++calls; }
};
class InheritsLateUpdate : public ProtectedFixed {
public:
    int lateCalls = 0;
    void LateUpdate() override { ++lateCalls; }
};
// Adds nothing of its own: LateUpdate comes from one level up and FixedUpdate from two.
class Derived : public InheritsLateUpdate {};

TEST_F(LifecycleTest, CallbacksAreFoundWhateverTheirAccessOrWhereTheyAreDeclared) {
    auto object = GameObject::Create("o");
    auto hidden = object->AddComponent<HiddenUpdate>();
    auto derived = object->AddComponent<Derived>();
    // A delta equal to the fixed step gives one fixed update a frame, hence 2 for both kinds of
    // counter.
    Frames(2, 0.02);
    EXPECT_EQ(hidden->calls, 2);
    EXPECT_EQ(derived->calls, 2);
    EXPECT_EQ(derived->lateCalls, 2);
}

class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("update failed"); }
};

TEST_F(LifecycleTest, AnExceptionInACallbackIsLoggedAndTheLoopGoesOn) {
    // The thrower is added before the good probe, so its exception comes up ahead of the probe's
    // turn. It is not disabled for throwing, which is why three frames log three exceptions.
    GameObject::Create("bad")->AddComponent<Thrower>();
    auto good = MakeProbe("good");
    Frames(3);
    EXPECT_EQ(good->updates, 3);
    EXPECT_EQ(log->Count(LogType::Exception), 3u);
    EXPECT_TRUE(log->HasLine(LogType::Exception, "update failed"));
}

// Destroying or disabling from inside the update list must neither skip nor repeat the others.
class Disabler : public Behaviour {
public:
    std::vector<Ref<Behaviour>> targets;
    void Update() override {
        for (auto& target : targets) target->SetEnabled(false);
        // The list is emptied so that the second frame changes nothing and shows just the lasting
        // effect of the first.
        targets.clear();
    }
};

TEST_F(LifecycleTest, ChangesToTheUpdateListDuringUpdateTakeEffectSafely) {
    auto first = MakeProbe("first");
    auto disabler = GameObject::Create("d")->AddComponent<Disabler>();
    auto later = MakeProbe("later");
    auto spare = MakeProbe("spare");
    // Updates run in the order of creation: first, disabler, later, spare. One target has
    // therefore had its turn and the other has not. The spare comes right after a removed entry,
    // where a list that closed its gap during the loop would skip it.
    disabler->targets = {later, first};
    Frame();
    EXPECT_EQ(first->updates, 1) << "ran before it was disabled";
    EXPECT_EQ(later->updates, 0) << "disabled before its turn";
    EXPECT_EQ(spare->updates, 1);
    Frame();
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(spare->updates, 2);
}

} // namespace
