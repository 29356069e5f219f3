/*
 * Loads a scene beside those already open and hands back a promise for the transform of its first
 * root. The overload without a position forwards to the other one with the zero vector. That one
 * starts the load and returns at once; placing, merging and InitScene happen later in the
 * completion callback, which settles the promise.
 */
#include "foundation/scenetools/ASceneController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <stdexcept>

namespace Vorbex::Tools::Plexa {

Engine::Promise<Engine::Ref<Engine::Transform>> ASceneController::LoadSceneAsync(const std::string& sceneName,
                                                                                bool mergeScene) {
    return LoadSceneAsync(sceneName, Engine::Vectors::Zero, mergeScene);
}

Engine::Promise<Engine::Ref<Engine::Transform>> ASceneController::LoadSceneAsync(const std::string& sceneName,
                                                                                const Engine::Vector3& position,
                                                                                bool mergeScene) {
    Engine::Promise<Engine::Ref<Engine::Transform>> promise;
    // Taken before the load starts, so the merge target stays the scene active at the call even if
    // another becomes active meanwhile.
    const Engine::Scene previous = Engine::SceneManager::GetActiveScene();
    const auto operation = Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
    if (!operation) {
        // Nothing would ever complete: say so rather than leave the caller waiting.
        promise.Reject(std::runtime_error("Scene '" + sceneName + "' cannot be loaded: it is not registered"));
        return promise;
    }
    // Captured by value, since the callback can run after this function and its reference
    // parameters are gone.
    operation->SubscribeCompleted([promise, previous, sceneName, position, mergeScene](Engine::AsyncOperation&) {
        try {
            const Engine::Scene scene = Engine::SceneManager::GetSceneByName(sceneName);
            const auto roots = scene.GetRootGameObjects();
            if (roots.empty()) {
                promise.Resolve(nullptr);
                return;
            }
            const Engine::Ref<Engine::GameObject> root = roots.front();
            Engine::Ref<Engine::Transform> transform(root->GetTransform());
            transform->SetPosition(position);
            if (mergeScene) Engine::SceneManager::MergeScenes(scene, previous);
            // Runs after the move and the merge, so InitScene already sees the final position and
            // scene.
            if (auto controller = root->GetComponent<ASceneController>()) controller->InitScene();
            promise.Resolve(transform);
        } catch (...) {
            promise.Reject(std::current_exception());
        }
    });
    return promise;
}

} // namespace Vorbex::Tools::Plexa
