#pragma once

#include "backend/metagame/ShopProductRef.h"
#include "foundation/json/JSONObject.h"

#include <memory>

namespace Vorbex::Services::MetaGame::Money {
class Transaction;
}

namespace Vorbex::Services::MetaGame::Shop {

// What a grant gave: the reference granted and, when the product could not be owned that often, the
// transaction of the money paid in its place.
class OfferedProduct : public ShopProductRef {
public:
    using ShopProductRef::Init;
    using TransactionPtr = std::shared_ptr<Money::Transaction>;

    OfferedProduct() = default;
    // The reference's three fields; the transaction may be none.
    OfferedProduct(const std::shared_ptr<ShopProductRef>& reference, TransactionPtr transaction);
    explicit OfferedProduct(const std::shared_ptr<Libs::JSON::JSONObject>& json);

    // The reference, and "transaction" when it holds an object (anything else: no transaction).
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    // The reference's keys, then "transaction" only with a transaction.
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    bool HasMoneyCompensation() const { return Transaction != nullptr; }

    TransactionPtr Transaction;
};

} // namespace Vorbex::Services::MetaGame::Shop
