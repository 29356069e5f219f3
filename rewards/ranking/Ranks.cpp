/*
 * Sends scores and reads boards, with one cache entry for each pair of rank id and scope. The
 * three public reads differ only in route and scope and meet in SubGetRanks, which loads through
 * the cache. Send removes the entries of all three scopes for its rank id, so reads and sends must
 * build their keys with the same GetCacheKey.
 */
#include "rewards/ranking/Ranks.h"

#include "backend/cache/DataCache.h"
#include "backend/loader/DataLoader.h"
#include "backend/request/Encryption.h"
#include "backend/request/RequestHandler.h"
#include "foundation/json/JSONObject.h"

#include <exception>

namespace Vorbex::Services::MetaGame::Ranking {

using DevTools::DataLoader;
using DevTools::Cache::DataCache;
using DevTools::Cache::TIME_UNIT;
using DevTools::Request::RequestHandler;
using Libs::JSON::JSONObject;

Engine::Promise<Ranks::ResponsePtr> Ranks::Send(std::int32_t score, const std::string& rankId) {
    auto parameters = std::make_shared<JSONObject>();
    try {
        // The timestamp is read once and used twice: it is sent as it is and also goes into
        // scoreKey. A second reading could differ, and the key would then not belong to the
        // timestamp sent with it.
        const double timestamp = DataCache::GetTimeStamp();
        parameters->Add("score", score);
        parameters->Add("timestamp", timestamp);
        parameters->Add("scoreKey", DevTools::Encryption::Encrypt(score, timestamp));
        parameters->Add("rank_id", rankId);
    } catch (...) {
        // An exception while the parameters are built becomes a rejected promise, so callers get
        // it the same way as a failed request. The cached boards are still untouched at this
        // point.
        return Engine::Promise<ResponsePtr>::Rejected(std::current_exception());
    }
    // One score can change all three boards. They are dropped before the request goes out, so they
    // are gone even if it fails, and the next read has no old entry to use. A new scope has to be
    // added to this list as well as to GetCacheKey.
    for (const RANKS_TYPE type : {RANKS_TYPE::FRIENDS, RANKS_TYPE::GLOBAL, RANKS_TYPE::MIXED})
        DataCache::RemoveOne(GetCacheKey(rankId, type));
    return RequestHandler::Post("/ranking/send/score", parameters, true, nullptr);
}

Engine::Promise<Ranks::RankResponsePtr> Ranks::GetRanks(const std::string& rankId, const StartIndex& startIndex) {
    // The route without a scope is the mixed board, and is cached as such.
    return SubGetRanks("/ranking/get", RANKS_TYPE::MIXED, rankId, startIndex);
}

Engine::Promise<Ranks::RankResponsePtr> Ranks::GetGlobalRanks(const std::string& rankId, const StartIndex& startIndex) {
    return SubGetRanks("/ranking/get/global", RANKS_TYPE::GLOBAL, rankId, startIndex);
}

Engine::Promise<Ranks::RankResponsePtr> Ranks::GetFriendsRanks(const std::string& rankId, const StartIndex& startIndex) {
    return SubGetRanks("/ranking/get/friends", RANKS_TYPE::FRIENDS, rankId, startIndex);
}

Engine::Promise<Ranks::RankResponsePtr> Ranks::SubGetRanks(const std::string& route, RANKS_TYPE type,
                                                           const std::string& rankId, const StartIndex& startIndex) {
    auto parameters = std::make_shared<JSONObject>();
    parameters->Add("rank_id", rankId);
    // The key is left out when the caller gives no start index, rather than sent as 0 or null.
    if (startIndex) parameters->Add("startIndex", *startIndex);
    return DataLoader::GetOne<RankResponse>(route, std::nullopt, parameters, GetCacheKey(rankId, type), true,
                                            std::nullopt, false, false, false, true, nullptr, 3, TIME_UNIT::Hours);
}

std::string Ranks::GetCacheKey(const std::string& rankId, RANKS_TYPE type) {
    // For a rank id of "weekly" and FRIENDS the key is "RANKS_weekly_friends". A value outside the
    // enum falls through the switch and gives "RANKS_weekly_", with no scope at the end.
    std::string key = "RANKS_" + rankId + "_";
    switch (type) {
    case RANKS_TYPE::GLOBAL: return key + "global";
    case RANKS_TYPE::FRIENDS: return key + "friends";
    case RANKS_TYPE::MIXED: return key + "mixed";
    }
    return key;
}

} // namespace Vorbex::Services::MetaGame::Ranking
