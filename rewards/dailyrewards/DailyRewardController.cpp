/*
 * Runs the daily series: records one check-in per calendar day, marks the days' states, grants
 * rewards and repairs or restarts a broken series. Progress is two dates in the local profile, the
 * series start and the last check-in, and the day index is counted from the start. Rewards waiting
 * to be claimed are action tokens on the cached days, while the cached check-in state holds the
 * restore and claim flags. Calls such as Claim and NeedToClaim go through Get, which tries a
 * check-in before loading the list; code that must not check in uses GetList.
 */
#include "rewards/dailyrewards/DailyRewardController.h"

#include "backend/account/Account.h"
#include "backend/account/DeviceCulture.h"
#include "backend/application/ApplicationController.h"
#include "backend/cache/DataCache.h"
#include "engine/settings/Clock.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"
#include "foundation/json/JSONObject.h"
#include "foundation/log/DovixLog.h"
#include "monetization/facade/MonetizationManager.h"
#include "shop/controller/ShopController.h"
#include "shop/loader/ShopLoader.h"
#include "shop/money/MoneyController.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

namespace Vorbex::Services::MetaGame::DailyRewards {

using DevTools::Cache::DataCache;
using DevTools::Cache::TIME_UNIT;
using Libs::JSON::JSONObject;
using Model::DailyRewardCheckinResponse;
using Model::DailyRewardProduct;
using Shop::ShopController;

using DayList = DailyRewardController::DayList;
using DayPtr = DailyRewardController::DayPtr;
using CheckinPtr = DailyRewardController::CheckinPtr;
using ActionTokenPtr = DailyRewardController::ActionTokenPtr;
using ShopProductPtr = DailyRewardController::ShopProductPtr;
using ShopProductList = DailyRewardController::ShopProductList;
using CURRENCY = DailyRewardController::CURRENCY;

namespace {

using LocalDate = std::chrono::local_days;

LocalDate DateOf(DateTime value) { return std::chrono::floor<std::chrono::days>(value); }
DateTime Midnight(LocalDate date) { return DateTime{date}; }

LocalDate Today() {
    // The date is the device's local one, so day changes follow its clock.
    return DateOf(DateTime{std::chrono::milliseconds{Engine::Clock::LocalNowMilliseconds()}});
}

// Whole calendar days from y to x.
std::int64_t Days(LocalDate x, LocalDate y) { return (x - y).count(); }
// Times of day are dropped first: 23:59 to 00:01 the next day counts as 1.
std::int64_t Days(DateTime x, DateTime y) { return Days(DateOf(x), DateOf(y)); }

// Truncating, as the series has always counted; an empty series reduces nothing.
std::int64_t Mod(std::int64_t k, std::size_t n) { return n == 0 ? k : k % static_cast<std::int64_t>(n); }

// The minimum date stands for no check-in yet; Reset writes it to start over.
bool IsUnset(DateTime value) { return DateOf(value) == DateOf(DeviceCulture::MinDateTime()); }

std::shared_ptr<SelfUser> Profile() { return Account::GetMyLocalProfile(); }

// Counts up to today, not to the last check-in, so before today's check-in it names the day that
// check-in would fill. A start on the 1st, today the 10th and 7 days give 9 % 7 = 2. A start after
// today can give a negative index, which DayAt refuses.
std::int32_t CurrentIndex(const SelfUser& profile, std::size_t n) {
    if (IsUnset(profile.LastCheckin)) return 0;
    return static_cast<std::int32_t>(Mod(Days(Today(), DateOf(profile.DailyRewardStrikeStart)), n));
}

// Also refuses an empty list and a null entry, so callers can use the returned day unchecked. The
// reference is into the list and lasts no longer than it does.
const DayPtr& DayAt(const DayList& days, std::int64_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= days.size() || !days[static_cast<std::size_t>(index)])
        throw ArgumentOutOfRangeError("index", "No day of the series at index " + std::to_string(index));
    return days[static_cast<std::size_t>(index)];
}

bool LastDayHoldsToken(const DayList& days) { return !days.empty() && days.back() && days.back()->ActionToken; }

void CacheDays(const DayList& days) {
    // Stored under the key GetList loads with, so that later loads can find the tokens and states
    // changed on the days.
    DataCache::CacheList<DailyRewardProduct>(std::string(DailyRewardController::CACHE_KEY), days, 3, TIME_UNIT::Hours,
                                             false);
}

void CacheState(const CheckinPtr& state) {
    DataCache::CacheOne<DailyRewardCheckinResponse>(std::string(DailyRewardController::CHECK_IN_CACHE_KEY), state, -1,
                                                    TIME_UNIT::Milliseconds, false);
}

// The token of a check-in of the day at `index`: what the day's reward is, for whoever redeems it.
ActionTokenPtr NewCheckinToken(const DayPtr& day, std::int32_t index) {
    // A day without a product still gets a token, with an empty reward; missing ids become empty
    // strings.
    auto reward = std::make_shared<JSONObject>();
    if (day->Product) {
        reward->Add("category_id", Libs::JSON::ToNode(day->Product->CategoryId.value_or(std::string())));
        reward->Add("product_id", Libs::JSON::ToNode(day->Product->ProductId.value_or(std::string())));
        reward->Set("quantity", Libs::JSON::ToNode(day->Product->Quantity));
    }
    auto data = std::make_shared<JSONObject>();
    // The index counts from 0, so the third day carries a reward_key of 2.
    data->Set("reward_key", Libs::JSON::ToNode(index));
    data->Set("reward", reward);
    return std::make_shared<Security::ActionToken>(std::string(DailyRewardProduct::kActionId), data);
}

// The days a claim took the tokens of, so that a refused grant can give them back.
struct Taken {
    std::vector<std::pair<DayPtr, ActionTokenPtr>> days;

