/*
 * Parses literal JSON text into objects and shop categories for the catalogue tests, and writes
 * objects back to text so that results can be compared as strings.
 */
#pragma once

#include "foundation/json/JSON.h"
#include "foundation/json/JSONObject.h"
#include "shop/catalogue/ShopCategory.h"
#include "shop/catalogue/ShopProduct.h"

#include <memory>
#include <string>

namespace ShopTests {

// The cast gives null when the text parses to something other than an object, an array for
// instance, so callers pass the text of an object.
inline std::shared_ptr<Vorbex::Libs::JSON::JSONObject> Object(const std::string& text) {
    return std::dynamic_pointer_cast<Vorbex::Libs::JSON::JSONObject>(Vorbex::Libs::JSON::JSON::Parse(text));
}

inline std::string Text(const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& json) { return json->ToString(); }

// A category read from its JSON text.
inline std::shared_ptr<Vorbex::Services::MetaGame::Shop::ShopCategory> CategoryOf(const std::string& text) {
    return Vorbex::Services::MetaGame::Shop::ShopCategory::Create(Object(text));
}

} // namespace ShopTests
