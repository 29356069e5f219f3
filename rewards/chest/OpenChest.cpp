/*
 * Joins a chest product with the list of products its opening gave. It is filled either from an
 * answer that holds "chest" and "content", or from a catalogue chest and picks already made, and
 * ToJSON writes the content beside the chest's own fields.
 */
#include "rewards/chest/OpenChest.h"

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONExtensions.h"

namespace Vorbex::Services::MetaGame::Chest {

using Libs::JSON::JSONArray;
using Libs::JSON::JSONObject;
using Shop::OfferedProduct;
using Tools::Extensions::JSONExtensions;

OpenChest::OpenChest(const JSONObjectPtr& json, const CategoryPtr& category) { Init(json, category); }

OpenChest::OpenChest(const ChestProduct& chest, ContentList offeredProducts) : Content(std::move(offeredProducts)) {
    // The base Init is named explicitly: OpenChest::Init would look for "chest" and "content" in
    // this JSON and overwrite the Content just moved in. Category is a weak reference, so lock
    // gives null once the category is gone.
    ChestProduct::Init(chest.ToDetachedJSON(), chest.Category.lock());
}

void OpenChest::Init(const JSONObjectPtr& json, const CategoryPtr& category) {
    // Null input goes to the base as it is and leaves Content untouched.
    if (Libs::JSON::IsNullLike(json)) {
        ChestProduct::Init(json, category);
        return;
    }
    const auto chest = json->Get("chest");
    // A missing, null or non-object "chest" becomes an empty object, so the content is still read.
    ChestProduct::Init(chest && chest->IsObject() && !Libs::JSON::IsNullLike(chest) ? chest->AsObject()
                                                                                     : std::make_shared<JSONObject>(),
                       category);
    // The cast gives null when "content" is absent or not an array, and Content then ends up
    // empty. Former entries are replaced, not added to.
    auto content = JSONExtensions::ConvertIntoList<OfferedProduct>(std::dynamic_pointer_cast<JSONArray>(json->Get("content")));
    Content = content ? std::move(*content) : ContentList();
}

OpenChest::JSONObjectPtr OpenChest::ToJSON() const {
    auto json = ChestProduct::ToJSON();
    json->Add("content", JSONExtensions::ConvertIntoJSONArray<OfferedProduct>(Content));
    return json;
}

} // namespace Vorbex::Services::MetaGame::Chest
