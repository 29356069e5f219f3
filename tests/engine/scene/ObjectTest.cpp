/*
 * Checks the life of objects and the references to them: delayed and immediate destruction,
 * component and name searches, and copying with Instantiate. A Ref does not own its object; it
 * turns null once the object is destroyed but keeps its identity and hash. Destroy waits for the
 * end of a frame while DestroyImmediate acts within the call, and the tests tell the two apart by
 * looking at refs before and after a frame. Small behaviours destroy themselves or others from
 * inside callbacks, and the journal records what still ran.
 */
#include "tests/engine/scene/SceneTestSupport.h"

#include "engine/scene/RefMap.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneManager.h"

#include <unordered_set>

using namespace Engine;
using namespace SceneTests;

namespace {

class ObjectTest : public SceneTest {};

// Destroys its target during Update and records what it sees afterwards.
class Destroyer : public Behaviour {
public:
    Ref<Object> target;
    bool sawTargetAfterDestroy = false;
    void Update() override {
        if (!target) return;
        Object::Destroy(target);
        // Expected to be true: the object is only marked for destruction, so refs to it stay valid
        // for the rest of the frame.
        sawTargetAfterDestroy = target != nullptr;
        // Letting go of the target makes later updates return early instead of asking for the same
        // destruction again.
        target = nullptr;
    }
};

TEST_F(ObjectTest, DestroyHappensAtTheEndOfTheFrameAndOnlyThenRefsTurnNull) {
    auto victim = MakeProbe("victim", true);
    auto child = GameObject::Create("child");
    child->GetTransform()->SetParent(victim->GetTransform());
    // The ref is taken before the frame, since the probe cannot be asked for its object once it is
    // gone.
    Ref<GameObject> object = victim->GetGameObject();
    auto destroyer = GameObject::Create("d")->AddComponent<Destroyer>();
    destroyer->target = object;
    Frame();

    EXPECT_TRUE(destroyer->sawTargetAfterDestroy);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(victim, nullptr);
    EXPECT_EQ(child, nullptr) << "children go with their parent";
    // It lived through the rest of the frame, then OnDisable and OnDestroy.
    EXPECT_LT(IndexOf("victim:LateUpdate"), IndexOf("victim:OnDisable"));
    EXPECT_LT(IndexOf("victim:OnDisable"), IndexOf("victim:OnDestroy"));
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
    // Using a dead ref through the arrow throws, while Get() returns null. Code that may hold a
    // destroyed object has to test the ref before it calls through it.
    EXPECT_THROW(object->Name(), MissingReferenceError);
    EXPECT_EQ(object.Get(), nullptr);
}

TEST_F(ObjectTest, DestroyBetweenFramesWaitsForTheEndOfTheNextFrame) {
    auto probe = MakeProbe("p", true);
    // Between frames there is no current frame to finish, so the object still gets one full frame,
    // with its Update, before it goes.
    Object::Destroy(probe->GetGameObject());
    EXPECT_NE(probe, nullptr);
    Frame();
    EXPECT_EQ(probe, nullptr);
    EXPECT_EQ(CountOf("p:Update"), 1);
}

TEST_F(ObjectTest, DelayedDestroyWaitsForScaledTime) {
    auto probe = MakeProbe("p");
    Object::Destroy(probe->GetGameObject(), 1.0f);
    // Three frames of 0.25 make 0.75 seconds, short of the delay of 1. The fourth reaches 1.0 and
    // the object goes at the end of that frame.
    Frames(3, 0.25);
    EXPECT_NE(probe, nullptr);
    Frame(0.25);
    EXPECT_EQ(probe, nullptr);
}

TEST_F(ObjectTest, DestroyImmediateAndComponentDestroy) {
    auto object = GameObject::Create("o");
    auto kept = object->AddComponent<Probe>("kept");
    auto removed = object->AddComponent<Probe>("removed");
    // Destroying a component leaves its object and the other components in place; destroying the
    // object further down takes the remaining component along.
    Object::Destroy(removed);
    Frame();
    EXPECT_EQ(removed, nullptr);
    EXPECT_EQ(CountOf("removed:OnDestroy"), 1);
    EXPECT_EQ(object->GetComponents<Probe>().size(), 1u);
    EXPECT_NE(kept, nullptr);

    Object::DestroyImmediate(object);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(kept, nullptr);
    EXPECT_EQ(CountOf("kept:OnDestroy"), 1);

    // The transform cannot go on its own.
    auto other = GameObject::Create("other");
    // The request is refused with one logged error, and the transform stays.
    Object::DestroyImmediate(other->GetTransform());
    EXPECT_NE(other->GetTransform(), nullptr);
    EXPECT_EQ(log->Count(LogType::Error), 1u);
}

TEST_F(ObjectTest, OnlyBehavioursThatWokeGetOnDestroy) {
    auto object = GameObject::Create("o");
    object->SetActive(false);
    auto sleeper = object->AddComponent<Probe>("sleeper");
    // The object was inactive from before the component was added, so the probe never woke and
    // goes without any callback.
    Object::Destroy(object);
    Frame();
    EXPECT_EQ(sleeper, nullptr);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(ObjectTest, RefsKeepTheirIdentityAndHashWhenTheObjectIsDestroyed) {
    auto object = GameObject::Create("o");
    Ref<GameObject> copy = object;
    Ref<Object> base = object;
    std::unordered_set<Ref<GameObject>> set{object};
    // The hash is taken while the object is alive, to compare with the one after its destruction.
    // If it changed, a ref stored in a set or map could no longer be found there.
    const std::size_t hash = std::hash<Ref<GameObject>>{}(object);
    EXPECT_EQ(copy, object);
    EXPECT_EQ(base, object);
    EXPECT_NE(Ref<GameObject>(GameObject::Create("other")), object);

    Object::DestroyImmediate(object);
    EXPECT_EQ(copy, nullptr);
    // A dead ref equals null and still equals other refs to the same object, so two refs can both
    // be null and yet be told apart by what they once pointed to.
    EXPECT_EQ(copy, object);
    EXPECT_EQ(std::hash<Ref<GameObject>>{}(copy), hash);
    EXPECT_EQ(set.count(copy), 1u);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Ref<GameObject>(), nullptr);
}

// Destroys itself from the inside: in Update, and from a routine that then goes on to its next wait.
class SelfDestroyer : public Behaviour {
public:
    bool fromRoutine = false;
    void Start() override {
        if (fromRoutine) StartCoroutine(DestroyHost(this));
    }
    void Update() override {
        if (!fromRoutine) {
            // The object destroys itself in the middle of its own Update, and the next line still
            // calls Name(). The engine therefore has to keep the memory alive until the callback
            // has returned.
            Object::DestroyImmediate(GetGameObject());
            Journal().push_back("after destroy: " + Name());
        }
    }
    // Creating an object during destruction is part of the test: the scene's list of objects grows
    // while another object is being removed from it.
    void OnDestroy() override { GameObject::Create("spawned in OnDestroy"); }
    static Routine DestroyHost(SelfDestroyer* self) {
        co_await NextFrame{};
        // This removes the component and not its object, which is why the object named "in
        // routine" is still counted at the end. After this line the routine no longer touches
        // self.
        Object::DestroyImmediate(self);
        Journal().push_back("routine goes on");
        // The routine belongs to the destroyed component, so this wait is not resumed and the
        // entry after it stays out of the journal.
        co_await NextFrame{};
        Journal().push_back("never");
    }
};

TEST_F(ObjectTest, ObjectsCanDestroyThemselvesFromTheirOwnCallbacksAndRoutines) {
    auto inUpdate = GameObject::Create("in update")->AddComponent<SelfDestroyer>();
    auto inRoutine = GameObject::Create("in routine")->AddComponent<SelfDestroyer>();
    // Setting the flag after adding the component is in time, because Start does not run until the
    // next frame.
    inRoutine->fromRoutine = true;
    auto bystander = MakeProbe("bystander");
    // Three frames are needed for the routine: Start launches it in the first, it destroys its
    // host in the second, and the third would resume it if it were still running.
    Frames(3);
    EXPECT_EQ(inUpdate, nullptr);
    EXPECT_EQ(inRoutine, nullptr);
    EXPECT_EQ(bystander->updates, 3);
    EXPECT_EQ(Journal().back(), "routine goes on");
    EXPECT_EQ(CountOf("after destroy: in update"), 1);
    // The bystander, the routine's object (only its component went) and one object from each OnDestroy.
    EXPECT_EQ(Object::FindObjectsOfType<GameObject>().size(), 4u);
}

// GetComponent and friends see derived types.
class Base : public Behaviour {};
class Special : public Base {};
class Marker : public Behaviour {};

TEST_F(ObjectTest, ComponentSearchesIncludeDerivedTypesAndRespectActivity) {
    auto root = GameObject::Create("root");
    auto special = root->AddComponent<Special>();
    auto plain = root->AddComponent<Base>();
    auto child = GameObject::Create("child");
    child->GetTransform()->SetParent(root->GetTransform());
    auto grandchild = GameObject::Create("grandchild");
    grandchild->GetTransform()->SetParent(child->GetTransform());
    auto hidden = grandchild->AddComponent<Marker>();
    auto between = child->AddComponent<Base>();
    child->SetActive(false);

    // With several matches on one object, the component added first is returned; a derived type
    // counts as a match for its base.
    EXPECT_EQ(root->GetComponent<Base>(), special);
    EXPECT_EQ(root->GetComponents<Base>(), (std::vector<Ref<Base>>{special, plain}));
    EXPECT_EQ(root->GetComponent<Special>(), special);
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponent<Transform>().Get(), root->GetTransform());

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), hidden);
    // The root's two behaviours are found. Including inactive objects adds the one on the child
    // and the marker on the grandchild, which makes 4.
    EXPECT_EQ(root->GetComponentsInChildren<Behaviour>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Behaviour>(true).size(), 4u);
    EXPECT_EQ(hidden->GetComponentInParent<Base>(), special) << "inactive objects on the way up are passed over";
    EXPECT_EQ(hidden->GetComponentInParent<Base>(true), between);
    // The search upwards begins at the component's own object, so a marker can find itself.
    EXPECT_EQ(hidden->GetComponentInParent<Marker>(true), hidden);
    child->SetActive(true);
    EXPECT_EQ(hidden->GetComponentInParent<Base>(), between);
}

