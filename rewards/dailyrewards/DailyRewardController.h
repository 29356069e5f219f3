#pragma once

#include "backend/metagame/CURRENCY.h"
#include "backend/request/ActionToken.h"
#include "engine/promise/Promise.h"
#include "foundation/json/JSONExtensions.h"
#include "rewards/dailyrewards/DailyRewardCheckinResponse.h"
#include "rewards/dailyrewards/DailyRewardProduct.h"
#include "rewards/dailyrewards/DailyRewardResetResponse.h"
#include "shop/catalogue/ShopProduct.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::DailyRewards {

// The daily check-in series: one reward per local calendar day, the claims, and the restore or reset of a broken
// series. All its progress is on the device: the two series dates of the local profile, the list of days (with
// their claim tokens) and the check-in state in the data cache. Days are local calendar dates of the engine's
// clock, so a day of 23 or 25 hours at a clock change is still one day. Main thread only.
class DailyRewardController {
public:
    using DayPtr = std::shared_ptr<Model::DailyRewardProduct>;
    using DayList = Tools::Extensions::ModelList<Model::DailyRewardProduct>;
    using CheckinPtr = std::shared_ptr<Model::DailyRewardCheckinResponse>;
    using ActionTokenPtr = std::shared_ptr<Security::ActionToken>;
    using ShopProductPtr = std::shared_ptr<Shop::ShopProduct>;
    using ShopProductList = std::vector<ShopProductPtr>;
    using ResetPtr = std::shared_ptr<Model::DailyRewardResetResponse>;
    using CURRENCY = Shop::CURRENCY;

    static constexpr std::string_view CACHE_KEY = "DAILY_REWARD";
    static constexpr std::string_view CHECK_IN_CACHE_KEY = "DAILY_REWARD_CHECK_IN";
    static constexpr std::string_view FILE_PATH = "daily_rewards.json";
    static constexpr std::string_view kRoute = "/daily_reward/get";
    static constexpr std::string_view kDataKey = "daily_reward";

    static constexpr std::string_view kShouldNotRestore = "Should not restore daily rewards";
    static constexpr std::string_view kShouldNotReset = "Should not reset daily rewards";
    static constexpr std::string_view kNoProductForToken = "No DailyRewardProduct was found with this action token";
    static constexpr std::string_view kNoModule = "The application has no daily_reward module";

    // A claim refused without a reason of its own: a day that is not claimable, a token no day holds. Its text is
    // empty.
    class NothingToClaim : public std::exception {
    public:
        const char* what() const noexcept override { return ""; }
    };

    // Checks in first, then the list.
    static Engine::Promise<DayList> Get(bool forceReset, bool needSDKInitialized);
    // The list (the cache's own day objects) with every day's state derived from the series dates.
    static Engine::Promise<DayList> GetList(bool forceReset, bool needSDKInitialized);
    // True when this call recorded today's check-in.
    static Engine::Promise<bool> Checkin(bool needSDKInitialized);
    static Engine::Promise<std::int32_t> GetCurrentIndex();
    static Engine::Promise<std::int32_t> GetCurrentIndexNoCheckIn();
    // Rejects when today's index is outside the list (an empty list, a date before the series start).
    static Engine::Promise<DayPtr> GetActive();
    static Engine::Promise<std::int32_t> GetUserNbConsecutiveDays();
    // The cached state, or a new one that is not cached.
    static CheckinPtr GetCheckinResponse();
    static bool ShouldRestore();
    static bool ShouldClaim();
    static Engine::Promise<bool> NeedToClaim();

    // Both resolve with none. A grant the shop refuses gives the tokens back to their days and rejects with the
    // shop's error.
    static Engine::Promise<ShopProductPtr> Claim(const DayPtr& dailyRewardProduct);
    static Engine::Promise<ShopProductPtr> Claim(const ActionTokenPtr& actionToken);
    static Engine::Promise<ShopProductList> ClaimAll(bool wantToReset);
    static Engine::Promise<bool> CheckIfBeginNewSerie();

    // Pays the module's restore price in that currency (IAP: a store purchase of its Sku), then moves the series
    // start so that the series goes on where it stopped. A purchase the store reports as not completed restores
    // nothing. Resolves with none.
    static Engine::Promise<ActionTokenPtr> Restore(CURRENCY currencyRestoreType);
    static Engine::Promise<void> RestoreProcessAfterPay();
    // Claims what is pending and starts a new series today. Resolves with none.
    static Engine::Promise<ResetPtr> Reset();
};

} // namespace Vorbex::Services::MetaGame::DailyRewards
