#pragma once

#include "backend/metagame/CURRENCY.h"
#include "backend/metagame/ShopProductRef.h"
#include "engine/promise/Promise.h"
#include "foundation/json/OrderedMap.h"
#include "shop/catalogue/OfferedProduct.h"
#include "shop/catalogue/ShopCatalogue.h"
#include "shop/catalogue/ShopCategory.h"
#include "shop/catalogue/ShopProduct.h"
#include "shop/sdk/ShopSDK.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::Shop {

// The player's shop operations on the player's catalogue: queries, buying with a wallet or the store, activating
// and consuming owned products, grants with money compensation, and merging the backend's answers back. The local
// catalogue (and wallet) changes and is saved first; the backend request follows, mostly pooled and unawaited, and
// an answer that comes is merged with the backend's values winning. No state of its own. Main thread only.
class ShopController {
public:
    using CataloguePtr = std::shared_ptr<ShopCatalogue>;
    using CategoryPtr = std::shared_ptr<ShopCategory>;
    using ProductPtr = std::shared_ptr<ShopProduct>;
    using ProductList = std::vector<ProductPtr>;
    using ProductMap = ShopCategory::ProductMap;
    using RefPtr = std::shared_ptr<ShopProductRef>;
    using RefList = std::vector<RefPtr>;
    using OfferedProductPtr = std::shared_ptr<OfferedProduct>;
    using ActivatedMap = Libs::JSON::OrderedMap<std::string, ProductList>;
    using ActiveMap = Libs::JSON::OrderedMap<std::string, ProductPtr>;
    using LEVELS = ShopProduct::LEVELS;

    static constexpr std::string_view kBuyRoute = "/shop/product/buy";
    static constexpr std::string_view kActivateRoute = "/shop/product/activate";
    static constexpr std::string_view kUseRoute = "/shop/product/use";
    static constexpr std::string_view kUnlockRoute = "/signed/shop/product/unlock";
    static constexpr std::string_view kUnlockMultipleRoute = "/signed/shop/product/unlock/multiple";

    static constexpr std::string_view kNotOwned = "Trying to activate a product that is not owned";
    static constexpr std::string_view kMultiActivationsNotAllowed = "Multi activations are not allowed";
    static constexpr std::string_view kUncommonMultiActivation = "Your multi activation type is not common : ";
    static constexpr std::string_view kConsumeMoreThanOwned = "Trying to consume more products than owned";
    static constexpr std::string_view kQuantityBelowZero = "Quantity value can not be less than 0";
    static constexpr std::string_view kQuantityBelowOne = "Quantity value can not be less than 1";
    static constexpr std::string_view kNoneActivated = "No product is activated in this category : ";
    static constexpr std::string_view kNegativePrice = "A product cannot be bought at a negative price.";
    static constexpr std::string_view kStoreDeclined = "The store did not complete the purchase of ";

    // The catalogue front (the player's audience of the loading layer).
    static Engine::Promise<CataloguePtr> Init();
    static Engine::Promise<CataloguePtr> SyncCatalogue();
    static Engine::Promise<CataloguePtr> GetCatalogue(bool forceReset = false);
    static Engine::Promise<std::vector<CategoryPtr>> GetCategories();
    static Engine::Promise<CategoryPtr> GetCategory(const std::string& categoryId);
    static Engine::Promise<ProductPtr> GetProduct(const std::string& categoryId, const std::string& productId);
    template <class T>
    static Engine::Promise<std::shared_ptr<T>> GetProduct(const std::string& categoryId, const std::string& productId) {
        return ShopSDK::GetProduct<T>(categoryId, productId, false);
    }

    // Queries. A category that cannot be had fails them.
    static Engine::Promise<ProductMap> GetMineCategory(const std::string& categoryId);
    static Engine::Promise<ProductList> GetProductsByLevelAndCategory(const std::string& categoryId,
                                                                      LEVELS levelShopProduct);
    static Engine::Promise<ProductPtr> GetRandomShopProductByLevelAndCategory(const std::string& categoryId,
                                                                              LEVELS levelShopProduct);
    static Engine::Promise<ProductList> GetCategoryAllActivated(const std::string& categoryId);
    // The first active product; with none, the default product (when given) is activated.
    static Engine::Promise<ProductPtr> GetCategoryActivated(const std::string& categoryId,
                                                            const std::optional<std::string>& productId);
    static Engine::Promise<ActivatedMap> GetAllActivated();
    static Engine::Promise<ActiveMap> GetActivated();

    // The catalogue and the product are had before anything is paid, and the units are granted in the same step
    // as a wallet debit, so a purchase is never paid without its units. A failure reports "error buy".
    static Engine::Promise<ProductPtr> Buy(const ProductPtr& shopProduct, CURRENCY currency, std::int32_t quantity);
    // Pays, then waits for the backend's answer. When that fails, a wallet debit is credited back and a completed
    // store purchase is granted locally.
    static Engine::Promise<ProductList> BuyUnique(const ProductPtr& shopProduct, CURRENCY currency,
                                                  std::int32_t quantity);

    static Engine::Promise<ProductPtr> ActivateProduct(const ProductPtr& shopProduct);
    static Engine::Promise<ProductPtr> UseProduct(const ProductPtr& shopProduct, std::int32_t quantity);
    // The backend's values win; the catalogue's products in the order given.
    static Engine::Promise<ProductList> UpdateProducts(const ProductList& newProducts);
    static Engine::Promise<CataloguePtr> LoadStartingInventory();

    static Engine::Promise<ProductPtr> SetShopProductQuantity(const ProductPtr& shopProduct, std::int32_t quantity,
                                                              CURRENCY compensationCurrency);
    static Engine::Promise<ProductPtr> SetShopProductQuantity(const std::string& categoryId,
                                                              const std::string& productId, std::int32_t quantity,
                                                              CURRENCY compensationCurrency);
    // Resolves with the product it was given.
    static Engine::Promise<ProductPtr> AddShopProductQuantity(const ProductPtr& shopProduct, std::int32_t quantity,
                                                              CURRENCY compensationCurrency);
    static Engine::Promise<ProductPtr> AddShopProductQuantity(const std::string& categoryId,
                                                              const std::string& productId, std::int32_t quantity,
                                                              CURRENCY compensationCurrency);
    static Engine::Promise<OfferedProductPtr> UnlockShopProduct(const std::string& categoryId,
                                                                const std::string& productId, std::int32_t quantity,
                                                                CURRENCY compensationCurrency);
    static Engine::Promise<ProductList> UnlockMultipleShopProducts(const RefList& listShopProductRefs,
                                                                   CURRENCY compensationCurrency);
    // Every reference from `index` on is resolved and the running totals checked before any is applied: a failure
    // rejects with nothing applied. Then they are applied in list order and the catalogue is saved once. The
    // products granted (not those paid in money) are appended to `shopProducts`.
    static Engine::Promise<ProductList> UnlockMultipleShopProductSequential(const CataloguePtr& catalogue,
                                                                            const RefList& listShopProductRefs,
                                                                            CURRENCY compensationCurrency,
                                                                            std::shared_ptr<ProductList> shopProducts,
                                                                            std::size_t index);
};

} // namespace Vorbex::Services::MetaGame::Shop
