#pragma once

#include "backend/account/DeviceCulture.h"
#include "backend/account/User.h"
#include "backend/account/Wallet.h"
#include "backend/account/WalletView.h"
#include "backend/metagame/CURRENCY.h"
#include "foundation/json/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vorbex::Services::MetaGame {

// The local player's own profile: the public profile plus the three wallets (COINS, PREMIUM, SOFT, in that
// order), the language, the notification count and the daily-reward series. Wallet changes save the profile.
class SelfUser : public User {
public:
    using CURRENCY = Shop::CURRENCY;
    using WalletMap = Libs::JSON::OrderedMap<CURRENCY, std::shared_ptr<Money::Wallet>>;
    using WalletViewMap = Libs::JSON::OrderedMap<CURRENCY, std::shared_ptr<Money::WalletView>>;

    // Three zero wallets.
    SelfUser();
    explicit SelfUser(const std::string& id);
    explicit SelfUser(const JSONObjectPtr& json);

    using User::Init;
    // The public keys, then "friendship_friends", "not_seen", "max_strike", "isAnonymous", "hard_language",
    // "language", the wallet amounts "coins", "premium_currency", "soft_currency" (a missing one leaves its wallet
    // as it is) and the series dates "daily_reward_strike_start", "last_checkin" (MinDateTime() when missing or
    // not a general date-time text).
    void Init(const JSONObjectPtr& json) override;
    JSONObjectPtr ToJSON() const override;

    void Save() override;
    using User::Update;
    // Merges another local profile: the public fields, the counts and flags, the language when set and every
    // wallet amount (not the series dates nor MaxStrike), then saves. False for any other kind of profile.
    bool Update(const std::shared_ptr<Libs::JSON::JSONBasedClass>& other) override;

    // The wallet functions throw KeyNotFoundError for a currency without a wallet (IAP, NONE).
    // AddAmount on the wallet, then Save(); nothing is saved when the wallet refuses.
    std::int32_t AddToWallet(CURRENCY currency, std::int32_t amount);
    std::shared_ptr<Money::WalletView> GetWallet(CURRENCY currency) const;
    // Any amount, unchecked, then Save().
    std::int32_t SetWalletBalance(CURRENCY currency, std::int32_t amount);
    WalletViewMap GetWallets() const;

    // They do not save: the daily rewards save the profile afterwards.
    DateTime SetDailyRewardStrikeStart(DateTime newDate);
    DateTime SetLastCheckIn(DateTime newDate);

    std::int32_t NbFriends = 0;
    bool IsAnonymous = false;
    WalletMap Wallets;
    Text Language;
    bool HardLanguage = false;
    std::int32_t NotificationUnseen = 0;
    DateTime DailyRewardStrikeStart = DeviceCulture::MinDateTime();
    DateTime LastCheckin = DeviceCulture::MinDateTime();
    std::int32_t MaxStrike = 0;

private:
    Money::Wallet& WalletOf(CURRENCY currency) const;
};

} // namespace Vorbex::Services::MetaGame
