/*
 * Moves money in the local wallet first and tells the backend afterwards. Earn and Pay meet in
 * Move, which changes the wallet through MockEarning and then sends the request. A backend answer
 * comes back through SetWalletBalance, so one movement can announce the wallet twice: once for the
 * local change, once for the correction. The Mock methods and SetWalletBalance stay local.
 * Promises made here are already settled when returned.
 */
#include "shop/money/MoneyController.h"

#include "backend/account/Account.h"
#include "backend/cache/DataCache.h"
#include "backend/request/Encryption.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"
#include "foundation/errors/OverflowError.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/json/JSONObject.h"
#include "foundation/log/DovixLog.h"
#include "shop/loader/ShopLoader.h"
#include "shop/money/CURRENCY_METHODS.h"
#include "shop/money/Transaction.h"

#include <exception>
#include <limits>

namespace Vorbex::Services::MetaGame::Money {

using Dovix::VorbexSDK::Services::MetaGame::Shop::Model::CURRENCY_METHODS;
using Shop::ShopLoader;
using Shop::ShopLoaderCall;
using Result = Engine::Promise<MoneyController::WalletViewPtr>;

namespace {

// Tells the backend of a movement already made locally. Its answer only corrects the balance; a failure of any
// kind, the request's own included, leaves the local change as the truth.
void SendMovement(Shop::CURRENCY currency, std::int32_t amount, TransactionSource cause, std::string_view route) {
    try {
        // Read once, because the same value goes into the form and into the encryption of the
        // amount; two readings could differ.
        const double timestamp = DevTools::Cache::DataCache::GetTimeStamp();
        auto form = std::make_shared<Libs::JSON::JSONObject>();
        form->Add("amount", amount);
        form->Add("source", static_cast<std::int32_t>(cause));
        form->Add("timestamp", timestamp);
        form->Add("amountKey", DevTools::Encryption::Encrypt(amount, timestamp));
        form->Add("currency", CURRENCY_METHODS::GetString(currency));
        ShopLoaderCall call;
        call.route = std::string(route);
        call.dataKey = "transaction";
        call.parameters = form;
        call.cacheKey = std::nullopt;
        call.useAppSlug = true;
        call.pathInStreamingAssets = std::nullopt;
        call.adminUse = false;
        call.poolRequest = true;
        call.forceReset = false;
        call.needSDKInitialized = true;
        call.nbCacheTime = 3;
        call.timeUnit = DevTools::Cache::TIME_UNIT::Hours;
        // The promise is dropped, so nobody waits for the answer. The currency is captured by
        // value because the handler can run after this function has returned.
        ShopLoader::GetOne<Transaction>(std::move(call))
            .Then(
                [currency](const std::shared_ptr<Transaction>& transaction) {
                    // The backend's balance replaces the local one rather than being added to it;
                    // a null answer changes nothing.
                    if (transaction) MoneyController::SetWalletBalance(currency, transaction->Balance);
                },
                [](const std::exception_ptr&) {});
    } catch (const std::exception& e) {
        // Nothing was sent (a signing setting is missing, say); the wallet keeps its local change.
        UI::Orlacon::DovixLog::LogError(e);
    }
}

// Changes and saves the local wallet, then announces its new balance; an error leaves before the event.
template <class Change>
Result ChangeWallet(Shop::CURRENCY currency, Change&& change) {
    try {
        const auto profile = Account::GetMyLocalProfile();
        change(*profile);
        // Read after the change, so that listeners and the caller both get the new balance.
        auto view = profile->GetWallet(currency);
        // Triggered before the promise is returned, hence before a caller can attach its own
        // continuation.
        DevTools::Event::EventDispatcher::Trigger(MoneyController::WalletChangedEvent(currency), view);
        return Result::Resolved(std::move(view));
    } catch (...) {
        return Result::Rejected(std::current_exception());
    }
}

} // namespace

// Each currency has its own event; listeners should build the name here so that it matches the one
// triggered.
std::string MoneyController::WalletChangedEvent(CURRENCY currency) {
    return Shop::ToString(currency) + "WalletChanged";
}

Result MoneyController::Earn(CURRENCY currency, std::int32_t amount, TransactionSource cause) {
    return Move(currency, amount, amount, cause, kEarnRoute);
}

Result MoneyController::Pay(CURRENCY currency, std::int32_t amount, TransactionSource cause) {
    // A negative price would pay the player.
    if (amount < 0)
        return Result::Rejected(ArgumentOutOfRangeError("amount", "A payment cannot be of a negative amount."));
    // The sign differs between the two amounts: paying 30 adds -30 to the local wallet but sends
    // 30, and the route tells the backend the direction.
    return Move(currency, -static_cast<std::int64_t>(amount), amount, cause, kPayRoute);
}

Result MoneyController::Move(CURRENCY currency, std::int64_t localAmount, std::int32_t sentAmount,
                             TransactionSource cause, std::string_view route) {
    // Callers pass amounts of 32 bits, so only a negated one can leave the range.
    using Limits = std::numeric_limits<std::int32_t>;
    // The bounds themselves pass: 2147483647 goes on, 2147483648 is rejected before the wallet or
    // the backend is touched.
    if (localAmount < Limits::min() || localAmount > Limits::max())
        return Result::Rejected(OverflowError());
    auto local = MockEarning(currency, static_cast<std::int32_t>(localAmount));
    // Can be asked at once because ChangeWallet returns a settled promise. A movement that failed
    // locally is not reported to the backend.
    if (local.IsRejected()) return local;
    SendMovement(currency, sentAmount, cause, route);
    // The local result, whatever becomes of the request.
    return local;
}

Result MoneyController::MockEarning(CURRENCY currency, std::int32_t amount) {
    return ChangeWallet(currency, [&](SelfUser& profile) { profile.AddToWallet(currency, amount); });
}

Result MoneyController::MockPayment(CURRENCY currency, std::int32_t amount) {
    // The lowest 32-bit value has no positive counterpart: negating -2147483648 would overflow.
    // Other amounts are negated, so a payment of 50 becomes an earning of -50.
    if (amount == std::numeric_limits<std::int32_t>::min()) return Result::Rejected(OverflowError());
    return MockEarning(currency, -amount);
}

Result MoneyController::SetWalletBalance(CURRENCY currency, std::int32_t balance) {
    // Sends no request, which is why applying a backend answer does not start another exchange.
    return ChangeWallet(currency, [&](SelfUser& profile) { profile.SetWalletBalance(currency, balance); });
}

Result MoneyController::GetWallet(CURRENCY currency) {
    try {
        // A plain read: no event is triggered, and an exception from the profile becomes a
        // rejection.
        return Result::Resolved(Account::GetMyLocalProfile()->GetWallet(currency));
    } catch (...) {
        return Result::Rejected(std::current_exception());
    }
}

Engine::Promise<SelfUser::WalletViewMap> MoneyController::GetWallets() {
    try {
        return Engine::Promise<SelfUser::WalletViewMap>::Resolved(Account::GetMyLocalProfile()->GetWallets());
    } catch (...) {
        return Engine::Promise<SelfUser::WalletViewMap>::Rejected(std::current_exception());
    }
}

} // namespace Vorbex::Services::MetaGame::Money
