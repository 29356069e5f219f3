#pragma once

#include "engine/scene/Ref.h"
#include "game/levelgenerator/PatternData.h"
#include "game/levelgenerator/PatternDescriptor.h"

namespace Vorbex::Services::GameTools::LevelGenerator {

class LevelGeneratorBehaviour;

// Decides which piece comes next from the caller's data. A designer asset, shared by the generators using it.
class PatternChooser {
public:
    virtual ~PatternChooser() = default;

    virtual void Init(LevelGeneratorBehaviour& instance);
    // A piece template.
    virtual Pattern GetPattern(const PatternData& data) = 0;

protected:
    Engine::Ref<LevelGeneratorBehaviour> levelGeneratorInstance;
};

} // namespace Vorbex::Services::GameTools::LevelGenerator
