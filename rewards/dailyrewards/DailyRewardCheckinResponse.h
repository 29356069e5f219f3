#pragma once

#include "backend/request/ActionToken.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"

#include <memory>

namespace Vorbex::Services::MetaGame::DailyRewards::Model {

// The player's check-in state: {"should_restore", "should_claim", "action_token"}.
class DailyRewardCheckinResponse : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;
    using ActionTokenPtr = std::shared_ptr<Security::ActionToken>;

    DailyRewardCheckinResponse() = default;
    explicit DailyRewardCheckinResponse(const std::shared_ptr<Libs::JSON::JSONObject>& json);

    // Each key only when present; the others keep their values.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    // Both flags always; "action_token" when there is one.
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    void SetShouldRestore(bool shouldRestore) { ShouldRestore = shouldRestore; }
    void SetShouldClaim(bool shouldClaim) { ShouldClaim = shouldClaim; }
    ActionTokenPtr CreateActionToken(ActionTokenPtr actionToken);
    // The series was claimed: no token, nothing left to claim.
    void ConsumeActionToken();

    // The series was broken and must be restored or reset before the next check-in.
    bool ShouldRestore = false;
    // The last day holds a token: the series must be claimed before a new one begins.
    bool ShouldClaim = false;
    ActionTokenPtr ActionToken;
};

} // namespace Vorbex::Services::MetaGame::DailyRewards::Model
