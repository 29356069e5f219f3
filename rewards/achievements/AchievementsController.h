#pragma once

#include "backend/metagame/CURRENCY.h"
#include "backend/metagame/ShopProductRef.h"
#include "engine/promise/Promise.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/OrderedMap.h"
#include "rewards/achievements/AchievementReward.h"
#include "rewards/achievements/AchievementsCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::Achievements {

// The player's achievement operations. Every change goes to the local catalogue first and is saved; the backend
// request follows and nobody waits for it: an answer that comes is merged back, the backend's values winning.
// No state of its own. Main thread only.
class AchievementsController {
public:
    using CataloguePtr = std::shared_ptr<Model::AchievementsCatalogue>;
    using AchievementPtr = std::shared_ptr<Model::Achievement>;
    using RewardPtr = std::shared_ptr<Model::AchievementReward>;
    using RefPtr = std::shared_ptr<Shop::ShopProductRef>;
    using RefList = std::vector<RefPtr>;
    // Achievement id to value, in the caller's order.
    using ValueMap = Libs::JSON::OrderedMap<std::string, std::int32_t>;

    static constexpr std::string_view kSendRoute = "/achievements/send";
    static constexpr std::string_view kSendMultipleRoute = "/achievements/send/multiple";
    static constexpr std::string_view kClaimRoute = "/achievements/claim";
    static constexpr std::string_view kSendClaimRoute = "/achievements/send/claim";
    static constexpr std::string_view kSendClaimMultipleRoute = "/achievements/send/claim/multiple";

    static constexpr std::string_view kNoRewardAvailable = "No reward available";
    static constexpr std::string_view kNoWaitingReward = "No waiting reward for this achievement : ";
    static constexpr std::string_view kNoReward = "No reward for achievement ";
    static constexpr std::string_view kNotForNow = "This feature should not be used for the moment !";
    static constexpr std::string_view kNotFoundWithKey = "Achievement not found with key : ";

    // The player's start-up load (the service start-up calls it when the application has achievements).
    static Engine::Promise<CataloguePtr> Init() { return Model::AchievementsCatalogue::Get(false, false, true); }
    static Engine::Promise<CataloguePtr> GetAll(bool forceReset) {
        return Model::AchievementsCatalogue::Get(false, forceReset, false);
    }
    // An id the catalogue lacks reloads it once.
    static Engine::Promise<AchievementPtr> GetOne(const std::string& achievementId, bool forceReset = false);

    static Engine::Promise<bool> SetUserValue(const std::string& achievementId, std::int32_t userValue) {
        return SendUserValue(achievementId, userValue, false);
    }
    static Engine::Promise<bool> IncrementUserValue(const std::string& achievementId, std::int32_t userValue) {
        return SendUserValue(achievementId, userValue, true);
    }
    // True when a threshold whose prize can be added was passed.
    static Engine::Promise<bool> SendUserValue(const std::string& achievementId, std::int32_t userValue,
                                               bool isIncrement);
    static Engine::Promise<bool> SetMultipleUserValues(const ValueMap& achievementsJson);

    // Grants the prize of the first threshold holding a backend token. The token is spent (cleared and saved)
    // before the claim is sent and the prize granted.
    static Engine::Promise<RewardPtr> ClaimReward(const std::string& achievementId, Shop::CURRENCY compensationCurrency);

    static Engine::Promise<RewardPtr> SetUserValueAndClaim(const std::string& achievementId, std::int32_t userValue,
                                                           bool claimFromScratch) {
        return SendUserValueAndClaim(achievementId, userValue, false, claimFromScratch);
    }
    static Engine::Promise<RewardPtr> IncrementUserValueAndClaim(const std::string& achievementId,
                                                                 std::int32_t userValue) {
        return SendUserValueAndClaim(achievementId, userValue, true, false);
    }
    // Sets the value and grants every passed prize at once, without money compensation.
    static Engine::Promise<RewardPtr> SendUserValueAndClaim(const std::string& achievementId, std::int32_t userValue,
                                                            bool increment, bool claimFromScratch);
    static Engine::Promise<RewardPtr> SetUserValueAndClaimMultiple(const ValueMap& achievements);
    // The passed prizes of the map from `index` on, one achievement after the other, appended to `prizes`.
    static Engine::Promise<RefList> GetAchievementPrizesSequential(const ValueMap& achievements,
                                                                   std::shared_ptr<RefList> prizes, std::size_t index);
};

} // namespace Vorbex::Services::MetaGame::Achievements
