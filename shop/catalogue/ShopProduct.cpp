/*
 * Reads, writes, merges, orders and copies one shop product, and changes how many of it the player
 * owns. The product holds its category weakly; GetCategory answers from that handle or requests
 * the category and remembers it, and both the custom fields and the ownership rule depend on it.
 * Quantity changes go through TryAddQuantity or TrySetQuantity: CheckAuthorized decides first,
 * then either Quantity is changed or OfferCompensation pays money in its place. The steps are
 * chained on promises, so Quantity may change between the check and the step that follows it. The
 * quantity methods need a product owned by a shared pointer.
 */
#include "shop/catalogue/ShopProduct.h"

#include "backend/media/Media.h"
#include "backend/request/VorbexError.h"
#include "foundation/errors/OverflowError.h"
#include "foundation/json/JSON.h"
#include "foundation/json/JSONArray.h"
#include "foundation/log/DovixLog.h"
#include "foundation/log/LogText.h"
#include "shop/catalogue/OfferedProduct.h"
#include "shop/catalogue/ShopCategory.h"
#include "shop/catalogue/TakeWhenSet.h"
#include "shop/money/MoneyController.h"
#include "shop/money/Transaction.h"
#include "shop/sdk/ShopSDK.h"

#include <limits>
#include <stdexcept>