TEST_F(ObjectTest, FindByTypeAndByNameCoverTheLoadedScenes) {
    auto active = GameObject::Create("active");
    auto activeMarker = active->AddComponent<Marker>();
    auto inactive = GameObject::Create("inactive");
    auto inactiveMarker = inactive->AddComponent<Marker>();
    inactive->SetActive(false);
    auto kept = GameObject::Create("kept");
    auto keptMarker = kept->AddComponent<Marker>();
    Object::DontDestroyOnLoad(kept);
    auto child = GameObject::Create("leaf");
    child->GetTransform()->SetParent(active->GetTransform());

    EXPECT_EQ(Object::FindObjectsOfType<Marker>(), (std::vector<Ref<Marker>>{activeMarker, keptMarker}));
    EXPECT_EQ(Object::FindObjectsOfType<Marker>(true).size(), 3u);
    EXPECT_EQ(Object::FindObjectOfType<Behaviour>(), activeMarker);
    activeMarker->SetEnabled(false);
    EXPECT_EQ(Object::FindObjectOfType<Marker>(), activeMarker) << "a disabled behaviour on an active object counts";
    Object::DestroyImmediate(active);
    Object::DestroyImmediate(kept);
    // Both active markers are destroyed by now; the one left sits on an inactive object and is
    // found just when inactive ones are asked for.
    EXPECT_EQ(Object::FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Marker>(true), inactiveMarker);

    auto root = GameObject::Create("root");
    // The name is free again: the earlier leaf was a child of the object destroyed above and went
    // with it.
    auto leaf = GameObject::Create("leaf");
    leaf->GetTransform()->SetParent(root->GetTransform());
    EXPECT_EQ(GameObject::Find("leaf"), leaf);
    EXPECT_EQ(GameObject::Find("root/leaf"), leaf);
    EXPECT_EQ(GameObject::Find("/leaf"), nullptr) << "a leading slash matches roots only";
    EXPECT_EQ(GameObject::Find("inactive"), nullptr);
    root->SetActive(false);
    // The leaf's own flag is untouched, but an inactive parent hides it from a search by name.
    EXPECT_EQ(GameObject::Find("leaf"), nullptr);
}

