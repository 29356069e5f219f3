#pragma once

#include "engine/scene/Ref.h"
#include "game/levelgenerator/PatternData.h"
#include "game/levelgenerator/PatternDescriptor.h"

namespace Vorbex::Services::GameTools::LevelGenerator {

class LevelGeneratorBehaviour;

// Resolves a deck name (and an index) into a piece template. A designer asset.
class PatternPicker {
public:
    virtual ~PatternPicker() = default;

    // `output` becomes a new map describing what was picked.
    virtual Pattern GetPattern(const PatternData& data, PatternData& output) = 0;
    virtual Pattern GetPattern(const PatternData& data) = 0;

    void Init(LevelGeneratorBehaviour& instance);

protected:
    Engine::Ref<LevelGeneratorBehaviour> levelGeneratorInstance;
};

} // namespace Vorbex::Services::GameTools::LevelGenerator
