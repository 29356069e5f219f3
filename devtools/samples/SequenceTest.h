#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

// The step-sequence test scene: two actions around a delay, a fade of the object's sprite driven by sequences
// that start one another, and a counting routine run as a sequence step.
class SequenceTest : public Engine::Behaviour {
public:
    void Start() override;

    Engine::Ref<Engine::SpriteRenderer> renderer;
    float f = 1.0f;

private:
    // One fade step, a frame, then a new fade; the step stops its own sequence once f reaches 0.
    void Fade();
    static Engine::Routine Count();
};
