#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/levelgenerator/LevelGeneratorBehaviour.h"

// What the level generator's samples share: the generator and the point where their line of pieces begins.
// Each sample adds its own GenerateLevel.
class LevelSampleController : public Engine::Behaviour {
public:
    // The first piece goes to beginTransform.
    void Start() override;
    // Every piece goes, and the next one starts at beginTransform again.
    void DespawnAll();

    Engine::Ref<Vorbex::Services::GameTools::LevelGenerator::LevelGeneratorBehaviour> generator;
    Engine::Ref<Engine::Transform> beginTransform;

protected:
    LevelSampleController() = default;
    LevelSampleController(const LevelSampleController&) = default;

private:
    void ResetEndPoint();
};
