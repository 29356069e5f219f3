#pragma once

#include "backend/account/User.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Vorbex::Services::MetaGame::Ranking {

// One entry of a leaderboard: a public profile with its best score and place.
class UserRank : public User {
public:
    UserRank() = default;
    explicit UserRank(const JSONObjectPtr& json) { UserRank::Init(json); }

    using User::Init;
    // The profile keys, then "best_score", "rank" (0 when missing) and "rank_id" (none when missing).
    void Init(const JSONObjectPtr& json) override;
    JSONObjectPtr ToJSON() const override;

    // BestScore with its last nbDigits digits as decimals.
    double ScoreDouble(std::int32_t nbDigits) const;

    std::int32_t BestScore = 0;
    std::int32_t Rank = 0;
    std::optional<std::string> RankId;
};

} // namespace Vorbex::Services::MetaGame::Ranking
