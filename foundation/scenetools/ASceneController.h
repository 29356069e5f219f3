#pragma once

#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <string>

namespace Vorbex::Tools::Plexa {

// The root controller of a scene loaded on top of others.
class ASceneController : public Engine::Behaviour {
public:
    // Called once, on the root controller of a scene loaded with LoadSceneAsync.
    virtual void InitScene() = 0;

    static Engine::Promise<Engine::Ref<Engine::Transform>> LoadSceneAsync(const std::string& sceneName,
                                                                         bool mergeScene);
    // Loads the scene beside the others. Once loaded, its first root is moved to `position`, the scene is merged
    // into the scene active at the call when mergeScene, and InitScene runs when that root carries an
    // ASceneController; the promise gives that root's transform, or null for a scene without roots. An unknown
    // scene rejects naming it; an error of InitScene rejects with it.
    static Engine::Promise<Engine::Ref<Engine::Transform>> LoadSceneAsync(const std::string& sceneName,
                                                                         const Engine::Vector3& position,
                                                                         bool mergeScene);

protected:
    ASceneController() = default;
};

} // namespace Vorbex::Tools::Plexa
