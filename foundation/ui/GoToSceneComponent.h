#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace Vorbex::Services::DevTools::SceneNavigation::Plexa {

// Makes its object's button (added when there is none) load a scene in place of the loaded ones.
class GoToSceneComponent : public Engine::Behaviour {
public:
    std::string TargetSceneName;

    void Start() override;
};

} // namespace Vorbex::Services::DevTools::SceneNavigation::Plexa
