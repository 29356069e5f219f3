#pragma once

#include "game/levelgenerator/PatternDescriptor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vorbex::Services::GameTools::LevelGenerator {

// A level laid out piece by piece by the designer.
struct ScriptedStageLevel {
    std::string LevelDescription;
    std::vector<Pattern> Patterns;
};

// One position of a procedural level: a deck, and the piece index in it unless the piece is drawn.
struct ProceduralStagePattern {
    std::string DeckName;
    bool isRandom = false;
    std::int32_t index = 0;
};

// The levels FromLevel to ToLevel, both included.
struct ProceduralStageLevel {
    std::string LevelDescription;
    std::int32_t FromLevel = 0;
    std::int32_t ToLevel = 0;
    std::vector<ProceduralStagePattern> Patterns;

    bool isInThisRange(std::int32_t level) const { return FromLevel <= level && level <= ToLevel; }
};

} // namespace Vorbex::Services::GameTools::LevelGenerator
