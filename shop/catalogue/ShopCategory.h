#pragma once

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/OrderedMap.h"
#include "shop/catalogue/ShopProduct.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vorbex::Services::MetaGame::Shop {

// A category of the catalogue: its texts, its products by id (in the order they came), the custom fields its
// products carry, and backend flags. The category owns its products.
//
// Read it with Init on a category already held by a shared pointer (std::make_shared, then Init): its products
// keep a handle to it.
class ShopCategory : public Libs::JSON::JSONBasedClass, public std::enable_shared_from_this<ShopCategory> {
public:
    using ProductPtr = std::shared_ptr<ShopProduct>;
    using ProductMap = Libs::JSON::OrderedMap<std::string, ProductPtr>;
    using LEVELS = ShopProduct::LEVELS;

    // A custom field: the top-level key under which each product of the category carries a value.
    class Field : public Libs::JSON::JSONBasedClass {
    public:
        enum class TYPE : std::int32_t { STRING = 0, NUMBER = 1, BOOLEAN = 2, LIST = 3, MAP = 4, FILE = 5 };

        using JSONBasedClass::Init;
        // {"name", "type": "S", "N", "B", "L", "M" or "F"}; a missing or unknown code keeps Type.
        void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
        // No "type" for a value outside the table.
        std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

        TYPE Type = TYPE::STRING;
        std::optional<std::string> Name;
    };
    using FieldList = std::vector<std::shared_ptr<Field>>;

    ShopCategory();
    // std::make_shared, then Init (see above).
    static std::shared_ptr<ShopCategory> Create(const std::shared_ptr<Libs::JSON::JSONObject>& json);

    using JSONBasedClass::Init;
    // The category JSON, or the array form (no "category_id", a "products" array).
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    // The array form: product objects each carrying the category as "category".
    void InitWithProducts(const std::shared_ptr<Libs::JSON::JSONArray>& products);
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;
    // CategoryId; the key is ignored.
    std::string GetPageIndex(const std::string& pageIndexKey) const override;
    bool IsSame(const std::shared_ptr<JSONBasedClass>& other) const override;
    bool Update(const std::shared_ptr<JSONBasedClass>& other) override;
    // Takes the other's texts, flags and fields, then merges each of its products; products it lacks stay.
    bool Update(const std::shared_ptr<JSONBasedClass>& other, bool keepUserData);

    // Merges into the product with the same id, or stores this one; whether the category changed.
    bool AddProduct(const ProductPtr& product, bool keepUserData);
    void SetToIncomplete() { IsComplete = false; }
    void AddCompletedLevel(LEVELS level);
    bool IsLevelComplete(LEVELS level) const;

    std::vector<ProductPtr> GetActiveProducts() const;
    ProductMap ExtractLevel(LEVELS level) const;
    ProductMap ExtractTag(const std::string& tag) const;
    Libs::JSON::OrderedMap<std::string, ProductMap> GroupByTag() const;
    std::vector<ProductPtr> GetOrderedProducts() const;
    ProductMap GetOwnedProducts() const;

    std::optional<std::string> CategoryId;
    std::optional<std::string> IconURL;
    std::optional<std::string> NameLocale;
    std::optional<std::string> Name;
    ProductMap Products;
    bool IsComplete = false;
    std::vector<LEVELS> CompleteLevels;
    std::shared_ptr<FieldList> Fields;
    bool HasAssets = false;
    bool Buyable = false;
    bool Consommable = false;
    bool Activable = false;
    std::int32_t MultiActivations = 0;
    bool MultiOwnership = false;
    bool Stacked = false;
    bool IsCustomizable = false;
    bool InChest = false;

private:
    // The product class of this category's id.
    ProductPtr NewProduct() const;
};

} // namespace Vorbex::Services::MetaGame::Shop
