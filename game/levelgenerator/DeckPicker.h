#pragma once

#include "engine/math/RandomGenerator.h"
#include "game/levelgenerator/PatternPicker.h"

#include <optional>
#include <string>
#include <vector>

namespace Vorbex::Services::GameTools::LevelGenerator {

struct DeckDescritption {
    std::string Name;
    std::vector<Pattern> Patterns;
};

// Picks from named decks. The data's "name" is "RANDOM" (any deck) or deck names joined by ","; its "index", when
// given, chooses the piece (clamped into the deck), else the piece is drawn.
class DeckPicker : public PatternPicker {
public:
    static constexpr const char* RANDOM = "RANDOM";

    Pattern GetPattern(const PatternData& data, PatternData& output) override;
    Pattern GetPattern(const PatternData& data) override;

    // The first deck of that name, ignoring letter case; with no name, any deck. An unknown name throws.
    const DeckDescritption& GetDeck(const std::optional<std::string>& name, Engine::RandomGenerator& random) const;

    std::vector<DeckDescritption> Decks;
};

} // namespace Vorbex::Services::GameTools::LevelGenerator
