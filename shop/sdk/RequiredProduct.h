/*
 * Looks a product reference up and turns an empty result into a rejection, so that callers who get
 * a product need no null test.
 */
#pragma once

#include "backend/metagame/ShopProductRef.h"
#include "engine/promise/Promise.h"
#include "shop/catalogue/ShopProduct.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Vorbex::Services::MetaGame::Shop {

// The referenced product; a reference that neither the catalogue nor the backend knows rejects.
inline Engine::Promise<std::shared_ptr<ShopProduct>> RequiredProduct(const ShopProductRef& reference, bool isAdmin) {
    using Result = Engine::Promise<std::shared_ptr<ShopProduct>>;
    // The name is built now because the callback may outlive the reference. A missing category
    // with product "p1" reads "/p1".
    const std::string name = reference.CategoryId.value_or("") + "/" + reference.ProductId.value_or("");
    return reference.GetShopProduct(isAdmin).Then([name](const std::shared_ptr<ShopProduct>& product) -> Result {
        if (!product) return Result::Rejected(std::runtime_error("No shop product " + name));
        return Result::Resolved(product);
    });
}

} // namespace Vorbex::Services::MetaGame::Shop