    void Take(const DayPtr& day) {
        // Saved before ConsumeActionToken drops it from the day.
        days.emplace_back(day, day->ActionToken);
        day->ConsumeActionToken();
    }
    void GiveBack() const {
        for (const auto& [day, token] : days) day->CreateActionToken(token);
    }
};

// A granted claim spends the check-in state's token and writes both entries; a refused one gives the days their
// tokens back and passes the shop's error on.
template <class R, class T, class F>
Engine::Promise<R> AfterGrant(const Engine::Promise<T>& grant, const DayList& days, std::shared_ptr<Taken> taken,
                              F result) {
    return grant.Then(
        [days, result](const T& granted) {
            // The state is read now rather than before the grant, so changes cached while the shop
            // worked are kept.
            const auto state = DailyRewardController::GetCheckinResponse();
            state->ConsumeActionToken();
            CacheState(state);
            CacheDays(days);
            return Engine::Promise<R>::Resolved(result(granted));
        },
        [taken](const std::exception_ptr& error) {
            taken->GiveBack();
            // Rejected again, since returning a value here would turn the failure into a success.
            return Engine::Promise<R>::Rejected(error);
        });
}

// The claim of every day holding a token on an already loaded list. The tokens are taken before the grant, so a
// second press while it waits finds none; a refused grant gives them back.
Engine::Promise<ShopProductList> ClaimPending(const DayList& days) {
    auto taken = std::make_shared<Taken>();
    ShopController::RefList references;
    for (const auto& day : days) {
        if (!day || !day->ActionToken) continue;
        taken->Take(day);
        references.push_back(day->Product);
    }
    return AfterGrant<ShopProductList>(ShopController::UnlockMultipleShopProducts(references, CURRENCY::NONE), days,
                                       taken, [](const ShopProductList& granted) { return granted; });
}

template <class T>
Engine::Promise<T> Refused(std::string_view message) {
    return Engine::Promise<T>::Rejected(std::runtime_error(std::string(message)));
}

} // namespace

Engine::Promise<DayList> DailyRewardController::Get(bool forceReset, bool /*needSDKInitialized*/) {
    // A failed check-in counts as not recorded, so the list still loads. A recorded one turns
    // forceReset on for the list, whatever the caller passed.
    return Checkin(false)
        .Catch([](const std::exception_ptr&) { return false; })
        .Then([forceReset](bool checkedIn) { return GetList(checkedIn || forceReset, false); });
}

