#pragma once

#include "backend/account/DeviceCulture.h"
#include "backend/metagame/CURRENCY.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "shop/money/TransactionSource.h"

#include <cstdint>
#include <memory>

namespace Vorbex::Services::MetaGame::Money {

// One movement on a wallet. The backend's money routes answer with one; the shop makes one locally when it pays
// money in place of a product.
//
// The backend reads and writes two shapes: the movement comes in as "coins_transaction" {"amout", "source",
// "date"} and goes out as "coin_transactions" {"amount", "source", "date"}. Both are kept as they are, so a
// written record read back loses its movement. Dates are whole seconds since 1970 on the clock the record was
// made on (the device's local clock for a local record).
class Transaction : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;
    using CURRENCY = Shop::CURRENCY;

    Transaction() = default;
    explicit Transaction(const std::shared_ptr<Libs::JSON::JSONObject>& json);
    // Dated now, on the device's local clock; Balance 0.
    Transaction(CURRENCY currency, std::int32_t amount, TransactionSource source);

    // The balance of the first of "coins", "premium_currency", "soft_currency" that holds a value (a number, 0
    // included; missing, false and "" do not), with its currency; none leaves both as they were. Then the movement
    // of "coins_transaction"; a value there that is not an object reads as an empty one.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    // "coin_transactions", then the balance under the currency's wire name (only for COINS, PREMIUM and SOFT).
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    CURRENCY Currency = CURRENCY::PREMIUM;
    std::int32_t Balance = 0;
    std::int32_t Amount = 0;
    Money::TransactionSource TransactionSource = Money::TransactionSource::NONE;
    DateTime Date{};
};

} // namespace Vorbex::Services::MetaGame::Money
