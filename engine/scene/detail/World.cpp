/*
 * Owns the one world and takes objects through their lives. Refreshing a tree recomputes activity
 * and syncs each behaviour, which runs Awake, OnEnable or OnDisable and puts a new one on the
 * start list; the start step then moves it to the per-frame lists. Destruction sets flags, runs
 * the callbacks, unhooks the object and parks its owner in the graveyard. User callbacks can
 * re-enter nearly all of this, so flags are set before a callback runs and walks use copies or
 * lists that tolerate holes.
 */
#include "engine/scene/detail/World.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace Engine::Detail {
namespace {

constexpr std::uint32_t kNoSlot = 0xffffffffu;
// Callbacks that spawn objects while a tree or scene is being torn down get this many more rounds.
constexpr int kTearDownRounds = 16;

World*& WorldSlot() {
    // Never freed: objects destroyed at exit must not find the engine gone.
    static World* world = new World();
    return world;
}

std::unique_ptr<SceneData> StartupScene(World& world) {
    // Takes the world as a parameter because World's constructor calls this, before TheWorld() can
    // return it.
    auto scene = std::make_unique<SceneData>();
    scene->handle = world.nextSceneHandle++;
    scene->name = "Untitled";
    scene->buildIndex = -1;
    // Awake from the start, so behaviours on active objects added here can wake at once.
    scene->awake = true;
    scene->loaded = true;
    return scene;
}

void CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    // Parents come before their children, which also sets the order of the destruction callbacks.
    out.push_back(&object);
    for (const auto& child : SceneAccess::Children(object)) CollectTree(*child, out);
}

void AddToFrameLists(Behaviour& behaviour, std::uint32_t callbacks) {
    World& world = TheWorld();
    if (callbacks & kUpdate) world.updates.Add(behaviour);
    if (callbacks & kLateUpdate) world.lateUpdates.Add(behaviour);
    if (callbacks & kFixedUpdate) world.fixedUpdates.Add(behaviour);
}

void RemoveFromAllLists(Behaviour& behaviour) {
    World& world = TheWorld();
    world.starts.Remove(behaviour);
    world.updates.Remove(behaviour);
    world.lateUpdates.Remove(behaviour);
    world.fixedUpdates.Remove(behaviour);
}

} // namespace

// ---- CallbackList

void CallbackList::Add(Behaviour& behaviour) {
    // The behaviour itself stores its index in this list, so adding and removing need no search,
    // and adding twice does nothing.
    std::uint32_t& slot = SceneAccess::Slot(behaviour, slot_);
    if (slot != kNoSlot) return;
    slot = static_cast<std::uint32_t>(items_.size());
    items_.push_back(&behaviour);
}

void CallbackList::Remove(Behaviour& behaviour) {
    std::uint32_t& slot = SceneAccess::Slot(behaviour, slot_);
    if (slot == kNoSlot) return;
    // Leaves a hole instead of erasing: a loop walking the list by index skips nobody, and the
    // other stored indexes stay right.
    items_[slot] = nullptr;
    slot = kNoSlot;
    ++holes_;
}

void CallbackList::Compact() {
    if (holes_ == 0) return;
    std::size_t kept = 0;
    for (Behaviour* behaviour : items_) {
        if (!behaviour) continue;
        // Closes the holes in order: [A, null, C] becomes [A, C] and C's stored index goes from 2
        // to 1. As items move, this must not run during a walk by index.
        SceneAccess::Slot(*behaviour, slot_) = static_cast<std::uint32_t>(kept);
        items_[kept++] = behaviour;
    }
    items_.resize(kept);
    holes_ = 0;
}

void CallbackList::Clear() {
    for (Behaviour* behaviour : items_) {
        // A stale index would make a later Add do nothing and a later Remove write outside the
        // emptied list.
        if (behaviour) SceneAccess::Slot(*behaviour, slot_) = kNoSlot;
    }
    items_.clear();
    holes_ = 0;
}

// ---- World

World::World() {
    scenes.push_back(StartupScene(*this));
    activeScene = scenes.back()->handle;
}

World& TheWorld() { return *WorldSlot(); }

void ResetWorld() {
    World*& slot = WorldSlot();
    World* old = slot;
    // Routine frames go while their hosts and the old world are still in place, as their locals'
    // destructors may use both.
    DropAllRoutines(old->tasks);
    old->endOfFrame.clear();
    for (auto& scene : old->scenes) {
        // Objects are marked destroyed without OnDisable or OnDestroy.
        for (auto& root : scene->roots) SceneAccess::ForgetTree(*root);
    }
    if (old->keptScene) {
        for (auto& root : old->keptScene->roots) SceneAccess::ForgetTree(*root);
    }
    old->starts.Clear();
    old->updates.Clear();
    old->lateUpdates.Clear();
    old->fixedUpdates.Clear();
    // The fresh world is in place before the old objects' destructors run, in case they reach for the engine.
    slot = new World();
    delete old;
}