// Does not check in, which lets Checkin load the days through it without calling itself.
Engine::Promise<DayList> DailyRewardController::GetList(bool forceReset, bool /*needSDKInitialized*/) {
    auto call = Shop::ShopLoaderCall::For(std::string(kRoute), std::string(kDataKey), nullptr, false, false);
    call.cacheKey = std::string(CACHE_KEY);
    call.pathInStreamingAssets = std::string(FILE_PATH);
    call.forceReset = forceReset;
    call.needSDKInitialized = false;
    return Shop::ShopLoader::GetList<DailyRewardProduct>(std::move(call)).Then([](const DayList& days) {
        const auto profile = Profile();
        // With a start on the 1st, a last check-in on the 3rd and 7 days, a and cur are both 2:
        // indexes 0 to 2 become CLAIMED, index 3 becomes MISSED once today is past the 3rd, and
        // the rest UNAVAILABLE. A token outranks these and makes its day CLAIMABLE.
        const std::int64_t a = Days(profile->LastCheckin, profile->DailyRewardStrikeStart);
        const std::int64_t cur = Mod(a, days.size());
        const std::int64_t gap = Days(Today(), DateOf(profile->LastCheckin));
        for (std::size_t c = 0; c < days.size(); ++c) {
            const auto& day = days[c];
            if (!day) continue;
            const auto index = static_cast<std::int64_t>(c);
            if (day->ActionToken)
                day->SetState(DailyRewardProduct::STATE::CLAIMABLE);
            else if (index <= cur)
                day->SetState(DailyRewardProduct::STATE::CLAIMED);
            else if (gap >= 1 && index == cur + 1)
                day->SetState(DailyRewardProduct::STATE::MISSED);
            else
                day->SetState(DailyRewardProduct::STATE::UNAVAILABLE);
        }
        CacheDays(days);
        return days;
    });
}

Engine::Promise<bool> DailyRewardController::Checkin(bool /*needSDKInitialized*/) {
    return Account::GetProfile(true, true).Then([](const Account::SelfUserPtr& profile) -> Engine::Promise<bool> {
        // Today's check-in is recorded already, or the clock stands before it.
        if (DateOf(profile->LastCheckin) >= Today()) return Engine::Promise<bool>::Resolved(false);
        return GetList(false, true).Then([](const DayList& days) {
            return GetCurrentIndexNoCheckIn().Then([days](std::int32_t index) {
                // An empty list throws here, before anything is written; Get catches that and
                // still answers with the list.
                const auto& day = DayAt(days, index);
                const auto token = NewCheckinToken(day, index);
                const auto state = GetCheckinResponse();
                // This exit and the next leave the dates alone, so today can still be checked in
                // once the claim, restore or reset is done.
                if (LastDayHoldsToken(days)) {
                    state->SetShouldClaim(true);
                    CacheState(state);
                    return false;
                }
                const auto profile = Profile();
                const LocalDate today = Today();
                // A last check-in yesterday carries the series on; with today the 7th, one on the
                // 5th is before the 6th and breaks it. A profile that never checked in has no
                // series to break.
                if (DateOf(profile->LastCheckin) < today - std::chrono::days{1} && !IsUnset(profile->LastCheckin)) {
                    state->SetShouldRestore(true);
                    CacheState(state);
                    return false;
                }
                // Index 0 is a first check-in or a series that has wrapped, as on the 8th after a
                // start on the 1st with 7 days; the count then starts again from today.
                if (index == 0) profile->SetDailyRewardStrikeStart(Midnight(today));
                profile->SetLastCheckIn(Midnight(today));
                state->CreateActionToken(token);
                day->CreateActionToken(token);
                // Asked again because the token just given may sit on the last day, which
                // completes the series.
                if (LastDayHoldsToken(days)) state->SetShouldClaim(true);
                CacheState(state);
                CacheDays(days);
                profile->Save();
                return true;
            });
        });
    });
}

// Not for use inside Checkin: Get would call Checkin again before the day is recorded, without
// end. GetCurrentIndexNoCheckIn serves there.
Engine::Promise<std::int32_t> DailyRewardController::GetCurrentIndex() {
    return Get(false, true).Then([](const DayList& days) { return CurrentIndex(*Profile(), days.size()); });
}

Engine::Promise<std::int32_t> DailyRewardController::GetCurrentIndexNoCheckIn() {
    return GetList(false, true).Then([](const DayList& days) { return CurrentIndex(*Profile(), days.size()); });
}

Engine::Promise<DayPtr> DailyRewardController::GetActive() {
    return Get(false, true).Then([](const DayList& days) {
        return GetCurrentIndex().Then([days](std::int32_t index) { return DayAt(days, index); });
    });
}

