#pragma once

#include "backend/account/SelfUser.h"
#include "backend/account/WalletView.h"
#include "backend/metagame/CURRENCY.h"
#include "engine/promise/Promise.h"
#include "shop/money/TransactionSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Vorbex::Services::MetaGame::Money {

// Every money movement on the player's three wallets. The local profile changes and is saved first, the new
// balance goes out on the event bus (the currency's name + "WalletChanged", with a new WalletView), and only then
// is the backend told, by a pooled request nobody waits for: callers get the local wallet at once. An answer that
// comes back later sets the wallet to the balance the backend reports; a failed one changes nothing. Main thread.
//
// Failures reject the promise with the error as thrown: "You don't have enough " + the currency's name when a
// wallet would go below 0, KeyNotFoundError for IAP and NONE (no wallet).
class MoneyController {
public:
    using CURRENCY = Shop::CURRENCY;
    using WalletViewPtr = std::shared_ptr<WalletView>;

    static constexpr std::string_view kEarnRoute = "/money_transaction/earn";
    static constexpr std::string_view kPayRoute = "/money_transaction/pay";

    // A negative amount debits (and is sent as it is).
    static Engine::Promise<WalletViewPtr> Earn(CURRENCY currency, std::int32_t amount, TransactionSource cause);
    // A negative amount is refused with ArgumentOutOfRangeError: nothing changes, nothing is sent.
    static Engine::Promise<WalletViewPtr> Pay(CURRENCY currency, std::int32_t amount, TransactionSource cause);
    // The local change alone (amount may be negative); no request.
    static Engine::Promise<WalletViewPtr> MockEarning(CURRENCY currency, std::int32_t amount);
    static Engine::Promise<WalletViewPtr> MockPayment(CURRENCY currency, std::int32_t amount);
    // Sets the balance, saves and sends the event.
    static Engine::Promise<WalletViewPtr> SetWalletBalance(CURRENCY currency, std::int32_t balance);
    static Engine::Promise<WalletViewPtr> GetWallet(CURRENCY currency);
    static Engine::Promise<SelfUser::WalletViewMap> GetWallets();

    // "COINSWalletChanged" and the like.
    static std::string WalletChangedEvent(CURRENCY currency);

private:
    static Engine::Promise<WalletViewPtr> Move(CURRENCY currency, std::int64_t localAmount, std::int32_t sentAmount,
                                               TransactionSource cause, std::string_view route);
};

} // namespace Vorbex::Services::MetaGame::Money
