#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Vorbex::Tools::UI {

// Turns its object continuously, in scaled time.
class UIRotator : public Engine::Behaviour {
public:
    // Degrees per second around each axis.
    Engine::Vector3 rotationSpeed{0.0f, 0.0f, 180.0f};

    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Transform> t;
};

} // namespace Vorbex::Tools::UI
