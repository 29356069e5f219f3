/*
 * Reads and writes one page of a board together with the player's own entry. The base class
 * handles the envelope first in both directions, and the two board keys are added to it.
 */
#include "rewards/ranking/RankResponse.h"

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONExtensions.h"

namespace Vorbex::Services::MetaGame::Ranking {

using Libs::JSON::JSONArray;
using Libs::JSON::JSONObject;
using Tools::Extensions::JSONExtensions;

void RankResponse::Init(const JSONObjectPtr& json) {
    APIResponse::Init(json);
    // A null object leaves Ranks and MyRank as they were.
    if (!json) return;
    // The cast gives null for a missing key and for a value of another type, so both are treated
    // as no array.
    Ranks = JSONExtensions::ConvertIntoList<UserRank>(std::dynamic_pointer_cast<JSONArray>(json->Get("ranks")));
    MyRank = JSONExtensions::ConvertInto<UserRank>(std::dynamic_pointer_cast<JSONObject>(json->Get("my_rank")));
}

RankResponse::JSONObjectPtr RankResponse::ToJSON() const {
    auto json = APIResponse::ToJSON();
    json->Add("ranks", JSONExtensions::ConvertIntoJSONArray<UserRank>(Ranks));
    json->Add("my_rank", MyRank ? MyRank->ToJSON() : std::make_shared<JSONObject>());
    return json;
}

std::string RankResponse::GetPageIndex(const std::string& pageIndexKey) const {
    return JSONBasedClass::GetPageIndex(pageIndexKey);
}

} // namespace Vorbex::Services::MetaGame::Ranking
