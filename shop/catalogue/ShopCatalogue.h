#pragma once

#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/OrderedMap.h"
#include "shop/catalogue/ShopCategory.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vorbex::Services::MetaGame::Shop {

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

    CategoryMap Catalogue;
    bool IsComplete = false;
    bool SkippedEmptyCategories = false;
};

} // namespace Vorbex::Services::MetaGame::Shop
