/*
 * Links the three assets to their generator and passes a piece from chooser to spawner. Init skips
 * assets that are unset. Spawn uses the chooser and the spawner without such a check, so both must
 * be set by then.
 */
#include "game/levelgenerator/LevelGeneratorBehaviour.h"

namespace Vorbex::Services::GameTools::LevelGenerator {

void PatternChooser::Init(LevelGeneratorBehaviour& instance) {
    levelGeneratorInstance = Engine::Ref<LevelGeneratorBehaviour>(&instance);
}

void PatternPicker::Init(LevelGeneratorBehaviour& instance) {
    levelGeneratorInstance = Engine::Ref<LevelGeneratorBehaviour>(&instance);
}

void PatternSpawner::Init(LevelGeneratorBehaviour& instance) {
    levelGeneratorInstance = Engine::Ref<LevelGeneratorBehaviour>(&instance);
}

std::vector<Pattern> PatternSpawner::GetCurrentPatterns() {
    // The caller gets its own list, so it can loop over it after the lock is released while pieces
    // come and go.
    const std::lock_guard lock(currentPatternListLock);
    return currentPatternList ? *currentPatternList : std::vector<Pattern>{};
}

void LevelGeneratorBehaviour::Init() {
    if (PatternPicker) PatternPicker->Init(*this);
    if (PatternSpawner) PatternSpawner->Init(*this);
    if (PatternChooser) PatternChooser->Init(*this);
}

Pattern LevelGeneratorBehaviour::Spawn(const PatternData& data) {
    return PatternSpawner->SpawnPattern(PatternChooser->GetPattern(data));
}

} // namespace Vorbex::Services::GameTools::LevelGenerator