// ---- Scenes and hierarchy

SceneData* SceneAccess::FindScene(int handle) {
    // Detach writes 0 for an object in no scene.
    if (handle == 0) return nullptr;
    World& world = TheWorld();
    for (auto& scene : world.scenes) {
        if (scene->handle == handle) return scene.get();
    }
    if (world.keptScene && world.keptScene->handle == handle) return world.keptScene.get();
    return nullptr;
}

SceneData* SceneAccess::SceneOf(const GameObject& object) {
    const GameObject* root = &object;
    while (const GameObject* parent = ParentObject(*root)) root = parent;
    return FindScene(root->sceneHandle_);
}

SceneData& SceneAccess::TargetScene() {
    World& world = TheWorld();
    // A scene under construction takes new objects first, then the active scene unless it is the
    // kept one, then the first scene in the list.
    if (world.building) return *world.building;
    if (SceneData* active = FindScene(world.activeScene); active && !active->kept) return *active;
    if (world.scenes.empty()) {
        // Everything was unloaded (after a quit, say): new objects get a fresh start-up scene.
        world.scenes.push_back(StartupScene(world));
    }
    // Falling back also makes that scene the active one, so this lookup can change state.
    world.activeScene = world.scenes.front()->handle;
    return *world.scenes.front();
}

void SceneAccess::AddRoot(SceneData& scene, std::shared_ptr<GameObject> object) {
    object->sceneHandle_ = scene.handle;
    object->transform_->parent_ = nullptr;
    scene.roots.push_back(std::move(object));
}

std::shared_ptr<GameObject> SceneAccess::Detach(GameObject& object) {
    std::shared_ptr<GameObject> owner;
    auto take = [&](std::vector<std::shared_ptr<GameObject>>& list) {
        auto found = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.get() == &object; });
        if (found == list.end()) return;
        // The caller now holds the list's share of ownership and must store it, or the object may
        // die. The result is null when no list held the object.
        owner = std::move(*found);
        list.erase(found);
    };
    if (Transform* parent = object.transform_->parent_) {
        take(parent->children_);
        object.transform_->parent_ = nullptr;
    } else if (SceneData* scene = FindScene(object.sceneHandle_)) {
        take(scene->roots);
    }
    object.sceneHandle_ = 0;
    return owner;
}

GameObject* SceneAccess::ParentObject(const GameObject& object) {
    Transform* parent = object.transform_->parent_;
    return parent ? parent->gameObject_ : nullptr;
}

const std::vector<std::shared_ptr<GameObject>>& SceneAccess::Children(const GameObject& object) {
    return object.transform_->children_;
}

// ---- Lifecycle

void SceneAccess::RefreshTree(GameObject& object) {
    if (object.IsDestroyed()) return;
    GameObject* parent = ParentObject(object);
    // Set before the children are visited, since each child reads its parent's value: an object
    // with activeSelf_ true under an inactive parent becomes inactive.
    object.activeInHierarchy_ = object.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    // Callbacks may add, remove or move components and children: walk copies (the graveyard keeps what is
    // destroyed meanwhile alive until the end of the frame).
    std::vector<Component*> components;
    components.reserve(object.components_.size());
    for (auto& component : object.components_) components.push_back(component.get());
    for (Component* component : components) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) SyncBehaviour(*behaviour);
    }
    std::vector<GameObject*> children;
    for (auto& child : object.transform_->children_) children.push_back(child.get());
    for (GameObject* child : children) {
        // A child that a callback moved elsewhere is skipped; SetParent has already refreshed it
        // there.
        if (ParentObject(*child) == &object) RefreshTree(*child);
    }
}

bool SceneAccess::CanHostRoutines(const Behaviour& behaviour) {
    const GameObject* object = behaviour.gameObject_;
    return !behaviour.IsDestroyed() && !behaviour.destroying_ && behaviour.enabled_ && object &&
           object->activeInHierarchy_;
}

