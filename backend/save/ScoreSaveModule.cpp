/*
 * Holds one score and a map of best scores by ranking id, and converts both to and from JSON. The
 * map is saved as an array of pairs, from which Init rebuilds it, skipping entries it cannot use.
 * SetScore saves at once, while SetBestScore changes memory only.
 */
#include "backend/save/ScoreSaveModule.h"

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONObject.h"

namespace Vorbex::Services::CustomUserData {

using Libs::JSON::JSONNode;

ScoreSaveModule::ScoreSaveModule() : DataSaveModule(-1, DevTools::Cache::TIME_UNIT::Seconds, false) {
    ScoreSaveModule::Reset();
}

void ScoreSaveModule::Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) {
    // Cleared before the early returns below, so missing or unusable input leaves an empty map and
    // not the old scores.
    bestScores.Clear();
    _score = json ? JSONNode::ToInt(json->Get("score")) : 0;
    if (!json) return;
    const auto list = json->Get("BestScores");
    if (!list || !list->IsArray()) return;
    for (const auto& element : list->Children()) {
        if (!element || !element->IsObject()) continue;
        const auto rankId = JSONNode::ToText(element->Get("rankId"));
        // A pair without a ranking id has no place in the map; a repeated id keeps its last score.
        if (!rankId) continue;
        // For example, the pairs (a, 5), (b, 7), (a, 3) end as a = 3 and b = 7.
        bestScores.InsertOrAssign(*rankId, JSONNode::ToInt(element->Get("score")));
    }
}

std::shared_ptr<Libs::JSON::JSONObject> ScoreSaveModule::ToJSON() const {
    auto json = std::make_shared<Libs::JSON::JSONObject>();
    json->Set("score", Libs::JSON::MakeNumberNode(_score));
    auto list = std::make_shared<Libs::JSON::JSONArray>();
    for (const auto& [rankId, score] : bestScores) {
        auto pair = std::make_shared<Libs::JSON::JSONObject>();
        pair->Set("rankId", Libs::JSON::MakeTextNode(rankId));
        pair->Set("score", Libs::JSON::MakeNumberNode(score));
        list->Add(Libs::JSON::JSONNodePtr(std::move(pair)));
    }
    json->Set("BestScores", std::move(list));
    return json;
}

void ScoreSaveModule::Reset() {
    _score = 0;
    bestScores = {};
}

void ScoreSaveModule::SetScore(std::int32_t score) {
    _score = score;
    // The whole module is written, so best scores set earlier go into the entry too.
    Save();
}

void ScoreSaveModule::SetBestScore(std::int32_t score, const std::string& rankId) {
    // No comparison is made: 80 followed by 50 leaves 50.
    bestScores.InsertOrAssign(rankId, score);
}

std::int32_t ScoreSaveModule::GetBestScore(const std::string& rankId) const {
    const auto* score = bestScores.Find(rankId);
    // A stored 0 and a missing ranking look the same to the caller.
    return score ? *score : 0;
}

} // namespace Vorbex::Services::CustomUserData
