/*
 * Runs the player's side of the shop: it forwards catalogue loading to ShopSDK, answers queries
 * about owned and active products, and carries out purchases, activation, use and grants. A
 * purchase loads the catalogue and its product, takes the payment, then hands over to a last step:
 * Buy grants the units locally and then tells the backend, while BuyUnique waits for the backend's
 * answer. The catalogue reached through ShopSDK is the shared state. Changes to it run in promise
 * chains, so a rejection skips the steps behind it. Activation, use and unlocking send requests
 * that the returned promise does not wait for.
 */
#include "shop/controller/ShopController.h"

#include "backend/application/ApplicationController.h"
#include "engine/math/Random.h"
#include "foundation/errors/ArgumentNullError.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"
#include "foundation/errors/OverflowError.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONObject.h"
#include "monetization/analytics/ShopEvents.h"
#include "monetization/facade/MonetizationManager.h"
#include "shop/catalogue/ShopProductPack.h"
#include "shop/loader/ShopLoader.h"
#include "shop/money/MoneyController.h"
#include "shop/sdk/RequiredProduct.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>

namespace Vorbex::Services::MetaGame::Shop {

using ExternalServices::Analytics::ShopEvents;
using Libs::JSON::JSONArray;
using Libs::JSON::JSONObject;
using Money::MoneyController;

using CataloguePtr = ShopController::CataloguePtr;
using CategoryPtr = ShopController::CategoryPtr;
using ProductPtr = ShopController::ProductPtr;
using ProductList = ShopController::ProductList;
using OfferedProductPtr = ShopController::OfferedProductPtr;

namespace {

// Gets the text for the failure event. An exception_ptr cannot be read directly, so the error is
// thrown again and caught here; a null pointer, or an error not derived from std::exception, gives
// an empty text.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        // The null check is needed, since std::rethrow_exception requires a non-null pointer.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return std::string();
}

// Takes the value in 64 bits so that a cost or a running total can be tested before it is
// narrowed; 2147483647 passes and 2147483648 does not.
bool FitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// The enumeration name in lower case: what shop requests carry, not the wallet's wire name.
std::string RequestCurrency(CURRENCY currency) {
    std::string name = ToString(currency);
    // The unsigned char parameter matters, since std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold. PREMIUM goes out as "premium", while the price
    // JSON uses "premium_currency".
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// The two keys that name a product. Activation and use send this form as it stands; QuantityForm
// builds on it for buying and unlocking.
std::shared_ptr<JSONObject> ProductForm(const std::string& categoryId, const std::string& productId) {
    auto form = std::make_shared<JSONObject>();
    form->Set("category_id", categoryId);
    form->Set("product_id", productId);
    return form;
}

// {"category_id", "product_id", "quantity"}: a request's parameters, and what a reference is read from.
std::shared_ptr<JSONObject> QuantityForm(const std::string& categoryId, const std::string& productId,
                                         std::int32_t quantity) {
    auto form = ProductForm(categoryId, productId);
    form->Add("quantity", quantity);
    return form;
}

// A missing id becomes empty text here, so forms, events and messages can be built without testing
// the optional.
std::string CategoryOf(const ShopProduct& product) { return product.CategoryId.value_or(std::string()); }
std::string IdOf(const ShopProduct& product) { return product.ProductId.value_or(std::string()); }

// Callers pair dataKey with the way the answer is read: "product" with GetOne through
// SendUnawaited, "products" with GetList.
ShopLoaderCall PlayerCall(std::string_view route, std::string dataKey, std::shared_ptr<JSONObject> parameters,
                          bool pooled) {
    return ShopLoaderCall::For(std::string(route), std::move(dataKey), std::move(parameters), false, pooled);
}

// A request nobody waits for: its failure reaches nobody.
template <class T, class OnAnswer>
void SendUnawaited(ShopLoaderCall call, OnAnswer onAnswer) {
    ShopLoader::GetOne<T>(std::move(call)).Then(std::move(onAnswer), [](const std::exception_ptr&) {});
}

// The backend's product merged into the player's catalogue.
void MergeAnswer(const ProductPtr& product) {
    if (!product) return;
    // Nobody holds this promise, so failures end in empty handlers. The inner promise is not
    // returned to the outer chain, so the outer handler does not cover it and the merge needs its
    // own.
    ShopSDK::GetCatalogue(false, false, true).Then([product](const CataloguePtr& catalogue) {
        catalogue->AddProduct(product, false).Then([](const ProductPtr&) {}, [](const std::exception_ptr&) {});
    }, [](const std::exception_ptr&) {});
}

// Sends the buy request and merges the products of the answer through UpdateProducts, so the
// promise resolves with what the catalogue stored. It takes no payment itself: both callers run it
// from the step after Pay.
Engine::Promise<ProductList> SendBuy(const ShopProduct& product, CURRENCY currency, std::int32_t quantity,
                                     bool pooled) {
    auto form = QuantityForm(CategoryOf(product), IdOf(product), quantity);
    form->Set("currency", RequestCurrency(currency));
    return ShopLoader::GetList<ShopProduct>(PlayerCall(ShopController::kBuyRoute, "products", std::move(form), pooled))
        .Then([](const ShopLoader::ModelList<ShopProduct>& answer) {
            return ShopController::UpdateProducts(ProductList(answer.begin(), answer.end()));
        });
}

// The catalogue and the catalogue's own product, both had before anything is paid.
struct Held {
    CataloguePtr catalogue;
    ProductPtr product;
};

Engine::Promise<Held> HoldProduct(const ShopProduct& shopProduct) {
    // shopProduct is a plain reference that may be gone when the callbacks run, so they capture
    // the shared reference object instead. A rejection from either load ends the chain before Pay
    // is reached.
    const auto reference = shopProduct.GetProductRef();
    return ShopController::GetCatalogue(false).Then([reference](const CataloguePtr& catalogue) {
        return RequiredProduct(*reference, false).Then([catalogue](const ProductPtr& product) {
            return Held{catalogue, product};
        });
    });
}

// What was paid, so that it can be given back.
struct Payment {
    CURRENCY currency = CURRENCY::NONE;
    // The wallet's debit (0 for a store purchase).
    std::int32_t cost = 0;
};

// Takes the money in one of two ways. A store purchase goes through MonetizationManager and
// records cost 0; other currencies are debited from the wallet as price times quantity. The
// Payment it resolves with is what GiveBack needs if a later step fails.
Engine::Promise<Payment> Pay(const ShopProduct& product, CURRENCY currency, std::int32_t quantity) {
    using Result = Engine::Promise<Payment>;
    const std::string productId = IdOf(product);
    if (currency == CURRENCY::IAP) {
        return Monetization::MonetizationManager::Instance()
            ->BuyInAppById(productId)
            .Then([productId, currency](bool bought) -> Result {
                // A false answer arrives as a resolved promise, so it has to be turned into a
                // rejection here; otherwise the chain would go on to hand over units for a
                // purchase that did not happen.
                if (!bought)
                    return Result::Rejected(std::runtime_error(std::string(ShopController::kStoreDeclined) + productId));
                return Result::Resolved(Payment{currency, 0});
            });
    }
    const std::int32_t price = product.GetPrice(currency);
    // Catalogue data: a negative price would pay the buyer.
    if (price < 0)
        return Result::Rejected(ArgumentOutOfRangeError("price", std::string(ShopController::kNegativePrice)));
    // Widened before multiplying, as the product of two 32-bit values can leave the 32-bit range:
    // 50000 times 50000 is 2500000000, above 2147483647, and is rejected instead of overflowing.
    const std::int64_t cost = static_cast<std::int64_t>(price) * quantity;
    // Both signs are tested because the debit is negated below: -2147483648 fits, but its negation
    // does not.
    if (!FitsInt32(cost) || !FitsInt32(-cost)) return Result::Rejected(OverflowError());
    const auto debit = static_cast<std::int32_t>(cost);
    // The debit is booked as a negative earning: price 10 and quantity 3 give an earning of -30
    // and a Payment with cost 30. The cost keeps the opposite sign so that GiveBack can pass it on
    // unchanged.
    return MoneyController::MockEarning(currency, -debit).Then([currency, debit](const MoneyController::WalletViewPtr&) {
        return Payment{currency, debit};
    });
}

// A payment whose purchase did not go through: a wallet debit is credited back locally (no request).
void GiveBack(const Payment& payment) {
    // A store payment did not go through the wallet and carries cost 0, so there is nothing to
    // credit; BuyUnique makes up for it with units instead.
    if (payment.currency == CURRENCY::IAP || payment.cost == 0) return;
    MoneyController::MockEarning(payment.currency, payment.cost)
        .Then([](const MoneyController::WalletViewPtr&) {}, [](const std::exception_ptr&) {});
}

// The units of a purchase, saved with the catalogue.
Engine::Promise<ProductPtr> Grant(const Held& held, std::int32_t quantity) {
    // Uses the product held since before the payment, so no second lookup can fail once the money
    // is gone. The offer that the catalogue answers with is dropped, and callers get the held
    // product.
    const ProductPtr product = held.product;
    return held.catalogue->TryAddProductQuantity(product, quantity, CURRENCY::NONE)
        .Then([product](const OfferedProductPtr&) { return product; });
}

template <class T>
Engine::Promise<T> ReportedFailure(const std::string& item, Engine::Promise<T> purchase) {
    // Reports the failure, then rejects again with the same exception_ptr. Returning a plain value
    // from here would turn the failure into a success for the caller.
    return purchase.Catch([item](const std::exception_ptr& error) -> Engine::Promise<T> {
        ShopEvents::FailBuy(item, MessageOf(error));
        return Engine::Promise<T>::Rejected(error);
    });
}

Engine::Promise<CategoryPtr> RequiredCategory(const std::string& categoryId) {
    using Result = Engine::Promise<CategoryPtr>;
    // The lookup can resolve with a null category; turning that into a rejection lets the callers
    // use the category without a check of their own.
    return ShopController::GetCategory(categoryId).Then([categoryId](const CategoryPtr& category) -> Result {
        if (!category) return Result::Rejected(std::runtime_error("No shop category " + categoryId));
        return Result::Resolved(category);
    });
}

} // namespace

// --- catalogue front -------------------------------------------------------------------------------------------

Engine::Promise<CataloguePtr> ShopController::Init() { return ShopSDK::Init(false); }
Engine::Promise<CataloguePtr> ShopController::SyncCatalogue() { return ShopSDK::SyncCatalogue(false); }
Engine::Promise<CataloguePtr> ShopController::GetCatalogue(bool forceReset) {
    return ShopSDK::GetCatalogue(false, forceReset, false);
}
Engine::Promise<std::vector<CategoryPtr>> ShopController::GetCategories() { return ShopSDK::GetCategories(false); }
Engine::Promise<CategoryPtr> ShopController::GetCategory(const std::string& categoryId) {
    // The false is isAdmin: the controller works on the player's catalogue. The result may be a
    // null category, so code that needs one goes through RequiredCategory.
    return ShopSDK::GetCategory(categoryId, false, nullptr, nullptr);
}
Engine::Promise<ProductPtr> ShopController::GetProduct(const std::string& categoryId, const std::string& productId) {
    return ShopSDK::GetProduct(categoryId, productId, false);
}

// --- queries ---------------------------------------------------------------------------------------------------

Engine::Promise<ShopController::ProductMap> ShopController::GetMineCategory(const std::string& categoryId) {
    return RequiredCategory(categoryId).Then([](const CategoryPtr& category) { return category->GetOwnedProducts(); });
}

Engine::Promise<ProductList> ShopController::GetProductsByLevelAndCategory(const std::string& categoryId,
                                                                           LEVELS levelShopProduct) {
    return RequiredCategory(categoryId).Then([levelShopProduct](const CategoryPtr& category) {
        ProductList products;
        // Goes through the whole category, owned or not, and skips null entries. No match gives an
        // empty list rather than an error; the random pick below is what treats emptiness as a
        // failure.
        for (const auto& [id, product] : category->Products) {
            if (product && product->Level == levelShopProduct) products.push_back(product);
        }
        return products;
    });
}

Engine::Promise<ProductPtr> ShopController::GetRandomShopProductByLevelAndCategory(const std::string& categoryId,
                                                                                   LEVELS levelShopProduct) {
    using Result = Engine::Promise<ProductPtr>;
    return GetProductsByLevelAndCategory(categoryId, levelShopProduct)
        .Then([categoryId, levelShopProduct](const ProductList& products) -> Result {
            // An empty list has no index to draw, so it is refused first. The message gives the
            // level as its number, not its name.
            if (products.empty()) {
                return Result::Rejected(std::runtime_error(
                    "Get random shopProduct : The category " + categoryId + " does not contain " +
                    std::to_string(static_cast<std::int32_t>(levelShopProduct)) + " products"));
            }
            const auto count = static_cast<std::int32_t>(products.size());
            // With three products the index must be 0, 1 or 2, so this relies on Range leaving out
            // its upper bound.
            return Result::Resolved(products[static_cast<std::size_t>(Engine::Random::Range(0, count))]);
        });
}

Engine::Promise<ProductList> ShopController::GetCategoryAllActivated(const std::string& categoryId) {
    return RequiredCategory(categoryId).Then([](const CategoryPtr& category) { return category->GetActiveProducts(); });
}

Engine::Promise<ProductPtr> ShopController::GetCategoryActivated(const std::string& categoryId,
                                                                 const std::optional<std::string>& productId) {
    using Result = Engine::Promise<ProductPtr>;
    return GetCategoryAllActivated(categoryId).Then([categoryId, productId](const ProductList& active) -> Result {
        // An active product wins, the first one if there are several, and productId is then
        // ignored. With none active, productId is a fallback that gets fetched and activated, so
        // this query can change the catalogue. The fallback still has to be owned, which
        // ActivateProduct checks.
        if (!active.empty()) return Result::Resolved(active.front());
        if (!productId) return Result::Rejected(std::runtime_error(std::string(kNoneActivated) + categoryId));
        return GetProduct(categoryId, *productId).Then([](const ProductPtr& product) {
            return ActivateProduct(product);
        });
    });
}

Engine::Promise<ShopController::ActivatedMap> ShopController::GetAllActivated() {
    return ShopSDK::GetCatalogue(false, false, false).Then([](const CataloguePtr& catalogue) {
        ActivatedMap activated;
        for (const auto& [id, category] : catalogue->Catalogue) {
            // A category without an id of its own is filed under its catalogue key. One with
            // nothing active is kept with an empty list; GetActivated drops those.
            if (category) activated.InsertOrAssign(category->CategoryId.value_or(id), category->GetActiveProducts());
        }
        return activated;
    });
}

Engine::Promise<ShopController::ActiveMap> ShopController::GetActivated() {
    return GetAllActivated().Then([](const ActivatedMap& all) {
        ActiveMap active;
        for (const auto& [id, products] : all) {
            // front() on an empty vector is undefined, so the test is needed for more than leaving
            // out idle categories. Where several products are active, the first one stands for the
            // category.
            if (!products.empty()) active.InsertOrAssign(id, products.front());
        }
        return active;
    });
}

// --- buying ----------------------------------------------------------------------------------------------------

namespace {

// "try buy", the catalogue and its product, the payment and "buy"; then `afterPayment`. Any failure reports
// "error buy" with its message and rejects with it.
template <class T, class AfterPayment>
Engine::Promise<T> Purchase(const ProductPtr& shopProduct, CURRENCY currency, std::int32_t quantity,
                            AfterPayment afterPayment) {
    // A null product is refused before the chain starts, so neither "try buy" nor "error buy" is
    // sent for it.
    if (!shopProduct) return Engine::Promise<T>::Rejected(ArgumentNullError("shopProduct"));
    const std::string item = IdOf(*shopProduct);
    ShopEvents::TryBuy(item);
    // The catalogue and product come first, so a load that fails costs the buyer nothing;
    // afterPayment runs once Pay has resolved. From that point a failure leaves a payment to make
    // good, which is why afterPayment receives the Payment and has to see to that itself.
    auto purchase = HoldProduct(*shopProduct).Then([shopProduct, currency, quantity, item,
                                                    afterPayment](const Held& held) {
        return Pay(*shopProduct, currency, quantity).Then([held, item, afterPayment](const Payment& payment) {
            // Marks the payment, not the delivery: if afterPayment then fails, "error buy" follows
            // for the same item.
            ShopEvents::Bought(item);
            return afterPayment(held, payment);
        });
    });
    // Wrapping the whole chain sends failures of the load, the payment and afterPayment through
    // one place, so a purchase is reported as failed at most once.
    return ReportedFailure(item, std::move(purchase));
}

} // namespace

Engine::Promise<ProductPtr> ShopController::Buy(const ProductPtr& shopProduct, CURRENCY currency,
                                                std::int32_t quantity) {
    using Result = Engine::Promise<ProductPtr>;
    // Resolves as soon as the units are granted locally, without waiting for the backend. For
    // three units at a price of 10, the wallet is debited 30, the catalogue is asked to add 3, and
    // then the buy request leaves.
    return Purchase<ProductPtr>(shopProduct, currency, quantity, [shopProduct, currency, quantity](
                                                                     const Held& held, const Payment& payment) {
        // Granted in the same step as the debit: no frame in which the money is gone and the units are not.
        return Grant(held, quantity).Then(
            [shopProduct, currency, quantity](const ProductPtr& product) {
                // The request goes out after the grant and is not awaited, so its failure changes
                // neither the result nor the wallet. Products in its answer are merged by SendBuy
                // when they arrive. A store purchase sends no buy request here.
                if (currency != CURRENCY::IAP) {
                    SendBuy(*shopProduct, currency, quantity, true)
                        .Then([](const ProductList&) {}, [](const std::exception_ptr&) {});
                }
                return Result::Resolved(product);
            },
            [payment](const std::exception_ptr& error) {
                // The credit is started but not awaited, and the caller still gets the error of
                // the grant, not one from the wallet.
                GiveBack(payment);
                return Result::Rejected(error);
            });
    });
}

Engine::Promise<ProductList> ShopController::BuyUnique(const ProductPtr& shopProduct, CURRENCY currency,
                                                       std::int32_t quantity) {
    using Result = Engine::Promise<ProductList>;
    // Unlike Buy, this waits for the backend and makes no local grant on the way to success: the
    // units come in with the products of the answer, which SendBuy merges. The result is therefore
    // a list, holding whichever products the backend named.
    return Purchase<ProductList>(shopProduct, currency, quantity, [shopProduct, currency, quantity](
                                                                      const Held& held, const Payment& payment) {
        return SendBuy(*shopProduct, currency, quantity, false)
            .Then([](const ProductList& products) { return Result::Resolved(products); },
                  [payment, held, quantity](const std::exception_ptr& error) {
                      // The backend never took the purchase: what was paid comes back as money or units.
                      if (payment.currency == CURRENCY::IAP) {
                          // A store payment cannot be returned through the wallet, and GiveBack
                          // does nothing for it, so the units are granted locally instead. The
                          // promise still rejects afterwards with the request's error.
                          Grant(held, quantity).Then([](const ProductPtr&) {}, [](const std::exception_ptr&) {});
                      } else {
                          GiveBack(payment);
                      }
                      return Result::Rejected(error);
                  });
    });
}

// --- owned products --------------------------------------------------------------------------------------------

Engine::Promise<ProductPtr> ShopController::ActivateProduct(const ProductPtr& shopProduct) {
    using Result = Engine::Promise<ProductPtr>;
    // A null product gets the same refusal as one without units, so a lookup that found nothing
    // can be passed in as it is.
    if (!shopProduct || shopProduct->Quantity <= 0) return Result::Rejected(std::runtime_error(std::string(kNotOwned)));
    const std::string categoryId = CategoryOf(*shopProduct);
    // The backend is told without waiting. If it answers with a product, MergeAnswer puts that
    // into the catalogue; the promise returned below does not depend on this request.
    SendUnawaited<ShopProduct>(
        PlayerCall(kActivateRoute, "product", ProductForm(categoryId, IdOf(*shopProduct)), true), &MergeAnswer);

    return RequiredCategory(categoryId)
        .Then([categoryId](const CategoryPtr& category) -> Engine::Promise<void> {
            // The category's rule decides what happens to products already active: 1 leaves them
            // on beside the new one, 3 switches them off, 2 refuses, and other values refuse with
            // the number in the message. When nothing is active, even 2 and unknown values let the
            // activation through.
            const std::int32_t rule = category->MultiActivations;
            if (rule == 1) return Engine::Promise<void>::Resolved();
            return GetCategoryAllActivated(categoryId).Then([rule](const ProductList& active) -> Engine::Promise<void> {
                if (active.empty()) return Engine::Promise<void>::Resolved();
                if (rule == 3) {
                    // The product being activated may be among these; it is then switched off here
                    // and on again in the last step.
                    for (const auto& product : active) product->Activated = false;
                    return Engine::Promise<void>::Resolved();
                }
                const std::string refusal = rule == 2 ? std::string(kMultiActivationsNotAllowed)
                                                      : std::string(kUncommonMultiActivation) + std::to_string(rule);
                return Engine::Promise<void>::Rejected(std::runtime_error(refusal));
            });
        })
        .Then([shopProduct]() {
            // Reached only when the rule step resolved, so a refusal leaves this flag as it was.
            // The save has to come after the change for the new flag to be part of it.
            shopProduct->Activated = true;
            return GetCatalogue(false).Then([shopProduct](const CataloguePtr& catalogue) {
                catalogue->Save(false);
                return shopProduct;
            });
        });
}

Engine::Promise<ProductPtr> ShopController::UseProduct(const ProductPtr& shopProduct, std::int32_t quantity) {
    using Result = Engine::Promise<ProductPtr>;
    if (!shopProduct) return Result::Rejected(ArgumentNullError("shopProduct"));
    // The units come off as a negative grant, which the smallest value cannot be.
    if (quantity == std::numeric_limits<std::int32_t>::min()) return Result::Rejected(OverflowError());
    const std::string categoryId = CategoryOf(*shopProduct);
    const std::string productId = IdOf(*shopProduct);
    return ShopSDK::GetProduct(categoryId, productId, false)
        .Then([shopProduct, categoryId, productId, quantity](const ProductPtr& owned) -> Result {
            if (!owned) return Result::Rejected(std::runtime_error("No shop product " + categoryId + "/" + productId));
            // The count in the catalogue decides, not the one in the object passed in. With 5
            // owned, using 5 passes and using 6 is refused.
            if (owned->Quantity < quantity) return Result::Rejected(std::runtime_error(std::string(kConsumeMoreThanOwned)));
            // Sent after the checks, so a refused use reaches neither the backend nor the
            // catalogue.
            SendUnawaited<ShopProduct>(PlayerCall(kUseRoute, "product", ProductForm(categoryId, productId), true),
                                       &MergeAnswer);
            auto reference = shopProduct->GetProductRef();
            // Use is expressed as adding a negative quantity: 3 units used make a reference with
            // Quantity -3, which goes through the same catalogue call as an addition.
            reference->Quantity = -quantity;
            return GetCatalogue(false).Then([reference](const CataloguePtr& catalogue) {
                return catalogue->AddProductQuantity(reference, true, CURRENCY::NONE, false);
            });
        });
}

Engine::Promise<ProductList> ShopController::UpdateProducts(const ProductList& newProducts) {
    return ShopSDK::GetCatalogue(false, false, false).Then([newProducts](const CataloguePtr& catalogue) {
        // One after another, in the order given; each merge answers the catalogue's own product.
        auto merged = Engine::Promise<std::shared_ptr<ProductList>>::Resolved(std::make_shared<ProductList>());
        // Each pass attaches its step to the promise of the pass before, so a rejected merge stops
        // the ones behind it, while earlier merges stay. The steps hold the list by shared pointer
        // because they can run after this loop has ended.
        for (const auto& product : newProducts) {
            merged = merged.Then([catalogue, product](const std::shared_ptr<ProductList>& list) {
                return catalogue->AddProduct(product, false).Then([list](const ProductPtr& stored) {
                    list->push_back(stored);
                    return list;
                });
            });
        }
        return merged.Then([](const std::shared_ptr<ProductList>& list) { return *list; });
    });
}

Engine::Promise<CataloguePtr> ShopController::LoadStartingInventory() {
    using Result = Engine::Promise<CataloguePtr>;
    // Finds the starting pack in three lookups: the selected application, its "shop" module, and
    // there the id of a product in "product_packs". The references in the pack's content then go
    // to the catalogue one by one.
    return Nimbrel::ApplicationController::GetSelectedApplication(false).Then(
        [](const Nimbrel::ApplicationController::ApplicationPtr& application) {
            return ShopSDK::GetCatalogue(false, false, true).Then([application](const CataloguePtr& catalogue) -> Result {
                const auto* module = application ? application->ModulesConfig.Find("shop") : nullptr;
                // Without a selected application or a "shop" module there is no starting inventory
                // to apply, so the catalogue is handed back as it is, without an error.
                if (!module) return Result::Resolved(catalogue);
                const std::string packId = (*module)->Get("starting_inventory")->Value();
                return ShopSDK::GetProduct<ShopProductPack>("product_packs", packId, false)
                    .Then([catalogue, packId](const std::shared_ptr<ShopProductPack>& pack) -> Result {
                        if (!pack) return Result::Rejected(std::runtime_error("No shop product product_packs/" + packId));
                        std::vector<Engine::Promise<ProductPtr>> settings;
                        for (const auto& reference : *pack->Content) {
                            // These calls are not chained to each other as the merges in
                            // UpdateProducts are; All gathers their promises, and the catalogue is
                            // returned in place of their products.
                            if (reference) settings.push_back(catalogue->SetProductQuantity(reference, CURRENCY::NONE));
                        }
                        return Engine::Promise<ProductPtr>::All(std::move(settings))
                            .Then([catalogue](const ProductList&) { return catalogue; });
                    });
            });
        });
}

// --- grants ----------------------------------------------------------------------------------------------------

Engine::Promise<ProductPtr> ShopController::SetShopProductQuantity(const ProductPtr& shopProduct, std::int32_t quantity,
                                                                   CURRENCY compensationCurrency) {
    if (!shopProduct) return Engine::Promise<ProductPtr>::Rejected(ArgumentNullError("shopProduct"));
    // The product passed in serves to name the target; the result is the product found through the
    // catalogue, which may be another object.
    return SetShopProductQuantity(CategoryOf(*shopProduct), IdOf(*shopProduct), quantity, compensationCurrency);
}

Engine::Promise<ProductPtr> ShopController::SetShopProductQuantity(const std::string& categoryId,
                                                                   const std::string& productId, std::int32_t quantity,
                                                                   CURRENCY compensationCurrency) {
    using Result = Engine::Promise<ProductPtr>;
    // Zero is accepted here, since a stock can be set to nothing, while UnlockShopProduct starts
    // at one. This method sends no request of its own for the change.
    if (quantity < 0) return Result::Rejected(std::runtime_error(std::string(kQuantityBelowZero)));
    const auto reference = std::make_shared<ShopProductRef>(QuantityForm(categoryId, productId, quantity));
    return ShopSDK::GetCatalogue(false, false, false).Then([reference, quantity,
                                                             compensationCurrency](const CataloguePtr& catalogue) {
        return RequiredProduct(*reference, false).Then([catalogue, quantity, compensationCurrency](
                                                            const ProductPtr& product) {
            return catalogue->TrySetProductQuantity(product, quantity, compensationCurrency)
                .Then([product](const OfferedProductPtr&) { return product; });
        });
    });
}

Engine::Promise<OfferedProductPtr> ShopController::UnlockShopProduct(const std::string& categoryId,
                                                                     const std::string& productId,
                                                                     std::int32_t quantity,
                                                                     CURRENCY compensationCurrency) {
    using Result = Engine::Promise<OfferedProductPtr>;
    // Checked before the request leaves, so a quantity of 0 or less reaches neither the backend
    // nor the catalogue.
    if (quantity <= 0) return Result::Rejected(std::runtime_error(std::string(kQuantityBelowOne)));
    const auto form = QuantityForm(categoryId, productId, quantity);
    // The answer is ignored, unlike in activation and use, where it is merged; the local grant
    // below gives the result. The request and the reference are built from the same form, so both
    // name the same product and quantity.
    SendUnawaited<ShopProduct>(PlayerCall(kUnlockRoute, "product", form, true), [](const ProductPtr&) {});

    const auto reference = std::make_shared<ShopProductRef>(form);
    return ShopSDK::GetCatalogue(false, false, false).Then([reference, quantity,
                                                             compensationCurrency](const CataloguePtr& catalogue) {
        return RequiredProduct(*reference, false).Then([catalogue, quantity, compensationCurrency](
                                                            const ProductPtr& product) {
            return catalogue->TryAddProductQuantity(product, quantity, compensationCurrency);
        });
    });
}

Engine::Promise<ProductPtr> ShopController::AddShopProductQuantity(const ProductPtr& shopProduct, std::int32_t quantity,
                                                                   CURRENCY compensationCurrency) {
    if (!shopProduct) return Engine::Promise<ProductPtr>::Rejected(ArgumentNullError("shopProduct"));
    // Resolves with the object passed in, whatever the offer holds; the overload by ids takes the
    // product from the offer instead.
    return UnlockShopProduct(CategoryOf(*shopProduct), IdOf(*shopProduct), quantity, compensationCurrency)
        .Then([shopProduct](const OfferedProductPtr&) { return shopProduct; });
}

Engine::Promise<ProductPtr> ShopController::AddShopProductQuantity(const std::string& categoryId,
                                                                   const std::string& productId, std::int32_t quantity,
                                                                   CURRENCY compensationCurrency) {
    return UnlockShopProduct(categoryId, productId, quantity, compensationCurrency)
        .Then([](const OfferedProductPtr& offered) { return offered->GetShopProduct(false); });
}

Engine::Promise<ProductList> ShopController::UnlockMultipleShopProducts(const RefList& listShopProductRefs,
                                                                        CURRENCY compensationCurrency) {
    auto references = std::make_shared<JSONArray>();
    for (const auto& reference : listShopProductRefs) {
        if (reference) references->Add(reference->ToJSON());
    }
    auto form = std::make_shared<JSONObject>();
    form->Add("products", references);
    // Sent before the local work and not awaited: both handlers are empty, so neither the answer
    // nor a failure affects the result, which comes from the sequential pass below.
    ShopLoader::GetList<ShopProduct>(PlayerCall(kUnlockMultipleRoute, "products", std::move(form), false))
        .Then([](const ShopLoader::ModelList<ShopProduct>&) {}, [](const std::exception_ptr&) {});

    return ShopSDK::GetCatalogue(false, false, false).Then([listShopProductRefs,
                                                             compensationCurrency](const CataloguePtr& catalogue) {
        // The null list and index 0 mean a fresh result list and a start at the first reference.
        return UnlockMultipleShopProductSequential(catalogue, listShopProductRefs, compensationCurrency, nullptr, 0);
    });
}

// Works in three passes: find the products, check the totals, apply the quantities. A bad
// reference, a total below zero or one beyond 32 bits thus rejects before a quantity changes.
// References before index are passed over, and an index past the end leaves nothing to apply.
// Products already in shopProducts stay in front of the new ones, as the caller's list is appended
// to.
Engine::Promise<ProductList> ShopController::UnlockMultipleShopProductSequential(
    const CataloguePtr& catalogue, const RefList& listShopProductRefs, CURRENCY compensationCurrency,
    std::shared_ptr<ProductList> shopProducts, std::size_t index) {
    using Result = Engine::Promise<ProductList>;
    if (!shopProducts) shopProducts = std::make_shared<ProductList>();
    if (!catalogue) return Result::Rejected(ArgumentNullError("catalogue"));

    // Every product first, one after another: a reference that names nothing fails before anything is applied.
    const RefList pending(listShopProductRefs.begin() + static_cast<std::ptrdiff_t>(
                                                            std::min(index, listShopProductRefs.size())),
                          listShopProductRefs.end());
    auto resolved = Engine::Promise<std::shared_ptr<ProductList>>::Resolved(std::make_shared<ProductList>());
    for (const auto& reference : pending) {
        resolved = resolved.Then([reference](const std::shared_ptr<ProductList>& products) {
            // Thrown inside a callback, so this relies on Then turning an exception into a
            // rejection of the chain.
            if (!reference) throw ArgumentNullError("listShopProductRefs");
            return RequiredProduct(*reference, false).Then([products](const ProductPtr& product) {
                products->push_back(product);
                return products;
            });
        });
    }
    return resolved.Then([catalogue, pending, compensationCurrency,
                          shopProducts](const std::shared_ptr<ProductList>& products) -> Result {
        // The running totals, as the grants would leave them one after another.
        std::map<const ShopProduct*, std::int64_t> totals;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const ShopProduct* product = (*products)[i].get();
            // Keyed by the product object, so several references to one product share a total,
            // which starts from the current Quantity the first time. With 2 owned, changes of +1
            // and -4 give 3 and then -1, which rejects.
            auto [entry, inserted] = totals.try_emplace(product, product->Quantity);
            entry->second += pending[i]->Quantity;
            // Tested after each change and not just at the end: with 2 owned, -3 followed by +5
            // would finish at 4 but passes through -1, so it is refused.
            if (entry->second < 0) return Result::Rejected(std::runtime_error(std::string(kQuantityBelowZero)));
            if (!FitsInt32(entry->second)) return Result::Rejected(OverflowError());
        }
        auto applied = Engine::Promise<void>::Resolved();
        for (std::size_t i = 0; i < pending.size(); ++i) {
            // Position i in products belongs to position i in pending, because the first pass
            // added one product per reference, in order.
            const ProductPtr product = (*products)[i];
            const std::int32_t quantity = pending[i]->Quantity;
            applied = applied.Then([product, quantity, compensationCurrency, shopProducts]() {
                return product->TryAddQuantity(quantity, compensationCurrency)
                    .Then([product, shopProducts](const OfferedProductPtr& offered) {
                        // One paid in money instead is not listed.
                        if (!(offered && offered->HasMoneyCompensation())) shopProducts->push_back(product);
                    });
            });
        }
        return applied.Then([catalogue, shopProducts]() {
            // The quantities are added on the products directly, so one save after the last of
            // them covers the batch. A batch with nothing pending is saved as well.
            catalogue->Save(false);
            return *shopProducts;
        });
    });
}

} // namespace Vorbex::Services::MetaGame::Shop
