/*
 * Adds the score, rank and board id of a leaderboard entry to what User reads and writes as a
 * profile.
 */
#include "rewards/ranking/UserRank.h"

#include <cmath>

namespace Vorbex::Services::MetaGame::Ranking {

void UserRank::Init(const JSONObjectPtr& json) {
    User::Init(json);
    if (!json) return;
    BestScore = ToInt(json->Get("best_score"));
    Rank = ToInt(json->Get("rank"));
    RankId = ToText(json->Get("rank_id"));
}

UserRank::JSONObjectPtr UserRank::ToJSON() const {
    auto json = User::ToJSON();
    json->Add("best_score", BestScore);
    json->Add("rank", Rank);
    json->Add("rank_id", RankId);
    return json;
}

// BestScore 12345 with nbDigits 2 gives 12345 / 100 = 123.45.
double UserRank::ScoreDouble(std::int32_t nbDigits) const {
    return static_cast<double>(BestScore) / std::pow(10.0, nbDigits);
}

} // namespace Vorbex::Services::MetaGame::Ranking
