/*
 * Serves the piece for a level and a position in it. Scripted levels are read straight from the
 * designer's lists. For a procedural level GetPattern first looks for a saved pick, and only
 * without one asks the picker and saves what it reports. Init loads the saved picks, so it must
 * run before GetPattern.
 */
#include "game/levelgenerator/StageChooser.h"

#include "backend/cache/DataCache.h"
#include "game/levelgenerator/LevelGeneratorBehaviour.h"

#include <algorithm>
#include <string>

namespace Vorbex::Services::GameTools::LevelGenerator {

using DevTools::Cache::DataCache;
using DevTools::Cache::TIME_UNIT;
using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

namespace {

// In a list of three, index -1 gives the first entry and 5 the last. For an empty list the inner
// max keeps the upper bound from dropping below the lower one, and at(0) then throws
// std::out_of_range.
template <class T>
const T& Clamped(const std::vector<T>& list, std::int32_t index) {
    const auto last = static_cast<std::int32_t>(list.size()) - 1;
    return list.at(static_cast<std::size_t>(std::clamp(index, 0, std::max(last, 0))));
}

} // namespace

void StageChooser::Init(LevelGeneratorBehaviour& instance) {
    PatternChooser::Init(instance);
    savedPattern = DataCache::GetJSONObject(std::string(CACHE_KEY));
    if (!savedPattern) savedPattern = std::make_shared<JSONObject>();
}

bool StageChooser::IsScripted(std::int32_t level) const {
    return level < static_cast<std::int32_t>(ScriptedLevels.size()) || ProceduralLevels.empty();
}

// Needs at least one procedural entry, which GetPattern and GetLevelLength check before calling.
// The first matching range wins, and a level in no range takes the last entry. With three scripted
// levels and the reset on, level 4 is looked up as 1.
const ProceduralStageLevel& StageChooser::GetProceduralLevel(std::int32_t level) const {
    if (ResetCounterForProceduralLevels) level -= static_cast<std::int32_t>(ScriptedLevels.size());
    const auto found = std::find_if(ProceduralLevels.begin(), ProceduralLevels.end(),
                                    [level](const ProceduralStageLevel& l) { return l.isInThisRange(level); });
    return found != ProceduralLevels.end() ? *found : ProceduralLevels.back();
}

// Picks the source by the same test as IsScripted, so the length belongs to the level GetPattern
// serves.
std::int32_t StageChooser::GetLevelLength(std::int32_t level) const {
    if (level >= static_cast<std::int32_t>(ScriptedLevels.size()) && !ProceduralLevels.empty())
        return static_cast<std::int32_t>(GetProceduralLevel(level).Patterns.size());
    return static_cast<std::int32_t>(Clamped(ScriptedLevels, level).Patterns.size());
}

Pattern StageChooser::GetPattern(const PatternData& data) {
    const std::int32_t level = GetInt(data, "level");
    const std::int32_t index = GetInt(data, "index");
    if (IsScripted(level)) return Clamped(Clamped(ScriptedLevels, level).Patterns, index);

    // The keys are the caller's own numbers, before any reset or clamping: level 12 at index 0 is
    // kept under "12", then "0".
    const std::string levelKey = std::to_string(level);
    const std::string indexKey = std::to_string(index);
    if (savedPattern->Has(levelKey)) {
        const auto levelPicks = savedPattern->Get(levelKey)->AsObject();
        if (levelPicks && levelPicks->Has(indexKey)) {
            const auto pick = levelPicks->Get(indexKey);
            return levelGeneratorInstance->PatternPicker->GetPattern(
                PatternData{{"name", JSONNode::ToText(pick->Get("name")).value_or(std::string())},
                            {"index", JSONNode::ToInt(pick->Get("index"))}});
        }
    }

    PatternData output;
    const Pattern pattern = GetProceduralPattern(GetProceduralLevel(level), index, output);
    auto pick = std::make_shared<JSONObject>();
    // The picker's report must hold both values; otherwise the getters throw before the pick is
    // saved.
    pick->Set("name", GetText(output, "name"));
    pick->Set("index", GetInt(output, "index"));
    auto levelPicks = savedPattern->Get(levelKey)->AsObject();
    if (!levelPicks) {
        levelPicks = std::make_shared<JSONObject>();
        savedPattern->Set(levelKey, levelPicks);
    }
    levelPicks->Set(indexKey, pick);
    DataCache::CacheJSONObject(std::string(CACHE_KEY), savedPattern, -1, TIME_UNIT::Milliseconds, false);
    return pattern;
}

Pattern StageChooser::GetProceduralPattern(const ProceduralStageLevel& level, std::int32_t index,
                                           PatternData& output) {
    const ProceduralStagePattern& stagePattern = Clamped(level.Patterns, index);
    PatternData data{{"name", stagePattern.DeckName}};
    // Without an index the choice of piece is left to the picker, and its report tells GetPattern
    // which one to save.
    if (!stagePattern.isRandom) data.emplace("index", stagePattern.index);
    return levelGeneratorInstance->PatternPicker->GetPattern(data, output);
}

Pattern StageChooser::GetProceduralPattern(const ProceduralStageLevel& level, std::int32_t index) {
    PatternData output;
    return GetProceduralPattern(level, index, output);
}

} // namespace Vorbex::Services::GameTools::LevelGenerator
