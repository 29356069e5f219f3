#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vorbex::Services::GameTools::LevelGenerator {

struct ProceduralInfiniteWeight {
    std::string DeckName;
    float Weight = 0.0f;
};

// The decks to draw from while the score is at most UntilScore.
struct ProceduralInfiniteConfig {
    std::string Description;
    std::int32_t UntilScore = 0;
    std::vector<ProceduralInfiniteWeight> Probabilities;

    // A deck name drawn by weight.
    std::string RandomDeckName() const;
};

} // namespace Vorbex::Services::GameTools::LevelGenerator
