/*
 * Serves a level's pieces from two sources. While nbSpawned is below the scripted count they come
 * in list order; after that a config is chosen by score, a deck name is drawn from it by weight,
 * and the generator's picker turns that name into a piece. Init has to run first, since it links
 * the generator and restarts the scripted run.
 */
#include "game/levelgenerator/InfiniteChooser.h"

#include "engine/math/Random.h"
#include "game/levelgenerator/LevelGeneratorBehaviour.h"

#include <algorithm>

namespace Vorbex::Services::GameTools::LevelGenerator {

std::string ProceduralInfiniteConfig::RandomDeckName() const {
    float sum = 0.0f;
    for (const auto& weight : Probabilities) sum += weight.Weight;
    const float r = Engine::Random::Range(0.0f, sum);
    float total = 0.0f;
    // With weights 1 and 3 the sum is 4: a draw of 2.5 passes the first deck (total 1) and stops
    // at the second (total 4).
    for (const auto& weight : Probabilities) {
        total += weight.Weight;
        if (total >= r) return weight.DeckName;
    }
    // Rounding can leave the running total just below the draw.
    return Probabilities.back().DeckName;
}

void InfiniteChooser::Init(LevelGeneratorBehaviour& instance) {
    PatternChooser::Init(instance);
    nbSpawned = 0;
}

Pattern InfiniteChooser::GetPattern(const PatternData& data) {
    const auto scriptedCount = static_cast<std::int32_t>(ScriptedPatterns.size());
    if (nbSpawned < scriptedCount || ProceduralConfigs.empty()) {
        // After the scripted pieces the last one repeats.
        const Pattern pattern = ScriptedPatterns.at(static_cast<std::size_t>(std::min(nbSpawned, scriptedCount - 1)));
        ++nbSpawned;
        return pattern;
    }
    const std::int32_t score = GetInt(data, "score");
    // The first entry reaching the score wins, so the list must ascend: with UntilScore 100 and
    // 500, score 100 takes the first, 101 the second and 900 falls back to the last.
    const auto config = std::find_if(ProceduralConfigs.begin(), ProceduralConfigs.end(),
                                     [score](const ProceduralInfiniteConfig& c) { return c.UntilScore >= score; });
    const ProceduralInfiniteConfig& chosen = config != ProceduralConfigs.end() ? *config : ProceduralConfigs.back();
    return levelGeneratorInstance->PatternPicker->GetPattern(PatternData{{"name", chosen.RandomDeckName()}});
}

} // namespace Vorbex::Services::GameTools::LevelGenerator
