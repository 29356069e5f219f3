#pragma once

#include "backend/metagame/CURRENCY.h"
#include "backend/metagame/ShopProductRef.h"
#include "engine/promise/Promise.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/OrderedMap.h"
#include "shop/catalogue/ShopProductAsset.h"
#include "shop/catalogue/ShopProductPrices.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vorbex::Services::MetaGame::Money {
class Transaction;
}

namespace Vorbex::Services::MetaGame::Achievements::Model {
class AchievementThreshold;
}

namespace Vorbex::Services::MetaGame::Shop {

class ShopCategory;
class OfferedProduct;

// One thing the player can own: catalogue data (identity, level, texts, prices, assets, tags, custom data,
// flags, order) and the player's own state (Quantity, Activated). It enforces its category's ownership rule:
// owned at most once unless the category allows more; a grant beyond that may be paid in money instead, a
// fixed amount per unit by level.
//
// The category owns its products; a product only observes its Category (no ownership cycle).
class ShopProduct : public Libs::JSON::JSONBasedClass, public std::enable_shared_from_this<ShopProduct> {
public:
    enum class LEVELS : std::int32_t { SILVER = 0, GOLD = 1, EPIC = 2, LEGENDARY = 3 };

    using AssetMap = Libs::JSON::OrderedMap<std::string, std::shared_ptr<ShopProductAsset>>;
    using TextList = std::vector<std::string>;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using CategoryPtr = std::shared_ptr<ShopCategory>;
    using TransactionPtr = std::shared_ptr<Money::Transaction>;
    using OfferedProductPtr = std::shared_ptr<OfferedProduct>;

    static constexpr const char* kNegativeQuantity = "Quantity value can not be less than 0";

    // Empty prices, lists and objects, no asset map, no texts, Released true.
    ShopProduct();
    ShopProduct(const JSONObjectPtr& json, const CategoryPtr& category);
    ~ShopProduct() override;

    using JSONBasedClass::Init;
    // Reads with no category: the category is then asked of the catalogue.
    void Init(const JSONObjectPtr& json) override;
    // A given category becomes Category and supplies the fields read into CategoryFields.
    virtual void Init(const JSONObjectPtr& json, const CategoryPtr& category);
    JSONObjectPtr ToJSON() const override;
    // CategoryLevelProductId; the key is ignored.
    std::string GetPageIndex(const std::string& pageIndexKey) const override;
    // Another ShopProduct with the same product and category ids.
    bool IsSame(const std::shared_ptr<JSONBasedClass>& other) const override;
    bool Update(const std::shared_ptr<JSONBasedClass>& other) override;
    // Takes what the other product has (shared, not copied); keepUserData keeps Quantity and Activated.
    virtual bool Update(const std::shared_ptr<JSONBasedClass>& other, bool keepUserData);
    // By category id, level name, order (by value), then product id, each text ordinally.
    int CompareTo(const ShopProduct& other) const;
    std::shared_ptr<JSONBasedClass> CreateEmpty() const override;
    // A product read from this one's JSON, in the same category.
    std::shared_ptr<ICloneable> Clone() const override;
    // ToJSON as a tree of its own (through the text), so that what is read from it shares nothing with this one.
    JSONObjectPtr ToDetachedJSON() const;

    // Category when set; otherwise asked of the catalogue with the fallback.
    Engine::Promise<CategoryPtr> GetCategory(const JSONObjectPtr& fallback);
    Engine::Promise<std::shared_ptr<Engine::Sprite>> GetIcon() const;

    // False (and nothing changes) when the key is taken. Makes the asset map when there is none.
    bool AddAsset(const std::string& key, const std::shared_ptr<ShopProductAsset>& asset);
    bool RemoveAsset(const std::string& key);
    std::shared_ptr<ShopProductAsset> GetAsset(const std::string& key) const;

    const ShopProductPrices::PriceMap& GetPrices() const;
    std::int32_t GetPrice(CURRENCY currency) const;

    std::shared_ptr<ShopProductRef> GetProductRef() const;

    // The thresholds of this product's achievements whose prize is this product, in AchievementIds order. The
    // achievements belong to the rewards library, which defines these two: only code linked with it calls them.
    using ThresholdPtr = std::shared_ptr<Achievements::Model::AchievementThreshold>;
    Engine::Promise<std::vector<ThresholdPtr>> GetAchievementThresholds(bool isAdmin) const;
    // The first of them; rejects when there is none.
    Engine::Promise<ThresholdPtr> GetAchievementThreshold(bool isAdmin) const;

    // Whether Quantity + quantity may be owned; rejects below 0.
    Engine::Promise<bool> CheckAuthorizedToAddQuantity(std::int32_t quantity);
    Engine::Promise<OfferedProductPtr> TryAddQuantity(std::int32_t quantity, CURRENCY compensationCurrency);
    Engine::Promise<OfferedProductPtr> TrySetQuantity(std::int32_t quantity, CURRENCY compensationCurrency);
    // The resulting Quantity.
    Engine::Promise<std::int32_t> AddQuantity(std::int32_t quantity, CURRENCY compensationCurrency);
    Engine::Promise<std::int32_t> SetQuantity(std::int32_t quantity, CURRENCY compensationCurrency);
    // Earns the level's money per unit (SILVER 10, GOLD 50, EPIC 300, LEGENDARY 1000).
    Engine::Promise<TransactionPtr> OfferCompensation(std::int32_t quantity, CURRENCY currency);

    bool IsOwned() const { return Quantity > 0; }
    std::string CategoryProductId() const;
    std::string CategoryLevelProductId() const;
    std::string CategoryLevelOrderProductId() const;

    std::optional<std::string> CategoryId;
    std::weak_ptr<ShopCategory> Category;
    std::optional<std::string> ProductId;
    LEVELS Level = LEVELS::SILVER;
    std::optional<std::string> IconURL;
    std::optional<std::string> NameLocale;
    std::optional<std::string> Name;
    std::shared_ptr<ShopProductPrices> Prices;
    std::int32_t Promotion = 0;
    std::shared_ptr<AssetMap> Assets;
    std::shared_ptr<TextList> AchievementIds;
    JSONObjectPtr CategoryFields;
    JSONObjectPtr CustomData;
    bool NotBuyable = false;
    bool NotInChest = false;
    bool Released = true;
    std::int32_t Order = 0;
    std::shared_ptr<TextList> Tags;
    std::int32_t Quantity = 0;
    bool Activated = false;

protected:
    // The product JSON into `clone` with this product's category.
    void CloneInto(ShopProduct& clone) const;

private:
    // delta in 64 bits, so that Quantity + delta never wraps.
    Engine::Promise<bool> CheckAuthorized(std::int64_t delta);
    Engine::Promise<CategoryPtr> RequestCategory(const JSONObjectPtr& fallback);
    void ReadCategoryFields(const JSONObjectPtr& json, const ShopCategory& category);
};

// The level's enumeration name; the number for a value outside it.
std::string ToString(ShopProduct::LEVELS level);

} // namespace Vorbex::Services::MetaGame::Shop
