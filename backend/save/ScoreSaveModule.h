#pragma once

#include "backend/save/DataSaveModule.h"
#include "foundation/json/OrderedMap.h"

#include <cstdint>
#include <string>

namespace Vorbex::Services::CustomUserData {

// The score and the best score per ranking: {"score": int, "BestScores": [{"rankId", "score"}, ...]}.
class ScoreSaveModule : public DataSaveModule {
public:
    using DataSaveModule::Init;

    ScoreSaveModule();

    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;
    void Reset() override;

    std::int32_t Score() const { return _score; }
    // Stores the score and saves the module.
    void SetScore(std::int32_t score);
    // Replaces the ranking's best score (the module is not saved).
    void SetBestScore(std::int32_t score, const std::string& rankId);
    // 0 for a ranking without one.
    std::int32_t GetBestScore(const std::string& rankId) const;

    std::int32_t _score = 0;
    Libs::JSON::OrderedMap<std::string, std::int32_t> bestScores;
};

} // namespace Vorbex::Services::CustomUserData
