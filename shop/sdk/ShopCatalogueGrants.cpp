// The catalogue's operations that reach the loading layer: AddProduct and the grants by reference.
#include "shop/catalogue/ShopCatalogue.h"

#include "shop/catalogue/OfferedProduct.h"
#include "shop/sdk/RequiredProduct.h"
#include "shop/sdk/ShopSDK.h"

#include <stdexcept>
#include <utility>

namespace Vorbex::Services::MetaGame::Shop {

using ProductPtr = ShopCatalogue::ProductPtr;
using OfferedProductPtr = ShopCatalogue::OfferedProductPtr;

// Merges the product into its category, which GetCategory first completes from the backend when
// the local copy is absent or incomplete. A null product is answered with a rejected promise, not
// a throw, so callers handle every failure in one place. Missing ids become empty strings and go
// through the same look-up.
Engine::Promise<ProductPtr> ShopCatalogue::AddProduct(const ProductPtr& product, bool isAdmin) {
    using Result = Engine::Promise<ProductPtr>;
    if (!product) return Result::Rejected(std::invalid_argument("No product to add"));
    const std::string categoryId = product->CategoryId.value_or(std::string());
    const std::string productId = product->ProductId.value_or(std::string());
    auto self = shared_from_this();
    // The two null arguments keep the look-up from creating a category out of fallback data or
    // inserting the product itself, so the merge below is the one place where the product enters.
    // The captured self keeps the catalogue alive until the answer arrives.
    return ShopSDK::GetCategory(categoryId, isAdmin, nullptr, nullptr)
        .Then([self, product, isAdmin, categoryId, productId](const CategoryPtr& category) -> Result {
            if (!category)
                return Result::Rejected(std::runtime_error("No shop category " + categoryId + " for " + productId));
            // The catalogue is written back when the category's AddProduct returns true, to the
            // copy chosen by isAdmin.
            if (category->AddProduct(product, false)) self->Save(isAdmin);
            const auto* stored = category->Products.Find(productId);
            // Callers get the object held by the category, which need not be the one passed in;
            // the argument is the fallback when nothing is stored under the id.
            return Result::Resolved(stored ? *stored : product);
        });
}

namespace {

// The product operation, then the catalogue saved as the player's; a rejection saves nothing.
template <class Value>
Engine::Promise<Value> SavedAfter(const std::shared_ptr<ShopCatalogue>& catalogue, Engine::Promise<Value> operation,
                                  bool save = true) {
    // With no rejection handler given, a failed operation passes straight through to the caller.
    // The value is returned unchanged, so further steps can be chained after the save.
    return operation.Then([catalogue, save](const Value& value) {
        if (save) catalogue->Save(false);
        return value;
    });
}

// The player's product of the reference handed to `operation` with the reference's quantity.
template <class Operation>
auto ByReference(const ShopCatalogue::RefPtr& reference, Operation operation) {
    // The quantity is copied before the asynchronous look-up, so a later change to the reference
    // does not alter this grant. The reference must not be null.
    const std::int32_t quantity = reference->Quantity;
    return RequiredProduct(*reference, false).Then(
        [quantity, operation](const ProductPtr& product) { return operation(product, quantity); });
}

} // namespace

// The save flag governs just the write made here; the quantity is applied to the product either
// way.
Engine::Promise<ProductPtr> ShopCatalogue::AddProductQuantity(const RefPtr& reference, bool save,
                                                              CURRENCY compensationCurrency, bool nullWhenCompensated) {
    auto self = shared_from_this();
    return ByReference(reference, [self, save, compensationCurrency, nullWhenCompensated](const ProductPtr& product,
                                                                                         std::int32_t quantity) {
        return SavedAfter(self, product->TryAddQuantity(quantity, compensationCurrency), save)
            .Then([product, nullWhenCompensated](const OfferedProductPtr& offered) {
                // Null tells the caller that money was given in place of the product. Example:
                // with nullWhenCompensated true and an offer that has money compensation the
                // result is null; with the flag false, or with no offer, it is the product.
                return nullWhenCompensated && offered && offered->HasMoneyCompensation() ? ProductPtr() : product;
            });
    });
}

// Resolves the reference, then hands over to the overload below, which also does the saving.
Engine::Promise<OfferedProductPtr> ShopCatalogue::TryAddProductQuantity(const RefPtr& reference,
                                                                        CURRENCY compensationCurrency) {
    auto self = shared_from_this();
    return ByReference(reference, [self, compensationCurrency](const ProductPtr& product, std::int32_t quantity) {
        return self->TryAddProductQuantity(product, quantity, compensationCurrency);
    });
}

// Works on the caller's product directly, without a look-up, and passes on the offer that
// TryAddQuantity produced.
Engine::Promise<OfferedProductPtr> ShopCatalogue::TryAddProductQuantity(const ProductPtr& product,
                                                                        std::int32_t quantity,
                                                                        CURRENCY compensationCurrency) {
    return SavedAfter(shared_from_this(), product->TryAddQuantity(quantity, compensationCurrency));
}

Engine::Promise<ProductPtr> ShopCatalogue::SetProductQuantity(const RefPtr& reference, CURRENCY compensationCurrency) {
    auto self = shared_from_this();
    return ByReference(reference, [self, compensationCurrency](const ProductPtr& product, std::int32_t quantity) {
        // The number SetQuantity resolves with is dropped after the save, and the product itself
        // is handed back.
        return SavedAfter(self, product->SetQuantity(quantity, compensationCurrency))
            .Then([product](std::int32_t) { return product; });
    });
}

// Same route as the adding variant: look-up by reference, then the overload below, so the save
// happens once.
Engine::Promise<OfferedProductPtr> ShopCatalogue::TrySetProductQuantity(const RefPtr& reference,
                                                                        CURRENCY compensationCurrency) {
    auto self = shared_from_this();
    return ByReference(reference, [self, compensationCurrency](const ProductPtr& product, std::int32_t quantity) {
        return self->TrySetProductQuantity(product, quantity, compensationCurrency);
    });
}

Engine::Promise<OfferedProductPtr> ShopCatalogue::TrySetProductQuantity(const ProductPtr& product,
                                                                        std::int32_t quantity,
                                                                        CURRENCY compensationCurrency) {
    return SavedAfter(shared_from_this(), product->TrySetQuantity(quantity, compensationCurrency));
}

} // namespace Vorbex::Services::MetaGame::Shop
