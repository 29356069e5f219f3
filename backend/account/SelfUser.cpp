/*
 * Loads, writes, merges and saves the local player's profile on top of the public fields that User
 * handles. The constructors create the wallets before any JSON is read, and the kWallets table
 * drives creation, reading and writing, so the three steps agree on currencies and keys.
 * AddToWallet and SetWalletBalance reach a wallet through WalletOf and then save, while the date
 * setters change memory only. Update merges another profile and saves once at its end.
 */
#include "backend/account/SelfUser.h"

#include "backend/cache/DataCache.h"
#include "foundation/errors/KeyNotFoundError.h"

#include <array>
#include <string_view>
#include <utility>

namespace Vorbex::Services::MetaGame {
namespace {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;
using Shop::CURRENCY;

// The wallets in their order, with their amount keys.
constexpr std::array<std::pair<CURRENCY, std::string_view>, 3> kWallets = {{
    {CURRENCY::COINS, "coins"},
    {CURRENCY::PREMIUM, "premium_currency"},
    {CURRENCY::SOFT, "soft_currency"},
}};

// Absent text and text that does not parse both end as MinDateTime(), so the date fields need no
// separate unset state.
DateTime ReadDate(const std::optional<std::string>& text) {
    if (!text) return DeviceCulture::MinDateTime();
    return DeviceCulture::ParseGeneral(*text).value_or(DeviceCulture::MinDateTime());
}

} // namespace

// The other constructors delegate here, so the wallets exist before Init runs. Without them
// WalletOf would throw at the first amount found in the JSON.
SelfUser::SelfUser() {
    for (const auto& [currency, key] : kWallets) Wallets.InsertOrAssign(currency, std::make_shared<Money::Wallet>(currency, 0));
}

SelfUser::SelfUser(const std::string& id) : SelfUser() { Id = id; }

SelfUser::SelfUser(const JSONObjectPtr& json) : SelfUser() { Init(json); }

void SelfUser::Init(const JSONObjectPtr& json) {
    User::Init(json);
    // User::Init also returns early on null, so a null object leaves the whole profile as it was.
    if (!json) return;
    NbFriends = ToInt(json->Get("friendship_friends"));
    NotificationUnseen = ToInt(json->Get("not_seen"));
    MaxStrike = ToInt(json->Get("max_strike"));
    IsAnonymous = ToBool(json->Get("isAnonymous"));
    HardLanguage = ToBool(json->Get("hard_language"));
    Language = ToText(json->Get("language"));
    for (const auto& [currency, key] : kWallets) {
        const auto amount = json->Get(key);
        // A given amount replaces the balance and is not added to it: with 50 coins, "coins": 20
        // gives 20, and no "coins" key leaves 50.
        if (!Libs::JSON::IsNullLike(amount)) WalletOf(currency).SetBalance(ToInt(amount));
    }
    DailyRewardStrikeStart = ReadDate(ToText(json->Get("daily_reward_strike_start")));
    LastCheckin = ReadDate(ToText(json->Get("last_checkin")));
}

SelfUser::JSONObjectPtr SelfUser::ToJSON() const {
    auto json = User::ToJSON();
    json->Add("friendship_friends", NbFriends);
    json->Add("isAnonymous", IsAnonymous);
    for (const auto& [currency, key] : kWallets) {
        const auto* wallet = Wallets.Find(currency);
        // Find yields a pointer to the stored shared_ptr, so both the entry and the wallet in it
        // are checked; if either is missing, 0 is written.
        json->Add(key, wallet && *wallet ? (*wallet)->Amount() : 0);
    }
    json->Add("language", Language);
    json->Add("hard_language", HardLanguage);
    json->Add("not_seen", NotificationUnseen);
    json->Add("daily_reward_strike_start", DeviceCulture::ToGeneralText(DailyRewardStrikeStart));
    json->Add("last_checkin", DeviceCulture::ToGeneralText(LastCheckin));
    json->Add("max_strike", MaxStrike);
    return json;
}

void SelfUser::Save() { User::Save(); }

bool SelfUser::Update(const std::shared_ptr<Libs::JSON::JSONBasedClass>& other) {
    const auto profile = std::dynamic_pointer_cast<SelfUser>(other);
    if (!profile) return false;
    // Passing false keeps the base from saving a half-merged profile; the Save() at the end stores
    // everything at once.
    User::Update(other, false);
    NbFriends = profile->NbFriends;
    IsAnonymous = profile->IsAnonymous;
    if (profile->Language) Language = profile->Language;
    HardLanguage = profile->HardLanguage;
    NotificationUnseen = profile->NotificationUnseen;
    for (const auto& [currency, wallet] : profile->Wallets) {
        if (!wallet) continue;
        // Only the amount is taken over. The existing wallet object stays in place, and the two
        // profiles never come to share one.
        if (auto* own = Wallets.Find(currency); own && *own) (*own)->SetBalance(wallet->Amount());
        else Wallets.InsertOrAssign(currency, std::make_shared<Money::Wallet>(currency, wallet->Amount()));
    }
    Save();
    return true;
}

Money::Wallet& SelfUser::WalletOf(CURRENCY currency) const {
    const auto* wallet = Wallets.Find(currency);
    if (!wallet || !*wallet) throw KeyNotFoundError(Shop::ToString(currency));
    return **wallet;
}

std::int32_t SelfUser::AddToWallet(CURRENCY currency, std::int32_t amount) {
    // AddAmount throws before Save() is reached: with 30 coins, -20 stores 10, while -50 throws
    // and leaves 30.
    const std::int32_t balance = WalletOf(currency).AddAmount(amount);
    Save();
    return balance;
}

std::shared_ptr<Money::WalletView> SelfUser::GetWallet(CURRENCY currency) const { return WalletOf(currency).GetView(); }

std::int32_t SelfUser::SetWalletBalance(CURRENCY currency, std::int32_t amount) {
    WalletOf(currency).SetBalance(amount);
    Save();
    return amount;
}

SelfUser::WalletViewMap SelfUser::GetWallets() const {
    WalletViewMap views;
    for (const auto& [currency, wallet] : Wallets)
        if (wallet) views.InsertOrAssign(currency, wallet->GetView());
    return views;
}

DateTime SelfUser::SetDailyRewardStrikeStart(DateTime newDate) {
    DailyRewardStrikeStart = newDate;
    return DailyRewardStrikeStart;
}

DateTime SelfUser::SetLastCheckIn(DateTime newDate) {
    LastCheckin = newDate;
    return LastCheckin;
}

} // namespace Vorbex::Services::MetaGame
