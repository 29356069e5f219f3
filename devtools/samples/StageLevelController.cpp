/*
 * Asks the stage chooser how many pieces the level has, then spawns them from a coroutine, passing
 * level and index to the generator.
 */
#include "devtools/samples/StageLevelController.h"

#include "foundation/errors/NullReferenceError.h"
#include "game/levelgenerator/PatternData.h"
#include "game/levelgenerator/StageChooser.h"

namespace {
using Vorbex::Services::GameTools::LevelGenerator::PatternData;
using Vorbex::Services::GameTools::LevelGenerator::StageChooser;
} // namespace

void StageLevelController::GenerateLevel() { StartCoroutine(SpawnLevel(LevelToSpawn)); }

Engine::Routine StageLevelController::SpawnLevel(std::int32_t level) {
    const auto chooser = generator->GetChooser<StageChooser>();
    if (!chooser) throw NullReferenceError();
    const std::int32_t length = chooser->GetLevelLength(level);
    PatternData data{{"level", level}};
    for (std::int32_t i = 0; i < length; ++i) {
        // Replaces the previous index, which a plain insert would keep. A length of 3 spawns 0, 1
        // and 2; a length of 0 spawns nothing.
        data.insert_or_assign("index", i);
        generator->Spawn(data);
        co_await Engine::NextFrame{};
    }
}
