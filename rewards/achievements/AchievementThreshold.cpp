/*
 * Holds the logic of one step of an achievement: its JSON form, its progress and its claim token.
 * The player's value is not stored here but read from the owning achievement, so progress, ratio
 * and completion follow that value with no update of the threshold.
 */
#include "rewards/achievements/AchievementThreshold.h"

#include "rewards/achievements/Achievement.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Vorbex::Services::MetaGame::Achievements::Model {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

void AchievementThreshold::Init(const JSONObjectPtr& json) {
    if (Libs::JSON::IsNullLike(json)) return;
    Xp = JSONNode::ToInt(json->Get("xp"));
    ThresholdValue = JSONNode::ToInt(json->Get("value"));
    if (json->Has("description")) Description = JSONNode::ToText(json->Get("description"));
    if (json->Has("actionToken")) {
        const auto token = json->Get("actionToken")->AsObject();
        if (token) {
            ActionId = JSONNode::ToText(token->Get("action_id"));
            ActionToken = JSONNode::ToText(token->Get("action_token"));
        }
    }
    if (json->Has("prize")) Prize = std::make_shared<Shop::ShopProductRef>(json->Get("prize")->AsObject());
}

AchievementThreshold::JSONObjectPtr AchievementThreshold::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Add("xp", Xp);
    if (Description) json->Add("description", *Description);
    json->Add("value", ThresholdValue);
    if (Prize) json->Add("prize", Prize->ToJSON());
    // After ClearActionToken the id alone remains, so neither text is written and a threshold
    // saved then is read back without a token.
    if (ActionId && ActionToken) {
        auto token = std::make_shared<JSONObject>();
        token->Add("action_id", *ActionId);
        token->Add("action_token", *ActionToken);
        json->Add("actionToken", token);
    }
    return json;
}

std::int32_t AchievementThreshold::Progress() const {
    const auto achievement = Achievement.lock();
    return achievement ? achievement->UserValue : 0;
}

float AchievementThreshold::Ratio() const {
    // A value of 5 with a threshold of 20 gives 0.25, and 30 gives 1. The casts come before the
    // division, as whole numbers would give 0 for 5 / 20.
    return std::min(1.0f, static_cast<float>(Progress()) / static_cast<float>(ThresholdValue));
}

// A spent token makes this false again though the value is still past the threshold.
bool AchievementThreshold::IsComplete() const { return Progress() >= ThresholdValue && ActionToken.has_value(); }

int AchievementThreshold::CompareTo(const AchievementThreshold& otherThreshold) const {
    // In 64 bits: the difference of two far-apart values does not fit an int.
    const std::int64_t difference =
        static_cast<std::int64_t>(ThresholdValue) - static_cast<std::int64_t>(otherThreshold.ThresholdValue);
    // Values 10 and 25 give -15; clamping a larger gap keeps its sign, so the order stays right.
    return static_cast<int>(std::clamp<std::int64_t>(difference, INT32_MIN, INT32_MAX));
}

void AchievementThreshold::RegisterActionToken(std::optional<std::string> actionId,
                                               std::optional<std::string> actionToken) {
    // Both are replaced, so passing no token removes the one held.
    ActionId = std::move(actionId);
    ActionToken = std::move(actionToken);
}

} // namespace Vorbex::Services::MetaGame::Achievements::Model