Engine::Promise<std::int32_t> DailyRewardController::GetUserNbConsecutiveDays() {
    const auto profile = Profile();
    return Engine::Promise<std::int32_t>::Resolved(
        static_cast<std::int32_t>(Days(profile->LastCheckin, profile->DailyRewardStrikeStart)));
}

// With nothing cached, a new state with both flags off is returned but not stored; changes to it
// need CacheState to last.
CheckinPtr DailyRewardController::GetCheckinResponse() {
    if (auto state = DataCache::GetOne<DailyRewardCheckinResponse>(std::string(CHECK_IN_CACHE_KEY))) return state;
    return std::make_shared<DailyRewardCheckinResponse>();
}

bool DailyRewardController::ShouldRestore() { return GetCheckinResponse()->ShouldRestore; }

bool DailyRewardController::ShouldClaim() { return GetCheckinResponse()->ShouldClaim; }

// Looks at the whole list, not just the last day, after a check-in that may itself add a token.
Engine::Promise<bool> DailyRewardController::NeedToClaim() {
    return Get(false, true).Then([](const DayList& days) {
        for (const auto& day : days)
            if (day && day->ActionToken) return true;
        return false;
    });
}

Engine::Promise<ShopProductPtr> DailyRewardController::Claim(const DayPtr& dailyRewardProduct) {
    if (!dailyRewardProduct || dailyRewardProduct->State != DailyRewardProduct::STATE::CLAIMABLE)
        return Engine::Promise<ShopProductPtr>::Rejected(NothingToClaim());
    return Claim(dailyRewardProduct->ActionToken);
}

Engine::Promise<ShopProductPtr> DailyRewardController::Claim(const ActionTokenPtr& actionToken) {
    return Get(false, true).Then([actionToken](const DayList& days) -> Engine::Promise<ShopProductPtr> {
        auto taken = std::make_shared<Taken>();
        std::shared_ptr<Shop::ShopProductRef> reference;
        for (const auto& day : days) {
            if (!day || !day->ActionToken || !actionToken) continue;
            // Tokens are compared by value, as the list loaded here may hold other objects than
            // the caller's.
            if (day->ActionToken->action_token() != actionToken->action_token()) continue;
            reference = day->Product;
            taken->Take(day);
        }
        if (taken->days.empty()) {
            UI::Orlacon::DovixLog::LogWarning(std::string(kNoProductForToken));
            return Engine::Promise<ShopProductPtr>::Rejected(NothingToClaim());
        }
        const auto categoryId = reference ? reference->CategoryId.value_or(std::string()) : std::string();
        const auto productId = reference ? reference->ProductId.value_or(std::string()) : std::string();
        const std::int32_t quantity = reference ? reference->Quantity : 0;
        return AfterGrant<ShopProductPtr>(
            ShopController::UnlockShopProduct(categoryId, productId, quantity, CURRENCY::NONE), days, taken,
            [](const ShopController::OfferedProductPtr&) -> ShopProductPtr { return nullptr; });
    });
}

Engine::Promise<ShopProductList> DailyRewardController::ClaimAll(bool wantToReset) {
    return Get(false, true).Then(ClaimPending).Then([wantToReset](const ShopProductList& granted) {
        // A caller that wants to reset skips this check, which could begin the new series itself.
        if (wantToReset) return Engine::Promise<ShopProductList>::Resolved(granted);
        return CheckIfBeginNewSerie().Then([granted](bool) { return granted; });
    });
}

Engine::Promise<bool> DailyRewardController::CheckIfBeginNewSerie() {
    const std::int64_t d = Days(Today(), DateOf(Profile()->DailyRewardStrikeStart));
    // The state pass only: a check-in here would record day 0 of the next series, which the reset would then
    // claim and record again.
    return GetList(false, true).Then([d](const DayList& days) -> Engine::Promise<bool> {
        // With 7 days and a start on the 1st, the 7th gives 6 and the series goes on; the 8th
        // gives 7 and begins a new one.
        if (d < static_cast<std::int64_t>(days.size())) return Engine::Promise<bool>::Resolved(false);
        // The reset reads the flag from the cached state; hold one when there is none yet.
        if (!DataCache::GetOne<DailyRewardCheckinResponse>(std::string(CHECK_IN_CACHE_KEY)))
            CacheState(std::make_shared<DailyRewardCheckinResponse>());
        GetCheckinResponse()->SetShouldRestore(true);
        return Reset().Then([](const ResetPtr&) { return true; });
    });
}

