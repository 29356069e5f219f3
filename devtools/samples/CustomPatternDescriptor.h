#pragma once

#include "game/levelgenerator/PatternDescriptor.h"

// The samples' level piece: shown once placed, gone when despawned.
class CustomPatternDescriptor : public Vorbex::Services::GameTools::LevelGenerator::PatternDescriptor {
public:
    CustomPatternDescriptor() = default;
    CustomPatternDescriptor(const CustomPatternDescriptor&) = default;

    void AfterSpawn() override;
    void BeforeDespawn() override;

    // Where the next piece starts, set with the scene.
    void SetEndPoint(Engine::Ref<Engine::Transform> end) { endPoint = std::move(end); }
};
