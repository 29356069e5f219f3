/*
 * Adds rotationSpeed times the frame time to the Euler angles at each Update: 180 degrees per
 * second over 0.02 s turns 3.6 degrees.
 */
#include "foundation/ui/UIRotator.h"

#include "engine/scene/Time.h"

namespace Vorbex::Tools::UI {

void UIRotator::Awake() { t = Engine::Ref<Engine::Transform>(GetTransform()); }

void UIRotator::Update() {
    t->SetRotation(Engine::Rotations::Euler(t->EulerAngles() + rotationSpeed * Engine::Time::DeltaTime()));
}

} // namespace Vorbex::Tools::UI