// A component whose state and references must follow Instantiate.
class Holder : public Probe {
public:
    // Originals and copies share one label, so journal entries tell how many callbacks ran and in
    // which order, not on which holder.
    Holder() : Probe("holder") {}
    int value = 0;
    Ref<GameObject> child;
    Ref<Holder> peer;
    Ref<GameObject> outside;
    std::vector<Ref<Transform>> list;
    Holder* raw = nullptr; // fixed by the hook

    // The map gives the copied counterpart of a pointer into the tree. The refs above need no line
    // here, as the test shows them following the copy without the hook.
    void RemapReferences(const RefMap& map) override { raw = map.Map(raw); }
};

class NotCopyable : public Behaviour {
public:
    // A unique_ptr cannot be copied, which takes away the class's copy constructor and makes it
    // the case that Instantiate must turn down.
    std::unique_ptr<int> owned = std::make_unique<int>(1);
};

TEST_F(ObjectTest, InstantiateCopiesStateAndPointsInternalReferencesAtTheCopies) {
    auto outside = GameObject::Create("outside");
    auto tower = GameObject::Create("Tower");
    tower->GetTransform()->SetPosition(Vector3(1, 2, 3));
    auto top = GameObject::Create("Top");
    top->GetTransform()->SetParent(tower->GetTransform());
    top->GetTransform()->SetLocalPosition(Vector3(0, 5, 0));
    auto base = tower->AddComponent<Holder>();
    auto upper = top->AddComponent<Holder>();
    tower->AddComponent<NotCopyable>();
    base->value = 7;
    base->child = top;
    base->peer = upper;
    base->outside = outside;
    // One entry points into the tree and one out of it, so a single list covers both rules: the
    // first must move to the copy and the second must stay.
    base->list = {top->GetTransform(), outside->GetTransform()};
    base->raw = upper.Get();
    // The holder already woke when it was added. Disabling it now lets the test see that the
    // enabled state is copied as well.
    upper->SetEnabled(false);
    Journal().clear();

    Ref<GameObject> copy = Object::Instantiate(tower);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Tower(Clone)");
    EXPECT_NE(copy, tower);
    auto copyBase = copy->GetComponent<Holder>();
    ASSERT_NE(copyBase, nullptr);
    Transform* copyTop = copy->GetTransform()->Find("Top");
    ASSERT_NE(copyTop, nullptr);
    auto copyUpper = copyTop->GetComponent<Holder>();

    EXPECT_EQ(copyBase->value, 7);
    EXPECT_EQ(copyBase->child.Get(), copyTop->GetGameObject());
    EXPECT_EQ(copyBase->peer, copyUpper);
    EXPECT_EQ(copyBase->outside, outside) << "references out of the tree stay";
    EXPECT_EQ(copyBase->list[0].Get(), copyTop);
    EXPECT_EQ(copyBase->list[1].Get(), outside->GetTransform());
    EXPECT_EQ(copyBase->raw, copyUpper.Get());
    EXPECT_FALSE(copyUpper->Enabled());
    // A component that cannot be copied is left out and an error is logged, while the rest of the
    // tree is still copied.
    EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);
    EXPECT_TRUE(log->Contains(LogType::Error, "cannot be copied"));
    // The original is untouched.
    EXPECT_EQ(base->peer, upper);
    EXPECT_EQ(base->raw, upper.Get());
    // Placed where the original stands, in the active scene, and awake.
    EXPECT_EQ(copy->GetTransform()->Position(), Vector3(1, 2, 3));
    // The copied tower stands at (1, 2, 3) and its child keeps the local offset (0, 5, 0), which
    // adds up to (1, 7, 3).
    EXPECT_EQ(copyTop->Position(), Vector3(1, 7, 3));
    EXPECT_EQ(copy->GetScene(), SceneManager::GetActiveScene());
    // Three entries for two holders: the one on the tower wakes and is enabled, and the disabled
    // one on the child just wakes.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"holder:Awake", "holder:OnEnable", "holder:Awake"}));

    // From a component: the copy of that component; under a parent, local values kept.
    auto holderCopy = Object::Instantiate(upper, outside->GetTransform());
    ASSERT_NE(holderCopy, nullptr);
    EXPECT_NE(holderCopy, upper);
    EXPECT_EQ(holderCopy->GetTransform()->Parent(), outside->GetTransform());
    EXPECT_EQ(holderCopy->GetTransform()->LocalPosition(), Vector3(0, 5, 0));
}

} // namespace
