#pragma once

#include "backend/metagame/CURRENCY.h"
#include "backend/metagame/ShopProductRef.h"
#include "engine/promise/Promise.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/OrderedMap.h"
#include "shop/catalogue/ShopCategory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Vorbex::Services::MetaGame::Shop {

class OfferedProduct;

// Everything the player can own, by category id, and with each product's Quantity and Activated also the
// player's inventory: loaded, merged and cached whole, and saved after each change.
class ShopCatalogue : public Libs::JSON::JSONBasedClass, public std::enable_shared_from_this<ShopCatalogue> {
public:
    using CategoryPtr = std::shared_ptr<ShopCategory>;
    using CategoryMap = Libs::JSON::OrderedMap<std::string, CategoryPtr>;

    static constexpr std::string_view ADMIN_CACHE_KEY = "SHOP_ADMIN_CATALOGUE";
    static constexpr std::string_view CACHE_KEY = "SHOP_CATALOGUE";
    static constexpr std::string_view FILE_PATH = "shop_catalogue.json";

    ShopCatalogue() = default;
    explicit ShopCatalogue(const std::shared_ptr<Libs::JSON::JSONObject>& json);

    using JSONBasedClass::Init;
    // Each key a category object or an array of products; an empty array is skipped (SkippedEmptyCategories).
    // Categories not named stay. A repeated product id in one category fails the reading (ArgumentError).
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    // A category without an id is left out and its JSON logged.
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;
    bool IsSame(const std::shared_ptr<JSONBasedClass>& other) const override;
    bool Update(const std::shared_ptr<JSONBasedClass>& other) override;
    // Merges each category of the other; one this catalogue lacks is taken as it is.
    bool Update(const std::shared_ptr<JSONBasedClass>& other, bool keepUserData);

    void SetToComplete(bool isComplete, bool skippedEmptyCategories);
    // The data cache entry of the administrator's or the player's copy (never expires), then the packaged file
    // (which stores nothing: packaged files are read-only).
    void Save(bool isAdmin);
    // A new category makes the catalogue incomplete; either way the catalogue is saved when something changed.
    void AddCategory(const CategoryPtr& category, bool isAdmin);
    // Merges the product into its category (fetched through the loading layer) and answers the stored product.
    Engine::Promise<std::shared_ptr<ShopProduct>> AddProduct(const std::shared_ptr<ShopProduct>& product, bool isAdmin);

    // Grants by reference: the player's product (looked up through the reference), the product's quantity rule,
    // then this catalogue saved as the player's. A failed look-up or quantity rejects and saves nothing.
    using ProductPtr = std::shared_ptr<ShopProduct>;
    using RefPtr = std::shared_ptr<ShopProductRef>;
    using OfferedProductPtr = std::shared_ptr<OfferedProduct>;
    // Saves only with `save`; answers none when the grant was paid in money and nullWhenCompensated is set.
    Engine::Promise<ProductPtr> AddProductQuantity(const RefPtr& reference, bool save, CURRENCY compensationCurrency,
                                                   bool nullWhenCompensated);
    Engine::Promise<OfferedProductPtr> TryAddProductQuantity(const RefPtr& reference, CURRENCY compensationCurrency);
    Engine::Promise<OfferedProductPtr> TryAddProductQuantity(const ProductPtr& product, std::int32_t quantity,
                                                             CURRENCY compensationCurrency);
    Engine::Promise<ProductPtr> SetProductQuantity(const RefPtr& reference, CURRENCY compensationCurrency);
    Engine::Promise<OfferedProductPtr> TrySetProductQuantity(const RefPtr& reference, CURRENCY compensationCurrency);
    Engine::Promise<OfferedProductPtr> TrySetProductQuantity(const ProductPtr& product, std::int32_t quantity,
                                                             CURRENCY compensationCurrency);

    CategoryMap Catalogue;
    bool IsComplete = false;
    bool SkippedEmptyCategories = false;
};

} // namespace Vorbex::Services::MetaGame::Shop
