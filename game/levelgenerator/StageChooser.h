#pragma once

#include "foundation/json/JSONObject.h"
#include "game/levelgenerator/PatternChooser.h"
#include "game/levelgenerator/StageLevels.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Vorbex::Services::GameTools::LevelGenerator {

// Levels by number: the scripted ones first, then procedural ones by range. The piece drawn for each position of
// a procedural level is kept in the data cache, so a replayed level is built the same.
class StageChooser : public PatternChooser {
public:
    static constexpr std::string_view CACHE_KEY = "LEVEL_GENERATOR_STAGE_SAVED";

    void Init(LevelGeneratorBehaviour& instance) override;
    // From the data's "level" and "index".
    Pattern GetPattern(const PatternData& data) override;

    const ProceduralStageLevel& GetProceduralLevel(std::int32_t level) const;
    std::int32_t GetLevelLength(std::int32_t level) const;
    Pattern GetProceduralPattern(const ProceduralStageLevel& level, std::int32_t index, PatternData& output);
    Pattern GetProceduralPattern(const ProceduralStageLevel& level, std::int32_t index);

    // The level numbered one above the scripted ones is looked up as 1.
    bool ResetCounterForProceduralLevels = false;
    std::vector<ScriptedStageLevel> ScriptedLevels;
    std::vector<ProceduralStageLevel> ProceduralLevels;

protected:
    std::shared_ptr<Libs::JSON::JSONObject> savedPattern;

private:
    bool IsScripted(std::int32_t level) const;
};

} // namespace Vorbex::Services::GameTools::LevelGenerator
