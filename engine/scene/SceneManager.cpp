/*
 * Keeps the list of registered scenes and carries out loading, unloading, merging and moving on
 * the shared World. Loads and unloads are checked and queued by the public calls, and
 * ProcessSceneOperations later runs them in the order asked, completing the AsyncOperation of each
 * one that has it. Merging, moving and changing the active scene take effect at once. Work is
 * passed on by scene handle rather than by pointer, and looked up again when needed, because
 * handlers and earlier operations may have removed a scene in between.
 */
#include "engine/scene/SceneManager.h"

#include "engine/log/Log.h"
#include "engine/scene/detail/SceneLoading.h"
#include "engine/scene/detail/World.h"

#include <algorithm>

namespace Engine {
namespace {

using Detail::SceneAccess;
using Detail::SceneData;
using Detail::SceneOperation;
using Detail::World;

// The position found is the build index. A result of -1 can go straight to QueueLoad, whose range
// check turns it into the logged error.
int IndexOfRegistered(std::string_view name) {
    const auto& registered = Detail::TheWorld().registered;
    for (std::size_t i = 0; i < registered.size(); ++i) {
        if (registered[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The queue entry and the caller share one AsyncOperation, which is how the caller sees the load
// complete. Without withOperation the result is null even though the load was queued, so null
// means failure only for the async forms.
std::shared_ptr<AsyncOperation> QueueLoad(int buildIndex, std::string_view what, LoadSceneMode mode,
                                          bool withOperation) {
    World& world = Detail::TheWorld();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(world.registered.size())) {
        Log::Error("Scene '" + std::string(what) + "' couldn't be loaded because it has not been registered.");
        return nullptr;
    }
    SceneOperation operation;
    operation.kind = SceneOperation::Kind::Load;
    operation.buildIndex = buildIndex;
    operation.mode = mode;
    if (withOperation) operation.operation = std::make_shared<AsyncOperation>();
    world.sceneOperations.push_back(operation);
    return operation.operation;
}

// Gives the error text something to show when there is no name: index 7 becomes "#7".
std::string BuildIndexText(int buildIndex) {
    std::string text(1, '#');
    text.append(std::to_string(buildIndex));
    return text;
}

Scene Handle(const SceneData& scene) { return SceneAccess::MakeScene(scene.handle); }

void SetActive(World& world, int handle) {
    // Choosing the scene that is already active raises no event.
    if (world.activeScene == handle) return;
    const Scene previous = SceneAccess::MakeScene(world.activeScene);
    // Stored before the event is raised, so a handler that asks for the active scene gets the new
    // one.
    world.activeScene = handle;
    world.activeSceneChanged.Raise(previous, SceneAccess::MakeScene(handle));
}

// Removes a loaded scene (not the kept one) whose objects are gone. When it was active, the first remaining
// scene becomes active, unless a single load is about to set the new one.
void RemoveScene(World& world, int handle, bool reassignActive = true) {
    auto found = std::find_if(world.scenes.begin(), world.scenes.end(),
                              [handle](const auto& scene) { return scene->handle == handle; });
    if (found == world.scenes.end()) return;
    // Keeps the scene's data alive until this function returns, while the list that handlers see
    // no longer contains it.
    std::unique_ptr<SceneData> removed = std::move(*found);
    world.scenes.erase(found);
    // With scenes 1, 2 and 3 loaded and 1 active, removing 1 makes 2 active. If no scene is left,
    // activeScene keeps the old number.
    if (reassignActive && world.activeScene == handle && !world.scenes.empty()) {
        Detail::Guarded([&] { SetActive(world, world.scenes.front()->handle); });
    }
}

// The order matters: objects are torn down first, then handlers run while the scene can still be
// looked up, and only then is it removed. A handle that no longer names a scene is ignored, as is
// the kept scene.
void Unload(World& world, int handle, bool reassignActive = true) {
    SceneData* scene = SceneAccess::FindScene(handle);
    if (!scene || scene->kept) return;
    SceneAccess::TearDownScene(*scene);
    Detail::Guarded([&] { world.sceneUnloaded.Raise(SceneAccess::MakeScene(handle)); });
    RemoveScene(world, handle, reassignActive);
}

void Load(World& world, int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(world.registered.size())) return;
    // Copies: a builder may register more scenes.
    const std::string name = world.registered[buildIndex].name;
    const SceneManager::SceneBuilder builder = world.registered[buildIndex].builder;
    if (mode == LoadSceneMode::Single) {
        // The handles are copied first because each Unload erases from world.scenes, which would
        // break a loop running over it. Passing false stops the active scene from hopping to one
        // that is about to be unloaded as well.
        std::vector<int> handles;
        for (auto& scene : world.scenes) handles.push_back(scene->handle);
        for (int handle : handles) Unload(world, handle, false);
    }
    auto created = std::make_unique<SceneData>();
    created->handle = world.nextSceneHandle++;
    created->name = name;
    created->buildIndex = buildIndex;
    // Stays valid when world.scenes grows, since the vector holds owning pointers and not the data
    // itself.
    SceneData* scene = created.get();
    world.scenes.push_back(std::move(created));
    Scene handle = Handle(*scene);
    // Done before the builder runs, so handlers of this event are called before the builder has
    // added anything to the new scene.
    if (mode == LoadSceneMode::Single) Detail::Guarded([&] { SetActive(world, scene->handle); });

    Detail::RunStartupHooks(StartupPhase::BeforeSceneLoad);
    // The previous value is remembered and put back after the builder, so the mark covers only the
    // builder's own run.
    SceneData* outer = world.building;
    world.building = scene;
    Detail::Guarded([&] {
        if (builder) builder(handle);
    });
    world.building = outer;

    // Both flags are set before the roots are refreshed, so code that runs from there on finds
    // IsLoaded() true.
    scene->awake = true;
    scene->loaded = true;
    // The refresh works on a snapshot, because waking objects may change scene->roots during the
    // loop. Roots added meanwhile are not in it, and those destroyed meanwhile are skipped.
    std::vector<GameObject*> roots;
    for (auto& root : scene->roots) roots.push_back(root.get());
    for (GameObject* root : roots) {
        if (!root->IsDestroyed()) SceneAccess::RefreshTree(*root);
    }
    Detail::Guarded([&] { world.sceneLoaded.Raise(handle, mode); });
    Detail::RunStartupHooks(StartupPhase::AfterSceneLoad);
}

} // namespace

namespace Detail {

void ProcessSceneOperations() {
    World& world = TheWorld();
    if (world.sceneOperations.empty()) return;
    // What is asked for while these run waits for the next frame.
    std::vector<SceneOperation> operations = std::move(world.sceneOperations);
    // Makes sure the queue is empty after the move, before the operations below can add to it.
    world.sceneOperations.clear();
    // An unload is checked again here because earlier operations may have changed what is loaded.
    // With two scenes and an unload queued for both, each request passed the check when made; the
    // first runs, one scene is left, and the second is skipped.
    for (auto& operation : operations) {
        if (operation.kind == SceneOperation::Kind::Load) {
            Load(world, operation.buildIndex, operation.mode);
        } else if (SceneAccess::FindScene(operation.sceneHandle) && world.scenes.size() > 1) {
            Unload(world, operation.sceneHandle);
        }
        // Also completes a skipped unload, so a routine waiting on it goes on.
        if (operation.operation) operation.operation->Complete();
    }
}

// Ordinary scenes go first and the kept one last. Unload refuses the kept scene, so it is torn
// down directly and raises no SceneUnloaded.
void TearDownAllScenes() {
    World& world = TheWorld();
    std::vector<int> handles;
    for (auto& scene : world.scenes) handles.push_back(scene->handle);
    for (int handle : handles) Unload(world, handle, false);
    if (world.keptScene) {
        SceneAccess::TearDownScene(*world.keptScene);
        world.keptScene.reset();
    }
}

} // namespace Detail

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    World& world = Detail::TheWorld();
    const int index = IndexOfRegistered(name);
    if (index >= 0) {
        // The entry keeps its place, so build indices in use or already queued stay right. Load
        // reads the builder when it runs, so a load queued earlier uses the new one.
        world.registered[index].builder = std::move(builder);
        return;
    }
    world.registered.push_back({std::move(name), std::move(builder)});
}

int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(Detail::TheWorld().registered.size()); }

int SceneManager::SceneCount() { return static_cast<int>(Detail::TheWorld().scenes.size()); }

// The index is a position in the list of loaded scenes, not a build index, and it shifts down when
// an earlier scene is removed.
Scene SceneManager::GetSceneAt(int index) {
    const auto& scenes = Detail::TheWorld().scenes;
    if (index < 0 || index >= static_cast<int>(scenes.size())) return Scene();
    return Handle(*scenes[index]);
}

Scene SceneManager::GetActiveScene() {
    const SceneData* scene = SceneAccess::FindScene(Detail::TheWorld().activeScene);
    return scene ? Handle(*scene) : Scene();
}

// Also returns true when the scene is already active, though no event is raised then.
bool SceneManager::SetActiveScene(Scene scene) {
    const SceneData* data = SceneAccess::FindScene(scene.Handle());
    if (!data || data->kept) return false;
    Detail::Guarded([&] { SetActive(Detail::TheWorld(), data->handle); });
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    World& world = Detail::TheWorld();
    for (auto& scene : world.scenes) {
        if (scene->name == name) return Handle(*scene);
    }
    // Looked at last, so a loaded scene with the same name wins.
    if (world.keptScene && world.keptScene->name == name) return Handle(*world.keptScene);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    // Without this, -1 would match the start-up scene, which carries that index.
    if (buildIndex < 0) return Scene();
    for (auto& scene : Detail::TheWorld().scenes) {
        if (scene->buildIndex == buildIndex) return Handle(*scene);
    }
    return Scene();
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    QueueLoad(IndexOfRegistered(name), name, mode, false);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    QueueLoad(buildIndex, BuildIndexText(buildIndex), mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return QueueLoad(IndexOfRegistered(name), name, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return QueueLoad(buildIndex, BuildIndexText(buildIndex), mode, true);
}

// Searches only the loaded scenes, so the kept scene's name is reported as not loaded. If a scene
// was added twice, the one loaded first is chosen.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    World& world = Detail::TheWorld();
    for (auto& scene : world.scenes) {
        if (scene->name == name) return UnloadSceneAsync(Handle(*scene));
    }
    Log::Error("Scene '" + std::string(name) + "' cannot be unloaded: it is not loaded.");
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    World& world = Detail::TheWorld();
    const SceneData* data = SceneAccess::FindScene(scene.Handle());
    if (!data || data->kept) {
        Log::Error("The scene to unload is not a loaded scene.");
        return nullptr;
    }
    // Counts the scenes loaded now; unloads still in the queue are not subtracted, so
    // ProcessSceneOperations tests the count again.
    if (world.scenes.size() < 2) {
        Log::Warning("Unloading the last loaded scene '" + data->name + "' is not supported.");
        return nullptr;
    }
    SceneOperation operation;
    operation.kind = SceneOperation::Kind::Unload;
    operation.sceneHandle = data->handle;
    operation.operation = std::make_shared<AsyncOperation>();
    world.sceneOperations.push_back(operation);
    return operation.operation;
}

void SceneManager::MergeScenes(Scene source, Scene destination) {
    World& world = Detail::TheWorld();
    SceneData* from = SceneAccess::FindScene(source.Handle());
    SceneData* to = SceneAccess::FindScene(destination.Handle());
    if (!from || !to || from == to || from->kept || to->kept) {
        Log::Error("MergeScenes needs two different loaded scenes.");
        return;
    }
    std::vector<std::shared_ptr<GameObject>> roots = std::move(from->roots);
    from->roots.clear();
    // Raw pointers are noted before ownership moves on, because each root is empty after the
    // std::move below.
    std::vector<GameObject*> moved;
    for (auto& root : roots) {
        moved.push_back(root.get());
        SceneAccess::AddRoot(*to, std::move(root));
    }
    // The number is saved because RemoveScene destroys the data that from points to.
    const int removed = from->handle;
    // Has to come before RemoveScene, which would otherwise choose the first remaining scene.
    // Merging active scene 3 into 2 while 1 is loaded would then make 1 active.
    if (world.activeScene == removed) Detail::Guarded([&] { SetActive(world, to->handle); });
    RemoveScene(world, removed);
    for (GameObject* root : moved) {
        if (!root->IsDestroyed()) SceneAccess::RefreshTree(*root);
    }
}

void SceneManager::MoveGameObjectToScene(const Ref<GameObject>& object, Scene scene) {
    GameObject* target = object.Get();
    SceneData* to = SceneAccess::FindScene(scene.Handle());
    if (!target || !to) {
        Log::Error("MoveGameObjectToScene needs a live object and a loaded scene.");
        return;
    }
    if (SceneAccess::ParentObject(*target)) {
        Log::Error("Only root game objects can be moved to another scene.");
        return;
    }
    if (SceneAccess::SceneOf(*target) == to) return;
    // Detach hands over the owning pointer, which keeps the object alive between the two scenes.
    // Once AddRoot has taken it, target can still be used for the refresh.
    std::shared_ptr<GameObject> owner = SceneAccess::Detach(*target);
    if (!owner) return;
    SceneAccess::AddRoot(*to, std::move(owner));
    SceneAccess::RefreshTree(*target);
}

Event<Scene, LoadSceneMode>& SceneManager::SceneLoaded() { return Detail::TheWorld().sceneLoaded; }
Event<Scene>& SceneManager::SceneUnloaded() { return Detail::TheWorld().sceneUnloaded; }
Event<Scene, Scene>& SceneManager::ActiveSceneChanged() { return Detail::TheWorld().activeSceneChanged; }

} // namespace Engine
