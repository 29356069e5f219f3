#pragma once

#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// Scenes are registered by name as builder functions; loading a scene runs its builder into a new scene, whose
// objects then wake: Awake and OnEnable of every object of the load, in hierarchy order, before any Start.
// At start-up there is one empty, unregistered scene "Untitled" (build index -1). Objects kept with
// DontDestroyOnLoad live in the scene "DontDestroyOnLoad" (build index -1), which is not counted among the
// loaded scenes. Loads and unloads happen at the start of the next frame. Main thread only.
class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    // Build indices follow registration order. Registering a name again replaces its builder.
    static void RegisterScene(std::string name, SceneBuilder builder);
    static int SceneCountInBuildSettings();

    // Loaded scenes (not counting the kept-across-loads scene).
    static int SceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetActiveScene();
    // Makes a loaded scene the one new objects join. False (and no change) for an invalid scene or the
    // kept-across-loads scene.
    static bool SetActiveScene(Scene scene);
    // The first loaded scene with this name (the kept-across-loads scene included); invalid when none.
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);

    // A single load destroys every object of the loaded scenes (not the kept ones), then builds the new scene
    // and makes it active; an additive one adds the scene beside the others. Done at the start of the next
    // frame. An unregistered name is logged as an error and loads nothing (the async forms return nullptr).
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's objects and removes it, at the start of the next frame. nullptr (logged) for a scene
    // that is not loaded, the kept-across-loads scene, or the last loaded scene.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

    // Moves every root of `source` into `destination` (at once) and removes `source`; when `source` was
    // active, `destination` becomes active. Refused (logged) for invalid scenes or the same scene twice.
    static void MergeScenes(Scene source, Scene destination);
    // Moves a root object into another loaded scene. Refused (logged) for a child object.
    static void MoveGameObjectToScene(const Ref<GameObject>& object, Scene scene);

    // Raised after a scene's objects have woken (before their Start).
    static Event<Scene, LoadSceneMode>& SceneLoaded();
    // Raised once a scene's objects have been destroyed, just before the scene is removed (its name and build
    // index can still be read). A merged-away scene raises nothing.
    static Event<Scene>& SceneUnloaded();
    // (previous active scene, new active scene)
    static Event<Scene, Scene>& ActiveSceneChanged();
};

} // namespace Engine