Engine::Promise<ActionTokenPtr> DailyRewardController::Restore(CURRENCY currencyRestoreType) {
    // Checked before paying, so no payment is started for a series that is not marked broken.
    if (!ShouldRestore()) return Refused<ActionTokenPtr>(kShouldNotRestore);
    return Nimbrel::ApplicationController::GetSelectedApplication(false)
        .Then([currencyRestoreType](const Nimbrel::ApplicationController::ApplicationPtr& app) -> Engine::Promise<void> {
            const auto module = app ? app->DailyReward : nullptr;
            if (!module) throw std::runtime_error(std::string(kNoModule));
            // Throws when the module has no price for that currency.
            const auto price = module->GetRestorePrice(currencyRestoreType);
            if (currencyRestoreType == CURRENCY::IAP) {
                const auto sku = price->Sku;
                return Monetization::MonetizationManager::Instance()->BuyInAppById(sku).Then(
                    [sku](bool bought) -> Engine::Promise<void> {
                        // A duplicate transaction brought nothing new: the series stays broken.
                        if (!bought)
                            return Refused<void>(std::string(ShopController::kStoreDeclined) +
                                                 sku.value_or(std::string()));
                        return RestoreProcessAfterPay();
                    });
            }
            // A rejected payment skips RestoreProcessAfterPay, leaving the dates and the flag as
            // they were.
            return Money::MoneyController::Pay(currencyRestoreType, price->Price, Money::TransactionSource::PAYMENT)
                .Then([](const Money::MoneyController::WalletViewPtr&) { return RestoreProcessAfterPay(); });
        })
        .Then([]() -> ActionTokenPtr { return nullptr; });
}

// Moves the series forward over the gap so that the index carries on. With a start on the 1st, a
// last check-in on the 3rd and today the 6th, a is 2 and g is 2, for the 4th and 5th. The start
// becomes the 3rd and the last check-in the 5th, still 2 apart, so in a 7-day series today's
// check-in takes index 3, right after the last one filled.
Engine::Promise<void> DailyRewardController::RestoreProcessAfterPay() {
    const auto profile = Profile();
    const LocalDate start = DateOf(profile->DailyRewardStrikeStart);
    const std::int64_t a = Days(profile->LastCheckin, profile->DailyRewardStrikeStart);
    // The days that passed without a check-in, today not counted.
    const std::int64_t g = Days(Today(), start + std::chrono::days{a + 1});
    profile->SetDailyRewardStrikeStart(Midnight(start + std::chrono::days{g}));
    // Yesterday, so that the check-in below neither takes today as recorded nor finds a gap.
    profile->SetLastCheckIn(Midnight(Today() - std::chrono::days{1}));
    profile->Save();
    const auto state = GetCheckinResponse();
    state->SetShouldRestore(false);
    // Cached before the check-in, which loads the state again and writes it back.
    CacheState(state);
    return Checkin(false).Then([](bool) {});
}

Engine::Promise<DailyRewardController::ResetPtr> DailyRewardController::Reset() {
    if (!ShouldRestore()) return Refused<ResetPtr>(kShouldNotReset);
    // The pending days are claimed without a check-in: one now would record a day that the new series' own
    // check-in below records again.
    return GetList(false, true)
        .Then(ClaimPending)
        .Then([](const ShopProductList&) {
            // Reached once the pending grant has succeeded; a refused one keeps the old series.
            // The claim has to come first, as a token left on the last day would stop the new
            // check-in.
            const auto profile = Profile();
            // With both dates unset, the check-in below takes index 0, sees no gap and sets the
            // start to today.
            profile->SetDailyRewardStrikeStart(DeviceCulture::MinDateTime());
            profile->SetLastCheckIn(DeviceCulture::MinDateTime());
            profile->Save();
            const auto state = GetCheckinResponse();
            state->SetShouldRestore(false);
            CacheState(state);
            return Checkin(false);
        })
        .Then([](bool) -> ResetPtr { return nullptr; });
}

} // namespace Vorbex::Services::MetaGame::DailyRewards
