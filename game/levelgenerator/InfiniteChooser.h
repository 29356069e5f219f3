#pragma once

#include "game/levelgenerator/PatternChooser.h"
#include "game/levelgenerator/ProceduralInfiniteConfig.h"

#include <cstdint>
#include <vector>

namespace Vorbex::Services::GameTools::LevelGenerator {

// The scripted pieces first, then pieces of decks drawn by weight from the config of the current score.
class InfiniteChooser : public PatternChooser {
public:
    void Init(LevelGeneratorBehaviour& instance) override;
    Pattern GetPattern(const PatternData& data) override;

    std::vector<Pattern> ScriptedPatterns;
    std::vector<ProceduralInfiniteConfig> ProceduralConfigs;
    std::int32_t nbSpawned = 0;
};

} // namespace Vorbex::Services::GameTools::LevelGenerator
