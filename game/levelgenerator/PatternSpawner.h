#pragma once

#include "engine/scene/Ref.h"
#include "game/levelgenerator/PatternDescriptor.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Vorbex::Services::GameTools::LevelGenerator {

class LevelGeneratorBehaviour;

// Places copies of piece templates and keeps them until they are despawned. A designer asset.
class PatternSpawner {
public:
    virtual ~PatternSpawner() = default;

    // The spawned copy.
    virtual Pattern SpawnPattern(const Pattern& pattern) = 0;
    virtual void DespawnAll() = 0;

    void Init(LevelGeneratorBehaviour& instance);
    // The spawned pieces in order.
    std::vector<Pattern> GetCurrentPatterns();

protected:
    // Made on first use. Guarded by currentPatternListLock; recursive, so a piece's hook may spawn or despawn.
    std::unique_ptr<std::vector<Pattern>> currentPatternList;
    std::recursive_mutex currentPatternListLock;
    Engine::Ref<LevelGeneratorBehaviour> levelGeneratorInstance;
};

} // namespace Vorbex::Services::GameTools::LevelGenerator
