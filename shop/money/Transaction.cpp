/*
 * Turns a wallet movement into the backend's JSON and back. Init reads a balance and its currency
 * from one key and the movement from a nested object, and ToJSON writes the two parts in the
 * opposite order. Memory keeps dates finer than the whole seconds of the JSON, so both directions
 * convert.
 */
#include "shop/money/Transaction.h"

#include "engine/settings/Clock.h"
#include "shop/money/CURRENCY_METHODS.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <utility>

namespace Vorbex::Services::MetaGame::Money {

using Dovix::VorbexSDK::Services::MetaGame::Shop::Model::CURRENCY_METHODS;
using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

namespace {
// Seconds beyond these would not fit the date's milliseconds.
constexpr std::int64_t kMaxSeconds = std::numeric_limits<std::int64_t>::max() / 1000;

// The clamp works on both signs, so an absurd date from the backend becomes the furthest one that
// fits instead of overflowing.
DateTime FromSeconds(std::int64_t seconds) {
    return DateTime(std::chrono::seconds(std::clamp(seconds, -kMaxSeconds, kMaxSeconds)));
}
} // namespace

Transaction::Transaction(const std::shared_ptr<JSONObject>& json) { Init(json); }

Transaction::Transaction(CURRENCY currency, std::int32_t amount, Money::TransactionSource source)
    : Currency(currency), Amount(amount), TransactionSource(source),
      Date(std::chrono::milliseconds(Engine::Clock::LocalNowMilliseconds())) {}

void Transaction::Init(const std::shared_ptr<JSONObject>& given) {
    const auto json = Libs::JSON::IsNullLike(given) ? std::make_shared<JSONObject>() : given;
    static constexpr std::array<CURRENCY, 3> kBalanceOrder = {CURRENCY::COINS, CURRENCY::PREMIUM, CURRENCY::SOFT};
    // The first hit wins: with "premium_currency" 5 and "soft_currency" 9, Balance becomes 5,
    // Currency PREMIUM, and 9 is never looked at.
    for (const CURRENCY currency : kBalanceOrder) {
        const auto value = json->Get(CURRENCY_METHODS::GetString(currency));
        if (!JSONNode::ToBool(value)) continue;
        Balance = JSONNode::ToInt(value);
        Currency = currency;
        break;
    }

    auto movement = json->Get("coins_transaction")->AsObject();
    if (!movement) movement = std::make_shared<JSONObject>();
    // Unlike the balance, these three fields are overwritten on each call, whether or not the
    // answer holds a movement.
    Amount = JSONNode::ToInt(movement->Get("amout"));
    TransactionSource = static_cast<Money::TransactionSource>(JSONNode::ToInt(movement->Get("source")));
    Date = FromSeconds(JSONNode::ToLong(movement->Get("date")));
}

std::shared_ptr<JSONObject> Transaction::ToJSON() const {
    auto movement = std::make_shared<JSONObject>();
    movement->Add("amount", Amount);
    movement->Add("source", static_cast<std::int32_t>(TransactionSource));
    // The cast cuts the fraction off: 1999 ms is written as 1.
    movement->Add("date", std::chrono::duration_cast<std::chrono::seconds>(Date.time_since_epoch()).count());

    auto json = std::make_shared<JSONObject>();
    json->Add("coin_transactions", movement);
    if (Currency == CURRENCY::COINS || Currency == CURRENCY::PREMIUM || Currency == CURRENCY::SOFT)
        json->Add(CURRENCY_METHODS::GetString(Currency), Balance);
    return json;
}

} // namespace Vorbex::Services::MetaGame::Money
