#pragma once

#include "engine/scene/Ref.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
namespace Detail {
struct SceneAccess;
}

// A handle to a scene. It stays a valid handle while the scene is loaded (or being loaded); after the scene is
// unloaded or merged away, IsValid() is false and it reports no name, build index -1 and no roots.
class Scene {
public:
    Scene() = default;

    bool IsValid() const;
    std::string Name() const;
    // The position of its registration; -1 for the kept-across-loads scene and the unregistered start-up scene.
    int BuildIndex() const;
    // Built and awake.
    bool IsLoaded() const;
    std::size_t RootCount() const;
    std::vector<Ref<GameObject>> GetRootGameObjects() const;
    int Handle() const { return handle_; }

    bool operator==(const Scene& other) const { return handle_ == other.handle_; }

private:
    friend struct Detail::SceneAccess;
    explicit Scene(int handle) : handle_(handle) {}
    int handle_ = 0;
};

} // namespace Engine

template <>
struct std::hash<Engine::Scene> {
    std::size_t operator()(const Engine::Scene& scene) const noexcept { return std::hash<int>{}(scene.Handle()); }
};
