/*
 * Converts the check-in state to and from JSON and changes its token. The controller loads this
 * object, sets its flags or token and caches it again.
 */
#include "rewards/dailyrewards/DailyRewardCheckinResponse.h"

#include <utility>

namespace Vorbex::Services::MetaGame::DailyRewards::Model {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

DailyRewardCheckinResponse::DailyRewardCheckinResponse(const std::shared_ptr<JSONObject>& json) { Init(json); }

void DailyRewardCheckinResponse::Init(const std::shared_ptr<JSONObject>& json) {
    if (Libs::JSON::IsNullLike(json)) return;
    // A key holding null counts as absent, so an "action_token" of null does not clear a token
    // already held.
    if (const auto restore = json->Get("should_restore"); !Libs::JSON::IsNullLike(restore))
        ShouldRestore = JSONNode::ToBool(restore);
    if (const auto claim = json->Get("should_claim"); !Libs::JSON::IsNullLike(claim)) ShouldClaim = JSONNode::ToBool(claim);
    if (const auto token = json->Get("action_token"); !Libs::JSON::IsNullLike(token))
        ActionToken = std::make_shared<Security::ActionToken>(token->AsObject());
}

std::shared_ptr<JSONObject> DailyRewardCheckinResponse::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Add("should_restore", ShouldRestore);
    json->Add("should_claim", ShouldClaim);
    if (ActionToken) json->Add("action_token", ActionToken->ToJSON());
    return json;
}

DailyRewardCheckinResponse::ActionTokenPtr DailyRewardCheckinResponse::CreateActionToken(ActionTokenPtr actionToken) {
    // Null is accepted and leaves the state without a token.
    ActionToken = std::move(actionToken);
    return ActionToken;
}

// ShouldRestore stays as it was: a claim does not mend a broken series.
void DailyRewardCheckinResponse::ConsumeActionToken() {
    ActionToken = nullptr;
    ShouldClaim = false;
}

} // namespace Vorbex::Services::MetaGame::DailyRewards::Model
