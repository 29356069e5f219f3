#pragma once

#include "backend/request/APIResponse.h"
#include "engine/promise/Promise.h"
#include "rewards/ranking/RANKS_TYPE.h"
#include "rewards/ranking/RankResponse.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::MetaGame::Ranking {

// Leaderboards: sends the player's signed score and reads a board in one of its three scopes. Boards are kept
// in the data cache for 3 hours per board and scope; a page index is not part of the key.
class Ranks {
public:
    using ResponsePtr = std::shared_ptr<DevTools::Request::APIResponse>;
    using RankResponsePtr = std::shared_ptr<RankResponse>;
    using StartIndex = std::optional<std::string>;

    // Forgets the board's three cached scopes, then posts the score with its signature. A signature that cannot
    // be made rejects with its error before anything is removed or sent.
    static Engine::Promise<ResponsePtr> Send(std::int32_t score, const std::string& rankId);

    static Engine::Promise<RankResponsePtr> GetRanks(const std::string& rankId, const StartIndex& startIndex = std::nullopt);
    static Engine::Promise<RankResponsePtr> GetGlobalRanks(const std::string& rankId,
                                                           const StartIndex& startIndex = std::nullopt);
    static Engine::Promise<RankResponsePtr> GetFriendsRanks(const std::string& rankId,
                                                            const StartIndex& startIndex = std::nullopt);
    static Engine::Promise<RankResponsePtr> SubGetRanks(const std::string& route, RANKS_TYPE type,
                                                        const std::string& rankId, const StartIndex& startIndex);

    static std::string GetCacheKey(const std::string& rankId, RANKS_TYPE type);
};

} // namespace Vorbex::Services::MetaGame::Ranking