namespace Vorbex::Services::MetaGame::Shop {

using Libs::JSON::JSONArray;
using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;
using Money::MoneyController;
using Money::Transaction;
using Money::TransactionSource;
using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;

namespace {

// Quantities are added and multiplied in 64 bits and tested here before they are narrowed, since
// an overflow in 32-bit signed arithmetic is undefined behaviour.
bool FitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// The error arrives through the promise instead of being thrown, so callers handle it where they
// handle the other rejections.
template <class T>
Engine::Promise<T> RejectNegative() {
    return Engine::Promise<T>::Rejected(std::runtime_error(ShopProduct::kNegativeQuantity));
}

// Pay for one refused unit, by level: 3 GOLD units are worth 3 * 50 = 150. A level outside the
// enum is worth 0.
std::int64_t MoneyPerUnit(ShopProduct::LEVELS level) {
    switch (level) {
    case ShopProduct::LEVELS::SILVER: return 10;
    case ShopProduct::LEVELS::GOLD: return 50;
    case ShopProduct::LEVELS::EPIC: return 300;
    case ShopProduct::LEVELS::LEGENDARY: return 1000;
    }
    return 0;
}

std::string TextOrEmpty(const JSONObject& json, std::string_view key) {
    // The cast is there because the object comes in as const while Get is called on a non-const
    // one. Since a missing text becomes an empty one, the optionals filled this way hold a value
    // after Init even when the key is absent.
    return JSONNode::ToText(const_cast<JSONObject&>(json).Get(key)).value_or(std::string());
}

// Refills `list` (made when there is none) with the texts of an array value; any other value leaves it.
void ReadTexts(const std::shared_ptr<JSONObject>& json, std::string_view key, std::shared_ptr<ShopProduct::TextList>& list) {
    const auto value = json->Get(key);
    if (!value || !value->IsArray() || Libs::JSON::IsNullLike(value)) return;
    if (!list) list = std::make_shared<ShopProduct::TextList>();
    // The existing list object is refilled, so others that share the pointer see the new texts
    // too.
    list->clear();
    for (const auto& element : value->Children()) list->push_back(JSONNode::ToText(element).value_or(std::string()));
}

std::shared_ptr<JSONArray> TextArray(const std::shared_ptr<ShopProduct::TextList>& list) {
    auto array = std::make_shared<JSONArray>();
    if (list)
        for (const auto& text : *list) array->Add(text);
    return array;
}

// The object a key holds (a model gives its JSON), or none.
std::shared_ptr<JSONObject> ObjectAt(const std::shared_ptr<JSONObject>& json, std::string_view key) {
    const auto value = json->Get(key);
    if (!value || Libs::JSON::IsNullLike(value) || !value->IsObject()) return nullptr;
    return value->AsObject();
}

} // namespace

std::string ToString(ShopProduct::LEVELS level) {
    switch (level) {
    case ShopProduct::LEVELS::SILVER: return "SILVER";
    case ShopProduct::LEVELS::GOLD: return "GOLD";
    case ShopProduct::LEVELS::EPIC: return "EPIC";
    case ShopProduct::LEVELS::LEGENDARY: return "LEGENDARY";
    }
    // Init casts the JSON number to LEVELS without a range test, so a value outside the enum can
    // get here; it is written as its digits.
    return std::to_string(static_cast<std::int32_t>(level));
}

// Prices, the text lists, the custom data and the category fields start as empty objects, while
// Assets starts as none and is made by Init or AddAsset.
ShopProduct::ShopProduct()
    : Prices(std::make_shared<ShopProductPrices>()), AchievementIds(std::make_shared<TextList>()),
      CategoryFields(std::make_shared<JSONObject>()), CustomData(std::make_shared<JSONObject>()),
      Tags(std::make_shared<TextList>()) {}

ShopProduct::ShopProduct(const JSONObjectPtr& json, const CategoryPtr& category) : ShopProduct() {
    Init(json, category);
}

ShopProduct::~ShopProduct() = default;

void ShopProduct::Init(const JSONObjectPtr& json) { Init(json, CategoryPtr()); }

void ShopProduct::Init(const JSONObjectPtr& json, const CategoryPtr& category) {
    // Set before the null check, so even a null json links the product to its category. The handle
    // is weak because the category owns its products; a strong one would form a cycle that keeps
    // both alive.
    if (category) Category = category;
    if (Libs::JSON::IsNullLike(json)) return;
    CategoryId = TextOrEmpty(*json, "category_id");
    ProductId = TextOrEmpty(*json, "product_id");
    Level = static_cast<LEVELS>(JSONNode::ToInt(json->Get("level")));
    IconURL = TextOrEmpty(*json, "icon_url");
    NameLocale = TextOrEmpty(*json, "name_locale");
    Name = TextOrEmpty(*json, "name");
    Prices = std::make_shared<ShopProductPrices>(ObjectAt(json, "prices"));
    Promotion = JSONNode::ToInt(json->Get("promotion"));
    // A value that is not an object is read as no assets at all.
    if (const auto assets = ObjectAt(json, "assets")) {
        Assets = std::make_shared<AssetMap>();
        for (const auto& [key, value] : *assets) {
            auto asset = std::make_shared<ShopProductAsset>();
            // An entry that is not an object is still stored under its key, as an asset
            // initialised from no JSON.
            asset->Init(value && value->IsObject() ? value->AsObject() : nullptr, key);
            Assets->InsertOrAssign(key, std::move(asset));
        }
    }
    ReadTexts(json, "achievement_ids", AchievementIds);
    const auto custom = json->Get("custom");
    // A missing value gives an empty object, while a value of another kind gives none.
    CustomData = Libs::JSON::IsNullLike(custom) ? std::make_shared<JSONObject>() : ObjectAt(json, "custom");
    NotBuyable = JSONNode::ToBool(json->Get("notBuyable"));
    NotInChest = JSONNode::ToBool(json->Get("notInChest"));
    Released = JSONNode::ToBool(json->Get("released"));
    Order = JSONNode::ToInt(json->Get("order"));
    ReadTexts(json, "tags", Tags);
    Quantity = JSONNode::ToInt(json->Get("quantity"));
    Activated = JSONNode::ToBool(json->Get("activated"));

    // With the category at hand the custom fields are ready when Init returns. Without it they are
    // read once GetCategory has answered, which may be later.
    if (category) {
        ReadCategoryFields(json, *category);
        return;
    }
    auto fallback = ObjectAt(json, "category");
    if (!fallback) fallback = std::make_shared<JSONObject>();
    // A product still being constructed has no owner to come back to; its fields then stay empty.
    std::weak_ptr<ShopProduct> weak = weak_from_this();
    if (weak.expired()) return;
    // The lambda holds json, so the fields can still be read when the answer comes late, but holds
    // the product only weakly. A failed request is swallowed, and CategoryFields then stays as it
    // was.
    GetCategory(fallback)
        .Then([weak, json](const CategoryPtr& found) {
            if (const auto self = weak.lock(); self && found) self->ReadCategoryFields(json, *found);
        })
        .Catch([](const std::exception_ptr&) {});
}

void ShopProduct::ReadCategoryFields(const JSONObjectPtr& json, const ShopCategory& category) {
    auto fields = std::make_shared<JSONObject>();
    if (category.Fields)
        for (const auto& field : *category.Fields)
            if (field && field->Name && json->Has(*field->Name)) fields->Add(*field->Name, json->Get(*field->Name));
    // The new object replaces the old one whole, so a field the category no longer lists
    // disappears. Names that json lacks were skipped above.
    CategoryFields = std::move(fields);
}

ShopProduct::JSONObjectPtr ShopProduct::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    if (CategoryId) json->Add("category_id", *CategoryId);
    if (ProductId) json->Add("product_id", *ProductId);
    json->Add("level", static_cast<std::int32_t>(Level));
    json->Add("promotion", Promotion);
    if (IconURL) json->Add("icon_url", *IconURL);
    if (NameLocale) json->Add("name_locale", *NameLocale);
    if (Name) json->Add("name", *Name);
    if (Assets) {
        auto assets = std::make_shared<JSONObject>();
        for (const auto& [key, asset] : *Assets)
            if (asset) assets->Add(key, asset->ToJSON());
        json->Add("assets", assets);
    }
    if (Prices) json->Add("prices", Prices->ToJSON());
    json->Add("quantity", Quantity);
    json->Add("activated", Activated);
    json->Add("notBuyable", NotBuyable);
    json->Add("notInChest", NotInChest);
    json->Add("released", Released);
    json->Add("order", Order);
    json->Add("tags", TextArray(Tags));
    json->Add("custom", CustomData);
    // The product id is written a second time as "sku"; Init reads it back from "product_id"
    // alone.
    if (ProductId) json->Add("sku", *ProductId);
    json->Add("achievement_ids", TextArray(AchievementIds));
    // Custom fields return to the top level of the JSON, where ReadCategoryFields looks for them
    // by name.
    if (CategoryFields)
        for (const auto& [key, value] : *CategoryFields)
            if (!Libs::JSON::IsNullLike(value)) json->Add(key, value);
    return json;
}

