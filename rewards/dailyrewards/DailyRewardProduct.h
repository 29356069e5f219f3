#pragma once

#include "backend/metagame/ShopProductRef.h"
#include "backend/request/ActionToken.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Vorbex::Services::MetaGame::DailyRewards::Model {

// One day of the check-in series: the day's reward (the reference's keys at the top level of the day's object),
// the claim token while the reward waits, and how the day is shown.
class DailyRewardProduct : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;
    using ActionTokenPtr = std::shared_ptr<Security::ActionToken>;

    enum class STATE : std::int32_t { CLAIMABLE = 0, CLAIMED = 1, UNAVAILABLE = 2, MISSED = 3 };
    // Indexed by STATE.
    static constexpr std::array<std::string_view, 4> kStateNames{"claimable", "claimed", "unavailable", "missed"};
    static constexpr std::string_view kActionId = "daily_reward";

    DailyRewardProduct() = default;
    explicit DailyRewardProduct(const std::shared_ptr<Libs::JSON::JSONObject>& json);

    // A null object changes nothing. "state" must match a wire name exactly; anything else reads CLAIMABLE.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    // The reference's keys, then "action_token" when there is one, then "state".
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    bool IsClaimable() const { return ActionToken != nullptr; }
    // A fresh token for this day; the day becomes CLAIMABLE.
    ActionTokenPtr CreateActionToken();
    ActionTokenPtr CreateActionToken(ActionTokenPtr actionToken);
    // The reward was claimed: no token, CLAIMED.
    void ConsumeActionToken();
    void SetState(STATE state) { State = state; }

    std::shared_ptr<Shop::ShopProductRef> Product;
    ActionTokenPtr ActionToken;
    STATE State = STATE::CLAIMABLE;
};

} // namespace Vorbex::Services::MetaGame::DailyRewards::Model