void SceneAccess::SyncBehaviour(Behaviour& behaviour) {
    if (behaviour.IsDestroyed()) return;
    // A lambda because the answer is needed twice: Awake may deactivate, move or destroy the
    // object before the second test.
    auto activeNow = [&behaviour] {
        const GameObject* object = behaviour.gameObject_;
        if (behaviour.destroying_ || !object || !object->activeInHierarchy_) return false;
        const SceneData* scene = SceneOf(*object);
        return scene && scene->awake;
    };
    if (!behaviour.awoken_ && activeNow()) {
        // Set before the call, so a re-entrant sync cannot run Awake again. Awake does not depend
        // on enabled_: a disabled behaviour on an active object still wakes.
        behaviour.awoken_ = true;
        Guarded([&] { behaviour.Awake(); });
    }
    const bool enable = behaviour.awoken_ && behaviour.enabled_ && activeNow();
    if (enable && !behaviour.enabledState_) {
        behaviour.enabledState_ = true;
        // Listed before OnEnable runs, so that an OnEnable which disables the behaviour again is undone in full.
        if (behaviour.started_) {
            // A behaviour that has had its Start goes straight back to the frame lists; otherwise
            // it waits on the start list and gets no Update before Start.
            AddToFrameLists(behaviour, behaviour.callbacks_);
        } else {
            TheWorld().starts.Add(behaviour);
        }
        Guarded([&] { behaviour.OnEnable(); });
    } else if (!enable && behaviour.enabledState_) {
        behaviour.enabledState_ = false;
        // Off the lists and without routines before OnDisable runs, so OnDisable can enable it
        // again without this undoing that.
        RemoveFromAllLists(behaviour);
        StopRoutines(behaviour);
        Guarded([&] { behaviour.OnDisable(); });
    }
    // Covers behaviours that changed no enabled state here, such as one disabled before it ever
    // woke but already hosting routines.
    if (HasTasks(behaviour) && !CanHostRoutines(behaviour)) StopRoutines(behaviour);
}

void SceneAccess::StopRoutines(Behaviour& behaviour) {
    if (!HasTasks(behaviour)) return;
    // Stopping runs destructors of routine locals, which may stop or start routines: work on a copy.
    std::vector<RoutineTask*> tasks = *behaviour.routines_;
    for (RoutineTask* task : tasks) StopTask(*task);
}

void SceneAccess::RemoveTask(Behaviour& behaviour, RoutineTask* task) {
    if (!behaviour.routines_) return;
    auto& tasks = *behaviour.routines_;
    auto found = std::find(tasks.begin(), tasks.end(), task);
    if (found != tasks.end()) {
        *found = tasks.back();
        tasks.pop_back();
    }
}

void SceneAccess::RunStarts() {
    World& world = TheWorld();
    // Behaviours enabled while these Starts run wait for the next start step.
    const std::size_t count = world.starts.Size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = world.starts.At(i);
        // A hole: an earlier Start disabled or destroyed this one.
        if (!behaviour) continue;
        world.starts.Remove(*behaviour);
        // Set before Start, so that disabling and enabling again inside it leads to the frame
        // lists and not to a second Start.
        behaviour->started_ = true;
        Guarded([&] { behaviour->Start(); });
        // Start may have disabled it. If it was already listed again meanwhile, Add ignores the
        // repeat.
        if (behaviour->enabledState_) AddToFrameLists(*behaviour, behaviour->callbacks_);
    }
    world.starts.Compact();
}

void SceneAccess::Broadcast(std::uint32_t callback, bool value) {
    std::vector<Behaviour*> targets;
    ForEachGameObject(false, [&](Object& object) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(&object)) {
            if (behaviour->enabledState_ && (behaviour->callbacks_ & callback)) targets.push_back(behaviour);
        }
        return true;
    });
    for (Behaviour* behaviour : targets) {
        // Checked again because an earlier target's callback may have disabled or destroyed this
        // one.
        if (!behaviour->enabledState_ || behaviour->IsDestroyed()) continue;
        Guarded([&] {
            if (callback == kApplicationFocus) {
                behaviour->OnApplicationFocus(value);
            } else if (callback == kApplicationPause) {
                behaviour->OnApplicationPause(value);
            } else {
                behaviour->OnApplicationQuit();
            }
        });
    }
}

// ---- Destruction

void SceneAccess::DestroyNow(Object& object) {
    if (object.IsDestroyed()) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        DestroyGameObjectNow(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        // The hierarchy links live in the transform, and an object without one could not be walked
        // or detached.
        if (dynamic_cast<Transform*>(component)) {
            Log::Error("Destroying the transform component is not allowed; destroy its game object instead.");
            return;
        }
        DestroyComponentNow(*component);
    } else {
        MarkDestroyed(object);
    }
}