std::string ShopProduct::GetPageIndex(const std::string&) const { return CategoryLevelProductId(); }

// The level is not compared: a product that moved to another level is still the same product.
bool ShopProduct::IsSame(const std::shared_ptr<JSONBasedClass>& other) const {
    const auto product = std::dynamic_pointer_cast<ShopProduct>(other);
    return product && product->ProductId == ProductId && product->CategoryId == CategoryId;
}

bool ShopProduct::Update(const std::shared_ptr<JSONBasedClass>& other) { return Update(other, false); }

bool ShopProduct::Update(const std::shared_ptr<JSONBasedClass>& other, bool keepUserData) {
    const auto product = std::dynamic_pointer_cast<ShopProduct>(other);
    if (!product) return false;
    TakeWhenSet(CategoryId, product->CategoryId);
    TakeWhenSet(ProductId, product->ProductId);
    Level = product->Level;
    Promotion = product->Promotion;
    TakeWhenSet(IconURL, product->IconURL);
    TakeWhenSet(NameLocale, product->NameLocale);
    TakeWhenSet(Name, product->Name);
    TakeWhenSet(Assets, product->Assets);
    TakeWhenSet(Prices, product->Prices);
    // Quantity and Activated belong to the player, the rest to the catalogue. With keepUserData,
    // fresh catalogue data can be merged without touching what the player owns or has switched on.
    if (!keepUserData) {
        Quantity = product->Quantity;
        Activated = product->Activated;
    }
    NotBuyable = product->NotBuyable;
    NotInChest = product->NotInChest;
    Released = product->Released;
    Order = product->Order;
    TakeWhenSet(Tags, product->Tags);
    TakeWhenSet(CategoryFields, product->CategoryFields);
    TakeWhenSet(CustomData, product->CustomData);
    return true;
}

