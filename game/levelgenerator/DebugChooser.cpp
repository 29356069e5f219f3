/*
 * Serves either one fixed piece or the entries of a list in turn, with nbSpawned as the position
 * that Init rewinds.
 */
#include "game/levelgenerator/DebugChooser.h"

namespace Vorbex::Services::GameTools::LevelGenerator {

void DebugChooser::Init(LevelGeneratorBehaviour& instance) {
    PatternChooser::Init(instance);
    nbSpawned = 0;
}

Pattern DebugChooser::GetPattern(const PatternData& /*data*/) {
    if (DebugMode == DEBUG_MODE::PATTERN) return DebugPattern;
    if (DebugLevel.empty()) return nullptr;
    const auto count = static_cast<std::int32_t>(DebugLevel.size());
    // The remainder wraps around: with 3 entries, nbSpawned = 4 gives entry 1.
    const Pattern pattern = DebugLevel[static_cast<std::size_t>(nbSpawned % count)];
    ++nbSpawned;
    return pattern;
}

} // namespace Vorbex::Services::GameTools::LevelGenerator
