/*
 * Defines the handle calls that need the full array and object types. Each one accepts an absent
 * handle.
 */
#include "foundation/json/JSONHandle.h"

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONObject.h"

namespace Vorbex::Libs::JSON {

std::shared_ptr<JSONArray> JSONHandle::AsArray() const { return node_ ? node_->AsArray() : nullptr; }
std::shared_ptr<JSONObject> JSONHandle::AsObject() const { return node_ ? node_->AsObject() : nullptr; }

// dynamic_cast gives null for an absent node as well as for another kind. A JSONBasedClass model
// is tagged Object but is not a JSONObject, so it has no keys here.
bool JSONHandle::Has(std::string_view aKey) const {
    const auto* object = dynamic_cast<const JSONObject*>(node_.get());
    return object != nullptr && object->Has(aKey);
}

bool JSONHandle::GetBool(std::string_view aKey, bool defaultValue) const {
    const auto* object = dynamic_cast<const JSONObject*>(node_.get());
    return object != nullptr ? object->GetBool(aKey, defaultValue) : defaultValue;
}

std::vector<std::string> JSONHandle::Keys() const {
    const auto* object = dynamic_cast<const JSONObject*>(node_.get());
    return object != nullptr ? object->Keys() : std::vector<std::string>();
}

} // namespace Vorbex::Libs::JSON