int ShopProduct::CompareTo(const ShopProduct& other) const {
    // Comparing the joined texts would put order 0 ("0") after order 1 ("0.0001") and order 12 ("0.0012")
    // before order 10 ("0.001"); the parts are compared one by one so orders keep their numeric sequence.
    const auto sign = [](int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); };
    if (const int c = CategoryId.value_or(std::string()).compare(other.CategoryId.value_or(std::string()))) return sign(c);
    // Levels are compared by name and so sort alphabetically: EPIC, GOLD, LEGENDARY, SILVER, not
    // in the order of their pay per unit.
    if (const int c = Shop::ToString(Level).compare(Shop::ToString(other.Level))) return sign(c);
    const float order = static_cast<float>(Order) * 0.0001f;
    const float otherOrder = static_cast<float>(other.Order) * 0.0001f;
    // Orders 2 and 10 become about 0.0002 and 0.001, so 2 comes first. Equal orders fall through
    // to the product id.
    if (order != otherOrder) return order < otherOrder ? -1 : 1;
    return sign(ProductId.value_or(std::string()).compare(other.ProductId.value_or(std::string())));
}

std::shared_ptr<Libs::JSON::JSONBasedClass> ShopProduct::CreateEmpty() const { return std::make_shared<ShopProduct>(); }

void ShopProduct::CloneInto(ShopProduct& clone) const {
    // Re-read from the text, so the clone shares no node with this product.
    const auto copy = std::dynamic_pointer_cast<JSONObject>(Libs::JSON::JSON::Parse(ToJSON()->ToString()));
    // The live category is passed along, so the clone gets its custom fields at once. If the
    // category is gone, lock gives none and Init takes the requesting path instead.
    clone.Init(copy, Category.lock());
}

std::shared_ptr<ICloneable> ShopProduct::Clone() const {
    auto clone = std::make_shared<ShopProduct>();
    CloneInto(*clone);
    return clone;
}

Engine::Promise<ShopProduct::CategoryPtr> ShopProduct::GetCategory(const JSONObjectPtr& fallback) {
    // A live category is answered without a request. Once it has been destroyed the weak handle is
    // empty, and the next call asks for it again.
    if (auto category = Category.lock()) return Engine::Promise<CategoryPtr>::Resolved(std::move(category));
    std::weak_ptr<ShopProduct> weak = weak_from_this();
    // RequestCategory calls shared_from_this, so a product without a shared owner must not get
    // this far; it can use GetCategory only while its category handle is live.
    return RequestCategory(fallback).Then([weak](const CategoryPtr& category) {
        // The category is remembered for later calls if the product still exists, and the caller
        // receives it either way.
        if (const auto self = weak.lock(); self && category) self->Category = category;
        return category;
    });
}

Engine::Promise<ShopProduct::CategoryPtr> ShopProduct::RequestCategory(const JSONObjectPtr& fallback) {
    // The player's catalogue; this product is registered in the category when the category lacks it.
    return ShopSDK::GetCategory(CategoryId.value_or(std::string()), false, fallback, shared_from_this());
}

Engine::Promise<std::shared_ptr<Engine::Sprite>> ShopProduct::GetIcon() const {
    // Without a url the promise is rejected at once and Media is not asked.
    if (!IconURL)
        return Engine::Promise<std::shared_ptr<Engine::Sprite>>::Rejected(DevTools::Request::VorbexError(
            DevTools::Request::ERROR_STATUS::NETWORK_ERROR, "No icon url was found."));
    return DevTools::Media::GetSprite(IconURL, false);
}

bool ShopProduct::AddAsset(const std::string& key, const std::shared_ptr<ShopProductAsset>& asset) {
    if (!Assets) Assets = std::make_shared<AssetMap>();
    // A key already in use keeps its asset; the answer is then false and the new asset is not
    // stored.
    return Assets->TryAdd(key, asset);
}

bool ShopProduct::RemoveAsset(const std::string& key) { return Assets && Assets->Erase(key); }

// None stands for a missing map, a missing key, or a key stored with no asset.
std::shared_ptr<ShopProductAsset> ShopProduct::GetAsset(const std::string& key) const {
    if (!Assets) return nullptr;
    const auto* found = Assets->Find(key);
    return found ? *found : nullptr;
}

const ShopProductPrices::PriceMap& ShopProduct::GetPrices() const {
    // A static empty map gives the returned reference something to refer to when there are no
    // prices. Otherwise the reference points into Prices and is valid only as long as that object
    // lives.
    static const ShopProductPrices::PriceMap none;
    return Prices ? Prices->Prices : none;
}

std::int32_t ShopProduct::GetPrice(CURRENCY currency) const { return Prices ? Prices->GetPrice(currency) : 0; }

