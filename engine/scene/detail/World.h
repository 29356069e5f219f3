#pragma once

// The engine's scene state, shared by the scene, routine and frame-loop sources. Not for use outside engine/scene.

#include "engine/core/Event.h"
#include "engine/log/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefMap.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StartupHooks.h"
#include "engine/scene/detail/RoutineTask.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Detail {

// Behaviours the frame loop calls. Removal leaves a hole while the list may be being walked; Compact() closes
// the holes. Each behaviour remembers its place, so adding and removing cost O(1).
class CallbackList {
public:
    explicit CallbackList(int slot) : slot_(slot) {}
    void Add(Behaviour& behaviour);
    void Remove(Behaviour& behaviour);
    std::size_t Size() const { return items_.size(); }
    Behaviour* At(std::size_t index) const { return items_[index]; }
    void Compact();
    void Clear();

private:
    int slot_;
    std::vector<Behaviour*> items_;
    std::size_t holes_ = 0;
};

struct SceneData {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool awake = false; // its objects wake as they come (false while it is built or torn down)
    bool loaded = false;
    bool kept = false;
    std::vector<std::shared_ptr<GameObject>> roots;
};

struct RegisteredScene {
    std::string name;
    SceneManager::SceneBuilder builder;
};

struct SceneOperation {
    enum class Kind { Load, Unload } kind = Kind::Load;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    int sceneHandle = 0;
    std::shared_ptr<AsyncOperation> operation;
};

struct DelayedDestroy {
    double time;
    Ref<Object> object;
};

struct Clock {
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    double accumulator = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    int frameCount = 0;
    bool inFixedStep = false;
};

struct ApplicationChange {
    bool focus; // else pause
    bool value;
};

// The launch's start-up hooks, each phase's run once.
struct StartupHookLists {
    std::vector<StartupHooks::Hook> beforeSceneLoad;
    std::vector<StartupHooks::Hook> afterSceneLoad;
    bool beforeRan = false;
    bool afterRan = false;
};

struct World {
    World();

    // Scenes
    std::vector<std::unique_ptr<SceneData>> scenes; // loaded, in load order; the kept scene is apart
    std::unique_ptr<SceneData> keptScene;
    int activeScene = 0;
    int nextSceneHandle = 1;
    SceneData* building = nullptr;
    std::vector<RegisteredScene> registered;
    std::vector<SceneOperation> sceneOperations;
    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    Event<Scene, Scene> activeSceneChanged;
    StartupHookLists startupHooks;

    // Frame lists
    CallbackList starts{0};
    CallbackList updates{1};
    CallbackList lateUpdates{2};
    CallbackList fixedUpdates{3};

    // Destruction
    std::vector<Ref<Object>> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    // Destroyed objects are freed at the end of the frame, so code still running on them stays safe.
    std::vector<std::shared_ptr<Object>> graveyard;

    // Routines
    std::vector<std::shared_ptr<RoutineTask>> tasks;
    std::vector<RoutineTask*> endOfFrame;

    // Frame loop
    Clock clock;
    std::vector<ApplicationChange> applicationChanges;
    bool hasFocus = true;
    bool paused = false;
    bool quit = false;
    bool inStep = false;
    Event<> preUpdate;
};

World& TheWorld();
void ResetWorld();
// Runs the phase's hooks the first time it is called for that phase.
void RunStartupHooks(StartupPhase phase);

// Runs an engine callback: what it throws is logged and goes no further.
template <class F>
void Guarded(F&& callback) {
    try {
        callback();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

// The engine's access to the private state of scene objects.
struct SceneAccess {
    static void MarkDestroyed(Object& object) { object.life_->alive = false; }

    // Scenes and hierarchy
    static SceneData* FindScene(int handle);
    static SceneData* SceneOf(const GameObject& object);
    static SceneData& TargetScene();
    static Scene MakeScene(int handle) { return Scene(handle); }
    static void AddRoot(SceneData& scene, std::shared_ptr<GameObject> object);
    static std::shared_ptr<GameObject> Detach(GameObject& object);
    static GameObject* ParentObject(const GameObject& object);
    static const std::vector<std::shared_ptr<GameObject>>& Children(const GameObject& object);
    static const std::vector<std::shared_ptr<Component>>& Components(const GameObject& object) {
        return object.components_;
    }

    // Lifecycle
    static void SetCallbacks(Behaviour& behaviour, std::uint32_t callbacks) { behaviour.callbacks_ = callbacks; }
    static void RefreshTree(GameObject& object);
    static void SyncBehaviour(Behaviour& behaviour);
    static bool CanHostRoutines(const Behaviour& behaviour);
    static void StopRoutines(Behaviour& behaviour);
    static void RemoveTask(Behaviour& behaviour, RoutineTask* task);
    static std::vector<RoutineTask*>& Tasks(Behaviour& behaviour) {
        if (!behaviour.routines_) behaviour.routines_ = std::make_unique<std::vector<RoutineTask*>>();
        return *behaviour.routines_;
    }
    static bool HasTasks(const Behaviour& behaviour) { return behaviour.routines_ && !behaviour.routines_->empty(); }
    static void RunStarts();
    static std::uint32_t& Slot(Behaviour& behaviour, int slot) { return behaviour.listSlots_[slot]; }
    // Application callbacks for every active and enabled behaviour that has one.
    static void Broadcast(std::uint32_t callback, bool value);

    // Destruction
    static void DestroyNow(Object& object);
    static void DestroyGameObjectNow(GameObject& object);
    static void DestroyComponentNow(Component& component);
    static void TearDownScene(SceneData& scene);
    static void ProcessDestroyQueue();
    // Marks a whole tree destroyed without callbacks.
    static void ForgetTree(GameObject& object);

    // Instantiate
    static std::shared_ptr<GameObject> CloneTree(const GameObject& source, RefMap& map, CloneTracker& tracker,
                                                 std::vector<Component*>& copies);
    static void PlaceClone(std::shared_ptr<GameObject> clone, const GameObject& source, Transform* parent,
                           bool worldPositionStays);
    static void SetLocalFrom(Transform& target, const Transform& source);
};

} // namespace Engine::Detail
