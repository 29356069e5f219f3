/*
 * Answers questions about a scene by looking its number up afresh on each call, so a handle can
 * outlive its scene. A failed lookup gives an empty name, -1, false, zero or an empty list.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/detail/World.h"

namespace Engine {

bool Scene::IsValid() const { return Detail::SceneAccess::FindScene(handle_) != nullptr; }

std::string Scene::Name() const {
    const Detail::SceneData* scene = Detail::SceneAccess::FindScene(handle_);
    return scene ? scene->name : std::string();
}

int Scene::BuildIndex() const {
    const Detail::SceneData* scene = Detail::SceneAccess::FindScene(handle_);
    return scene ? scene->buildIndex : -1;
}

bool Scene::IsLoaded() const {
    const Detail::SceneData* scene = Detail::SceneAccess::FindScene(handle_);
    return scene && scene->loaded;
}

std::size_t Scene::RootCount() const {
    const Detail::SceneData* scene = Detail::SceneAccess::FindScene(handle_);
    return scene ? scene->roots.size() : 0;
}

std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const {
    std::vector<Ref<GameObject>> roots;
    if (const Detail::SceneData* scene = Detail::SceneAccess::FindScene(handle_)) {
        // Hands out Refs built from the raw pointers, so the list doesn't share ownership: the
        // roots still belong to the scene.
        for (const auto& root : scene->roots) roots.emplace_back(root.get());
    }
    return roots;
}

} // namespace Engine