// A snapshot: later changes to the product do not reach it. The quantity methods overwrite its
// Quantity with the amount they were asked for.
std::shared_ptr<ShopProductRef> ShopProduct::GetProductRef() const {
    auto ref = std::make_shared<ShopProductRef>();
    ref->CategoryId = CategoryId;
    ref->ProductId = ProductId;
    ref->Quantity = Quantity;
    return ref;
}

std::string ShopProduct::CategoryProductId() const {
    return CategoryId.value_or(std::string()) + "_" + ProductId.value_or(std::string());
}

// Category "a", level GOLD and product "b" give "a_GOLD_b". The level is part of the text, so it
// changes when the product changes level.
std::string ShopProduct::CategoryLevelProductId() const {
    return CategoryId.value_or(std::string()) + "_" + Shop::ToString(Level) + "_" + ProductId.value_or(std::string());
}

std::string ShopProduct::CategoryLevelOrderProductId() const {
    // Seven significant digits and a decimal point, whatever the device: order 12 is "0.0012", 0 is "0".
    const std::string order = UI::Orlacon::LogText::Of(static_cast<float>(Order) * 0.0001f);
    return CategoryId.value_or(std::string()) + "_" + Shop::ToString(Level) + "_" + order + "_" +
           ProductId.value_or(std::string());
}

Engine::Promise<bool> ShopProduct::CheckAuthorizedToAddQuantity(std::int32_t quantity) { return CheckAuthorized(quantity); }

// Takes 64 bits because TrySetQuantity passes a difference of two 32-bit numbers, which may not
// fit in 32. It only answers and leaves Quantity alone.
Engine::Promise<bool> ShopProduct::CheckAuthorized(std::int64_t delta) {
    const std::int64_t total = Quantity + delta;
    if (total < 0) return RejectNegative<bool>();
    if (!FitsInt32(total)) return Engine::Promise<bool>::Rejected(OverflowError());
    // Owning 0 or 1 is allowed for each product, so no category is needed. With 1 owned, adding 1
    // gives 2, and the category's MultiOwnership decides.
    if (total < 2) return Engine::Promise<bool>::Resolved(true);
    // A category that comes back as none counts as a refusal; a failed request rejects the promise
    // instead.
    return GetCategory(nullptr).Then([](const CategoryPtr& category) { return category && category->MultiOwnership; });
}

Engine::Promise<ShopProduct::OfferedProductPtr> ShopProduct::TryAddQuantity(std::int32_t quantity,
                                                                           CURRENCY compensationCurrency) {
    if (static_cast<std::int64_t>(Quantity) + quantity < 0) return RejectNegative<OfferedProductPtr>();
    auto self = shared_from_this();
    // The lambda holds the product, so it stays alive until the check has answered, however long
    // the category takes.
    return CheckAuthorized(quantity).Then(
        [self, quantity, compensationCurrency](bool allowed) -> Engine::Promise<OfferedProductPtr> {
            auto ref = self->GetProductRef();
            // The result names the amount asked for in this call, not the new total.
            ref->Quantity = quantity;
            if (allowed) {
                // Computed and tested again, because Quantity may have changed while the check
                // waited for the category; the earlier total cannot be relied on.
                const std::int64_t total = static_cast<std::int64_t>(self->Quantity) + quantity;
                if (total < 0) return RejectNegative<OfferedProductPtr>();
                if (!FitsInt32(total)) return Engine::Promise<OfferedProductPtr>::Rejected(OverflowError());
                self->Quantity = static_cast<std::int32_t>(total);
                return Engine::Promise<OfferedProductPtr>::Resolved(std::make_shared<OfferedProduct>(ref, nullptr));
            }
            // Refused with no currency to pay in: the promise still resolves, without a
            // transaction, and Quantity is unchanged.
            if (compensationCurrency == CURRENCY::NONE)
                return Engine::Promise<OfferedProductPtr>::Resolved(std::make_shared<OfferedProduct>(ref, nullptr));
            // Example for GOLD without MultiOwnership: 1 owned and 2 added makes 3, which is
            // refused. The player gets 2 * 50 = 100 and Quantity stays 1.
            return self->OfferCompensation(quantity, compensationCurrency).Then([ref](const TransactionPtr& transaction) {
                return std::make_shared<OfferedProduct>(ref, transaction);
            });
        });
}

