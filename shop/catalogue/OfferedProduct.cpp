/*
 * Builds the result of a grant from a reference and a transaction, and reads or writes it as the
 * base reference's JSON plus one key.
 */
#include "shop/catalogue/OfferedProduct.h"

#include "shop/money/Transaction.h"

#include <utility>

namespace Vorbex::Services::MetaGame::Shop {

using Libs::JSON::JSONObject;

OfferedProduct::OfferedProduct(const std::shared_ptr<ShopProductRef>& reference, TransactionPtr transaction)
    : Transaction(std::move(transaction)) {
    // Without a reference the three fields keep their defaults, but the transaction set above is
    // still held.
    if (!reference) return;
    CategoryId = reference->CategoryId;
    ProductId = reference->ProductId;
    Quantity = reference->Quantity;
}

OfferedProduct::OfferedProduct(const std::shared_ptr<JSONObject>& json) { Init(json); }

void OfferedProduct::Init(const std::shared_ptr<JSONObject>& json) {
    ShopProductRef::Init(json);
    // Cleared before the null check, so a second reading does not leave an earlier transaction
    // behind.
    Transaction = nullptr;
    if (Libs::JSON::IsNullLike(json)) return;
    const auto transaction = json->Get("transaction");
    if (transaction && !Libs::JSON::IsNullLike(transaction) && transaction->IsObject())
        Transaction = std::make_shared<Money::Transaction>(transaction->AsObject());
}

std::shared_ptr<JSONObject> OfferedProduct::ToJSON() const {
    auto json = ShopProductRef::ToJSON();
    if (Transaction) json->Add("transaction", Transaction->ToJSON());
    return json;
}

} // namespace Vorbex::Services::MetaGame::Shop
