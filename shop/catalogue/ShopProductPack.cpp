/*
 * Extends the product's reading, writing, merging and cloning with the pack's Content, running the
 * ShopProduct part first. Update and Clone share the list by pointer, so an in-place edit shows in
 * both packs.
 */
#include "shop/catalogue/ShopProductPack.h"

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONExtensions.h"

namespace Vorbex::Services::MetaGame::Shop {

using Libs::JSON::JSONArray;
using Libs::JSON::JSONObject;
using Tools::Extensions::JSONExtensions;

void ShopProductPack::Init(const JSONObjectPtr& json, const CategoryPtr& category) {
    ShopProduct::Init(json, category);
    if (Libs::JSON::IsNullLike(json)) return;
    const auto content = std::dynamic_pointer_cast<JSONArray>(json->Get("content"));
    auto list = JSONExtensions::ConvertIntoList<ShopProductRef>(content);
    // A new list replaces the old one, so packs still sharing the old list keep their entries.
    Content = std::make_shared<RefList>(list ? std::move(*list) : RefList());
}

ShopProductPack::JSONObjectPtr ShopProductPack::ToJSON() const {
    auto json = ShopProduct::ToJSON();
    json->Add("content", Content ? JSONExtensions::ConvertIntoJSONArray<ShopProductRef>(*Content)
                                 : std::make_shared<JSONArray>());
    return json;
}

bool ShopProductPack::Update(const std::shared_ptr<JSONBasedClass>& other) {
    // False lets the other's Quantity and Activated replace this pack's own.
    if (!ShopProduct::Update(other, false)) return false;
    // A plain ShopProduct still merges and returns true, leaving Content as it was.
    if (const auto pack = std::dynamic_pointer_cast<ShopProductPack>(other); pack && pack->Content)
        Content = pack->Content;
    return true;
}

std::shared_ptr<Libs::JSON::JSONBasedClass> ShopProductPack::CreateEmpty() const {
    return std::make_shared<ShopProductPack>();
}

std::shared_ptr<ICloneable> ShopProductPack::Clone() const {
    auto clone = std::make_shared<ShopProductPack>();
    CloneInto(*clone);
    // Comes after CloneInto so that this list is the one the clone ends up with.
    clone->Content = Content;
    return clone;
}

} // namespace Vorbex::Services::MetaGame::Shop