Engine::Promise<ShopProduct::OfferedProductPtr> ShopProduct::TrySetQuantity(std::int32_t quantity,
                                                                           CURRENCY compensationCurrency) {
    if (quantity < 0) return RejectNegative<OfferedProductPtr>();
    auto self = shared_from_this();
    // CheckAuthorized works on a change, so the target is passed as a difference: with 3 owned and
    // 5 wanted it gets 2 and tests a total of 5.
    return CheckAuthorized(static_cast<std::int64_t>(quantity) - Quantity)
        .Then([self](bool allowed) {
            // The category is asked for even when the check passed, since a target of 0 or 1
            // passes without looking at it. A failed request therefore rejects here too.
            return self->GetCategory(nullptr).Then([allowed](const CategoryPtr& category) {
                return std::make_pair(allowed, category && category->MultiOwnership);
            });
        })
        .Then([self, quantity, compensationCurrency](const std::pair<bool, bool>& rule) -> Engine::Promise<OfferedProductPtr> {
            const auto [allowed, multiOwnership] = rule;
            auto ref = self->GetProductRef();
            ref->Quantity = quantity;
            if (!allowed && compensationCurrency != CURRENCY::NONE) {
                // Pays for the units beyond those owned: 1 owned and 3 wanted on an EPIC product
                // is 2 units, or 600, and Quantity stays 1.
                const std::int64_t units = static_cast<std::int64_t>(quantity) - self->Quantity;
                if (!FitsInt32(units)) return Engine::Promise<OfferedProductPtr>::Rejected(OverflowError());
                return self->OfferCompensation(static_cast<std::int32_t>(units), compensationCurrency)
                    .Then([ref](const TransactionPtr& transaction) {
                        return std::make_shared<OfferedProduct>(ref, transaction);
                    });
            }
            // Without MultiOwnership a larger target is lowered to 1: asking for 5 with currency
            // NONE stores 1. Targets 0 and 1 are stored as they are.
            self->Quantity = multiOwnership || quantity < 2 ? quantity : 1;
            return Engine::Promise<OfferedProductPtr>::Resolved(std::make_shared<OfferedProduct>(ref, nullptr));
        });
}

Engine::Promise<std::int32_t> ShopProduct::AddQuantity(std::int32_t quantity, CURRENCY compensationCurrency) {
    auto self = shared_from_this();
    // Answers the total owned once the attempt is over. After a refusal or a payment in money that
    // is the unchanged total, so the caller cannot take it as proof of a grant.
    return TryAddQuantity(quantity, compensationCurrency).Then([self](const OfferedProductPtr&) { return self->Quantity; });
}

Engine::Promise<std::int32_t> ShopProduct::SetQuantity(std::int32_t quantity, CURRENCY compensationCurrency) {
    auto self = shared_from_this();
    return TrySetQuantity(quantity, compensationCurrency).Then([self](const OfferedProductPtr&) { return self->Quantity; });
}

Engine::Promise<ShopProduct::TransactionPtr> ShopProduct::OfferCompensation(std::int32_t quantity, CURRENCY currency) {
    // 64 bits: 3,000,000 LEGENDARY units would wrap a 32-bit product.
    const std::int64_t compensation = static_cast<std::int64_t>(quantity) * MoneyPerUnit(Level);
    // Tested before any money moves: 3,000,000 * 1000 = 3,000,000,000 is above 2,147,483,647, so
    // the promise rejects and Earn is not called.
    if (!FitsInt32(compensation)) return Engine::Promise<TransactionPtr>::Rejected(OverflowError());
    const auto amount = static_cast<std::int32_t>(compensation);
    // Copied for the log line below, so the lambda does not need the product to be alive when the
    // wallet answers.
    const std::string name = Name.value_or(std::string());
    // The transaction is made only after Earn has resolved. If Earn rejects, its error goes on to
    // the caller and nothing is logged as paid.
    return MoneyController::Earn(currency, amount, TransactionSource::NONE)
        .Then([currency, amount, name](const MoneyController::WalletViewPtr&) {
            DovixLog::Log(LogSource::Shop, "Offer financial compensation of " + std::to_string(amount) + " " +
                                               Shop::ToString(currency) + " for shopProduct : " + name);
            return std::make_shared<Transaction>(currency, amount, TransactionSource::NONE);
        });
}

} // namespace Vorbex::Services::MetaGame::Shop
