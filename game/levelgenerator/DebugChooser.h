#pragma once

#include "game/levelgenerator/PatternChooser.h"

#include <cstdint>
#include <vector>

namespace Vorbex::Services::GameTools::LevelGenerator {

// Ignores the data: always the same piece, or a fixed list played over and over.
class DebugChooser : public PatternChooser {
public:
    enum class DEBUG_MODE : std::int32_t { PATTERN = 0, LEVEL = 1 };

    void Init(LevelGeneratorBehaviour& instance) override;
    // LEVEL mode with an empty list gives none.
    Pattern GetPattern(const PatternData& data) override;

    DEBUG_MODE DebugMode = DEBUG_MODE::PATTERN;
    Pattern DebugPattern;
    std::vector<Pattern> DebugLevel;
    std::int32_t nbSpawned = 0;
};

} // namespace Vorbex::Services::GameTools::LevelGenerator