void SceneAccess::DestroyGameObjectNow(GameObject& object) {
    // A callback of the tree being destroyed may ask for it again: once is enough.
    if (object.IsDestroyed() || object.destroying_) return;
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // OnDisable for the whole tree first, then OnDestroy.
    std::vector<Behaviour*> behaviours;
    for (GameObject* member : tree) {
        // The whole tree is flagged before the first callback. The flag makes SyncBehaviour see
        // each behaviour as inactive, so enabled ones get OnDisable and none can wake or be
        // enabled again.
        member->destroying_ = true;
        for (auto& component : member->components_) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                behaviour->destroying_ = true;
                behaviours.push_back(behaviour);
            }
        }
    }
    for (Behaviour* behaviour : behaviours) SyncBehaviour(*behaviour);
    for (Behaviour* behaviour : behaviours) {
        // A behaviour that never woke gets no OnDestroy.
        if (behaviour->awoken_ && !behaviour->IsDestroyed()) Guarded([&] { behaviour->OnDestroy(); });
    }
    if (object.IsDestroyed()) return;
    std::shared_ptr<GameObject> owner = Detach(object);
    // Whatever the callbacks attached to the tree goes with it.
    ForgetTree(object);
    // Keeps the memory alive for callers up the stack that still hold plain pointers to it.
    if (owner) TheWorld().graveyard.push_back(std::move(owner));
}

void SceneAccess::DestroyComponentNow(Component& component) {
    if (component.IsDestroyed()) return;
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour) {
        if (behaviour->destroying_) return;
        behaviour->destroying_ = true;
        SyncBehaviour(*behaviour);
        if (behaviour->awoken_) Guarded([&] { behaviour->OnDestroy(); });
        // OnDestroy has run since the sync cleared these, so they are cleared once more.
        RemoveFromAllLists(*behaviour);
        StopRoutines(*behaviour);
    }
    // OnDestroy may have destroyed the whole game object, which has then marked this component
    // already.
    if (component.IsDestroyed()) return;
    MarkDestroyed(component);
    if (GameObject* object = component.gameObject_) {
        auto& list = object->components_;
        auto found = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.get() == &component; });
        if (found != list.end()) {
            // The graveyard's share keeps the component valid for the lines below and for callers
            // still using it.
            TheWorld().graveyard.push_back(std::move(*found));
            list.erase(found);
        }
    }
    component.gameObject_ = nullptr;
}

void SceneAccess::ForgetTree(GameObject& object) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* member : tree) {
        MarkDestroyed(*member);
        for (auto& component : member->components_) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                behaviour->destroying_ = true;
                // Cleared directly rather than through SyncBehaviour, so no OnDisable runs.
                behaviour->enabledState_ = false;
                RemoveFromAllLists(*behaviour);
                StopRoutines(*behaviour);
            }
            MarkDestroyed(*component);
        }
    }
}

void SceneAccess::TearDownScene(SceneData& scene) {
    // Objects that callbacks add to this scene from now on do not wake, as waking needs an awake
    // scene.
    scene.awake = false;
    for (int round = 0; round < kTearDownRounds && !scene.roots.empty(); ++round) {
        std::vector<GameObject*> roots;
        // Each round takes the roots present now; roots spawned by its callbacks are left for the
        // next round.
        for (auto& root : scene.roots) roots.push_back(root.get());
        for (GameObject* root : roots) DestroyGameObjectNow(*root);
    }
    World& world = TheWorld();
    for (auto& root : scene.roots) {
        // Whatever is still left after the last round goes without lifecycle callbacks, which
        // guarantees an end.
        ForgetTree(*root);
        world.graveyard.push_back(std::move(root));
    }
    scene.roots.clear();
}

void SceneAccess::ProcessDestroyQueue() {
    World& world = TheWorld();
    const double now = world.clock.time;
    // Entries still waiting move to the front and due ones to the back, each group in its old
    // order. At time 5, delays ending at 7, 5 and 3 leave 7 waiting and queue 5, then 3.
    auto due = std::stable_partition(world.delayedDestroys.begin(), world.delayedDestroys.end(),
                                     [now](const DelayedDestroy& entry) { return entry.time > now; });
    for (auto it = due; it != world.delayedDestroys.end(); ++it) world.destroyQueue.push_back(std::move(it->object));
    world.delayedDestroys.erase(due, world.delayedDestroys.end());
    // OnDestroy may destroy more; a few rounds settle it, the rest waits for the next frame.
    for (int round = 0; round < kTearDownRounds && !world.destroyQueue.empty(); ++round) {
        // Taking the batch out lets callbacks queue further destroys without disturbing this loop;
        // those form the next round.
        std::vector<Ref<Object>> batch = std::move(world.destroyQueue);
        world.destroyQueue.clear();
        for (auto& ref : batch) {
            if (Object* object = ref.Get()) DestroyNow(*object);
        }
    }
}

} // namespace Engine::Detail
