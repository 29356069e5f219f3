/*
 * Reads and writes one day of the series and moves it between waiting and claimed. IsClaimable
 * looks at the token alone and State is kept beside it: CreateActionToken and ConsumeActionToken
 * change both together, while Init reads each from its own key.
 */
#include "rewards/dailyrewards/DailyRewardProduct.h"

#include <string>
#include <utility>

namespace Vorbex::Services::MetaGame::DailyRewards::Model {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

DailyRewardProduct::DailyRewardProduct(const std::shared_ptr<JSONObject>& json) { Init(json); }

void DailyRewardProduct::Init(const std::shared_ptr<JSONObject>& json) {
    if (Libs::JSON::IsNullLike(json)) return;
    Product = std::make_shared<Shop::ShopProductRef>(json);
    if (const auto token = json->Get("action_token"); !Libs::JSON::IsNullLike(token))
        ActionToken = std::make_shared<Security::ActionToken>(token->AsObject());
    // Without a "state" key the present State stays. Otherwise CLAIMABLE is set first and a
    // matching name replaces it: "missed" matches index 3 and gives MISSED, while "Missed" matches
    // nothing and stays CLAIMABLE. The order of kStateNames must therefore follow the enum's
    // values.
    if (const auto state = json->Get("state"); !Libs::JSON::IsNullLike(state)) {
        State = STATE::CLAIMABLE;
        const auto text = JSONNode::ToText(state);
        for (std::size_t i = 0; text && i < kStateNames.size(); ++i) {
            if (*text == kStateNames[i]) {
                State = static_cast<STATE>(i);
                break;
            }
        }
    }
}

std::shared_ptr<JSONObject> DailyRewardProduct::ToJSON() const {
    // A day that was never read has no reference: it is written as its state alone.
    auto json = Product ? Product->ToJSON() : std::make_shared<JSONObject>();
    if (ActionToken) json->Add("action_token", ActionToken->ToJSON());
    // A State outside the four names, such as a cast 4, makes at() throw instead of reading past
    // the array.
    json->Add("state", std::string(kStateNames.at(static_cast<std::size_t>(State))));
    return json;
}

DailyRewardProduct::ActionTokenPtr DailyRewardProduct::CreateActionToken() {
    return CreateActionToken(std::make_shared<Security::ActionToken>(std::string(kActionId), nullptr));
}

DailyRewardProduct::ActionTokenPtr DailyRewardProduct::CreateActionToken(ActionTokenPtr actionToken) {
    State = STATE::CLAIMABLE;
    ActionToken = std::move(actionToken);
    return ActionToken;
}

void DailyRewardProduct::ConsumeActionToken() {
    ActionToken = nullptr;
    State = STATE::CLAIMED;
}

} // namespace Vorbex::Services::MetaGame::DailyRewards::Model
