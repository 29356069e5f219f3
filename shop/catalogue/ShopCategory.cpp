/*
 * Turns category JSON into a ShopCategory with its products and back, merges one category into
 * another, and picks products out of it. Two JSON shapes end in the same code: the array form
 * rebuilds a category object from its first product, then goes through Init, which reads the id,
 * flags and fields before it creates the products. Init replaces the products, whereas Update and
 * AddProduct merge into those already stored. The selections return new containers that point to
 * the same product objects, so a change made through a selection shows in the category.
 */
#include "shop/catalogue/ShopCategory.h"

#include "foundation/errors/ArgumentError.h"
#include "foundation/json/JSON.h"
#include "foundation/json/JSONExtensions.h"
#include "foundation/log/DovixLog.h"
#include "shop/catalogue/ShopProductPack.h"
#include "shop/catalogue/TakeWhenSet.h"
#include "shop/chest/ChestProduct.h"
#include "shop/chest/ChestSDK.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Vorbex::Services::MetaGame::Shop {

using Libs::JSON::JSONArray;
using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;
using Tools::Extensions::JSONExtensions;
using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;

namespace {

// A code's position is the number of its Field::TYPE, so the order must follow the enum: "L" is
// found at index 3, which is LIST. Both the reading and the writing of a field rely on this.
constexpr std::array<std::string_view, 6> kTypeCodes{"S", "N", "B", "L", "M", "F"};
constexpr std::string_view kPacksCategory = "product_packs";
constexpr const char* kUnreadableCategory = "Failed to parse the category json";

bool Present(const std::shared_ptr<JSONObject>& json, std::string_view key) {
    return !Libs::JSON::IsNullLike(json->Get(key));
}

// An independent copy of the category object the first product carries, or none when it has no readable one.
std::shared_ptr<JSONObject> CategoryOfFirst(const std::shared_ptr<JSONArray>& products) {
    // InitWithProducts turns an empty array away before calling this, so there is a first element
    // to ask for.
    const auto first = products->Get(0);
    if (Libs::JSON::IsNullLike(first)) return nullptr;
    // Going through text is what separates the copy from the product. InitWithProducts puts the
    // product array into the copy; done on the original node, the first product's category would
    // contain the array that holds that product.
    const auto text = JSONNode::ToText(first->Get("category"));
    if (!text) return nullptr;
    try {
        // Text that parses to something other than an object becomes none through the cast, the
        // same answer as text that does not parse.
        return std::dynamic_pointer_cast<JSONObject>(Libs::JSON::JSON::Parse(*text));
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

void ShopCategory::Field::Init(const std::shared_ptr<JSONObject>& json) {
    if (Libs::JSON::IsNullLike(json)) return;
    Name = JSONNode::ToText(json->Get("name"));
    const auto code = JSONNode::ToText(json->Get("type"));
    if (!code) return;
    const auto found = std::find(kTypeCodes.begin(), kTypeCodes.end(), *code);
    if (found != kTypeCodes.end()) Type = static_cast<TYPE>(found - kTypeCodes.begin());
}

std::shared_ptr<JSONObject> ShopCategory::Field::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    if (Name) json->Add("name", *Name);
    const auto index = static_cast<std::int32_t>(Type);
    if (index >= 0 && index < static_cast<std::int32_t>(kTypeCodes.size()))
        json->Add("type", kTypeCodes[static_cast<std::size_t>(index)]);
    return json;
}

ShopCategory::ShopCategory() : Fields(std::make_shared<FieldList>()) {}

std::shared_ptr<ShopCategory> ShopCategory::Create(const std::shared_ptr<JSONObject>& json) {
    auto category = std::make_shared<ShopCategory>();
    category->Init(json);
    return category;
}

void ShopCategory::Init(const std::shared_ptr<JSONObject>& json) {
    if (Libs::JSON::IsNullLike(json)) return;
    const auto products = json->Get("products");
    const bool hasProducts = !Libs::JSON::IsNullLike(products);
    // The array form is handed to InitWithProducts, which calls Init again with a copy that has
    // "category_id". That second call skips this branch, so the detour is taken once.
    if (!Present(json, "category_id") && hasProducts) {
        if (const auto array = std::dynamic_pointer_cast<JSONArray>(products)) InitWithProducts(array);
        else DovixLog::Log(LogSource::Shop, kUnreadableCategory);
        return;
    }

    CategoryId = JSONNode::ToText(json->Get("category_id"));
    IconURL = JSONNode::ToText(json->Get("icon_url"));
    NameLocale = JSONNode::ToText(json->Get("name_locale"));
    Name = JSONNode::ToText(json->Get("name"));
    IsComplete = JSONNode::ToBool(json->Get("is_complete"));
    HasAssets = JSONNode::ToBool(json->Get("hasAssets"));
    Buyable = JSONNode::ToBool(json->Get("buyable"));
    Consommable = JSONNode::ToBool(json->Get("consommable"));
    Activable = JSONNode::ToBool(json->Get("activable"));
    MultiActivations = JSONNode::ToInt(json->Get("multiActivations"));
    MultiOwnership = JSONNode::ToBool(json->Get("multiOwnership"));
    Stacked = JSONNode::ToBool(json->Get("stacked"));
    IsCustomizable = JSONNode::ToBool(json->Get("isCustomizable"));
    InChest = JSONNode::ToBool(json->Get("inChest"));

    const auto fields = json->Get("fields");
    // Missing or null fields empty the list. A value that is neither null nor an array matches no
    // branch and leaves the earlier list in place.
    if (Libs::JSON::IsNullLike(fields)) {
        Fields = std::make_shared<FieldList>();
    } else if (const auto array = std::dynamic_pointer_cast<JSONArray>(fields)) {
        auto list = std::make_shared<FieldList>();
        for (const auto& element : array->Children()) {
            if (Libs::JSON::IsNullLike(element) || !element->IsObject()) continue;
            auto field = std::make_shared<Field>();
            field->Init(element->AsObject());
            list->push_back(std::move(field));
        }
        // The list is built aside and then replaces the pointer, so a holder of the old list does
        // not see it change.
        Fields = std::move(list);
    }

    // Reading starts the products afresh, even when the JSON has none; use Update to keep the ones
    // already stored.
    Products.Clear();
    const auto array = std::dynamic_pointer_cast<JSONArray>(products);
    if (array) {
        // Throws std::bad_weak_ptr when no shared pointer owns the category. It is reached only
        // with a products array, so other JSON can be read without an owner.
        const auto self = shared_from_this();
        for (const auto& element : array->Children()) {
            if (Libs::JSON::IsNullLike(element) || !element->IsObject()) continue;
            const auto object = element->AsObject();
            const std::string id = JSONNode::ToText(object->Get("product_id")).value_or(std::string());
            // NewProduct chooses the class from CategoryId, so the id has to be read before this
            // loop.
            auto product = NewProduct();
            product->Init(object, self);
            // A repeated id ends the reading with an exception; the products before it are already
            // stored by then.
            if (!Products.TryAdd(id, std::move(product)))
                throw ArgumentError("An item with the same key has already been added. Key: " + id, "product_id");
        }
    }
    // Overrides the "is_complete" read above: an array of products, even an empty one, or no
    // products at all gives true. Only a products value of some other kind leaves the flag as the
    // JSON had it.
    if (array || !hasProducts) IsComplete = true;
}

void ShopCategory::InitWithProducts(const std::shared_ptr<JSONArray>& products) {
    if (!products || products->Count() == 0) return;
    const auto copy = CategoryOfFirst(products);
    // Without "category_id" the copy would be read in the array form again, and so on without end.
    if (!copy || !Present(copy, "category_id")) {
        DovixLog::Log(LogSource::Shop, kUnreadableCategory);
        return;
    }
    copy->Set("products", products);
    Init(copy);
}

std::shared_ptr<JSONObject> ShopCategory::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    if (CategoryId) json->Add("category_id", *CategoryId);
    if (IconURL) json->Add("icon_url", *IconURL);
    if (NameLocale) json->Add("name_locale", *NameLocale);
    if (Name) json->Add("name", *Name);
    // Products are written as a plain array without their map keys; Init finds the keys again from
    // each "product_id". CompleteLevels is neither written here nor read by Init, so it lives in
    // memory only.
    auto products = std::make_shared<JSONArray>();
    for (const auto& [id, product] : Products)
        if (product) products->Add(product->ToJSON());
    json->Add("products", products);
    json->Add("is_complete", IsComplete);
    json->Add("hasAssets", HasAssets);
    json->Add("buyable", Buyable);
    json->Add("consommable", Consommable);
    json->Add("activable", Activable);
    json->Add("multiActivations", MultiActivations);
    json->Add("multiOwnership", MultiOwnership);
    json->Add("stacked", Stacked);
    json->Add("isCustomizable", IsCustomizable);
    json->Add("inChest", InChest);
    json->Add("fields", Fields ? JSONExtensions::ConvertIntoJSONArray<Field>(*Fields) : std::make_shared<JSONArray>());
    return json;
}

std::string ShopCategory::GetPageIndex(const std::string&) const { return CategoryId.value_or(std::string()); }

// Compares ids alone, so two categories that both have no id count as the same.
bool ShopCategory::IsSame(const std::shared_ptr<JSONBasedClass>& other) const {
    const auto category = std::dynamic_pointer_cast<ShopCategory>(other);
    return category && category->CategoryId == CategoryId;
}

bool ShopCategory::Update(const std::shared_ptr<JSONBasedClass>& other) { return Update(other, false); }

bool ShopCategory::Update(const std::shared_ptr<JSONBasedClass>& other, bool keepUserData) {
    const auto category = std::dynamic_pointer_cast<ShopCategory>(other);
    if (!category) return false;
    TakeWhenSet(CategoryId, category->CategoryId);
    TakeWhenSet(IconURL, category->IconURL);
    TakeWhenSet(NameLocale, category->NameLocale);
    TakeWhenSet(Name, category->Name);
    // The flags are copied without a condition, so a false in the other category replaces a true
    // here. IsComplete and CompleteLevels are not taken over.
    HasAssets = category->HasAssets;
    Buyable = category->Buyable;
    Consommable = category->Consommable;
    Activable = category->Activable;
    MultiActivations = category->MultiActivations;
    MultiOwnership = category->MultiOwnership;
    Stacked = category->Stacked;
    IsCustomizable = category->IsCustomizable;
    InChest = category->InChest;
    TakeWhenSet(Fields, category->Fields);
    // A snapshot: the other category may be this one.
    const auto products = category->Products;
    for (const auto& [id, product] : products) AddProduct(product, keepUserData);
    return true;
}

bool ShopCategory::AddProduct(const ProductPtr& product, bool keepUserData) {
    if (!product) return false;
    const std::string id = product->ProductId.value_or(std::string());
    // The stored product object stays and only its content is merged, so pointers to it held
    // elsewhere remain current. The result is that of the product's own Update.
    if (const auto* existing = Products.Find(id)) return (*existing)->Update(product, keepUserData);
    // The caller's object itself is stored, not a copy, and its handle to a category is left as it
    // was.
    Products.InsertOrAssign(id, product);
    return true;
}

void ShopCategory::AddCompletedLevel(LEVELS level) {
    // The check keeps each level in the list once, however often it is completed.
    if (!IsLevelComplete(level)) CompleteLevels.push_back(level);
}

bool ShopCategory::IsLevelComplete(LEVELS level) const {
    return std::find(CompleteLevels.begin(), CompleteLevels.end(), level) != CompleteLevels.end();
}

std::vector<ShopCategory::ProductPtr> ShopCategory::GetActiveProducts() const {
    std::vector<ProductPtr> active;
    for (const auto& [id, product] : Products)
        if (product->Activated) active.push_back(product);
    return active;
}

// Keeps the products' keys and walks them in the category's order; no match gives an empty map.
ShopCategory::ProductMap ShopCategory::ExtractLevel(LEVELS level) const {
    ProductMap found;
    for (const auto& [id, product] : Products)
        if (product->Level == level) found.InsertOrAssign(id, product);
    return found;
}

ShopCategory::ProductMap ShopCategory::ExtractTag(const std::string& tag) const {
    ProductMap found;
    for (const auto& [id, product] : Products)
        if (product->Tags && std::find(product->Tags->begin(), product->Tags->end(), tag) != product->Tags->end())
            found.InsertOrAssign(id, product);
    return found;
}

Libs::JSON::OrderedMap<std::string, ShopCategory::ProductMap> ShopCategory::GroupByTag() const {
    Libs::JSON::OrderedMap<std::string, ProductMap> groups;
    // A product appears under each of its tags: tags "a" and "b" put it in both groups. A tag
    // listed twice on one product just assigns the same entry again, and a product without tags is
    // in no group.
    for (const auto& [id, product] : Products)
        if (product->Tags)
            for (const auto& tag : *product->Tags) groups[tag].InsertOrAssign(id, product);
    return groups;
}

std::vector<ShopCategory::ProductPtr> ShopCategory::GetOrderedProducts() const {
    std::vector<ProductPtr> ordered;
    ordered.reserve(Products.size());
    for (const auto& [id, product] : Products) ordered.push_back(product);
    // Products that compare equal keep the order they have in the category, because the sort is
    // stable.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ProductPtr& a, const ProductPtr& b) { return a->CompareTo(*b) < 0; });
    return ordered;
}

ShopCategory::ProductMap ShopCategory::GetOwnedProducts() const {
    ProductMap owned;
    for (const auto& [id, product] : Products)
        if (product->IsOwned()) owned.InsertOrAssign(id, product);
    return owned;
}

// A category without an id equals neither special id and so gets plain ShopProduct objects.
ShopCategory::ProductPtr ShopCategory::NewProduct() const {
    if (CategoryId == kPacksCategory) return std::make_shared<ShopProductPack>();
    if (CategoryId == Chest::ChestSDK::kCategoryId) return std::make_shared<Chest::ChestProduct>();
    return std::make_shared<ShopProduct>();
}

} // namespace Vorbex::Services::MetaGame::Shop
