#pragma once

#include "backend/request/APIResponse.h"
#include "rewards/ranking/UserRank.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vorbex::Services::MetaGame::Ranking {

// A board as the backend answers it: one page of entries and the player's own entry.
class RankResponse : public DevTools::Request::APIResponse {
public:
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;

    RankResponse() = default;
    explicit RankResponse(const JSONObjectPtr& json) { RankResponse::Init(json); }

    using APIResponse::Init;
    // The envelope's keys, then "ranks" (no list without an array) and "my_rank" (always an entry, blank when
    // the key holds no object).
    void Init(const JSONObjectPtr& json) override;
    // The envelope plus "ranks" and "my_rank" ({} when there is no entry).
    JSONObjectPtr ToJSON() const override;
    std::string GetPageIndex(const std::string& pageIndexKey) const override;

    std::optional<std::vector<std::shared_ptr<UserRank>>> Ranks;
    std::shared_ptr<UserRank> MyRank;
};

} // namespace Vorbex::Services::MetaGame::Ranking
