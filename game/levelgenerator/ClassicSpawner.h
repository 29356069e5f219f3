#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/levelgenerator/PatternSpawner.h"

namespace Vorbex::Services::GameTools::LevelGenerator {

// Lays pieces end to end under the generator's object: each at the end point of the one before.
class ClassicSpawner : public PatternSpawner {
public:
    // None when the template could not be copied (the engine logs why).
    Pattern SpawnPattern(const Pattern& pattern) override;
    // Calls each live piece's BeforeDespawn and forgets them; removing them is the pieces' own business.
    void DespawnAll() override;

    void SetPreviousEndTransform(Engine::Ref<Engine::Transform> newEndTransform);

protected:
    Engine::Ref<Engine::Transform> previousEnd;
};

} // namespace Vorbex::Services::GameTools::LevelGenerator
