/*
 * Combines JSON trees in place or into a new object. The two Merge overloads call each other as
 * they descend through nested objects and arrays, changing the base side, while Fuse collects
 * entries into a fresh object.
 */
#include "foundation/json/JSONExtensions.h"

#include "foundation/json/JSONNodePool.h"

namespace Vorbex::Tools::Extensions {

using Libs::JSON::JSONArray;
using Libs::JSON::JSONNodePtr;
using Libs::JSON::JSONObject;

JSONExtensions::JSONObjectPtr JSONExtensions::Merge(const JSONObjectPtr& baseObject, const JSONObjectPtr& newObject, bool replace) {
    // With either side missing the base comes back as it was, even when that is null.
    if (!baseObject || !newObject) return baseObject;
    // A snapshot, so merging an object into itself (or a parent into a child) stays bounded.
    const auto keys = newObject->Keys();
    for (const auto& key : keys) {
        const JSONNodePtr newValue = newObject->Get(key);
        if (baseObject->Has(key)) {
            const JSONNodePtr baseValue = baseObject->Get(key);
            const auto baseChild = std::dynamic_pointer_cast<JSONObject>(baseValue);
            const auto newChild = std::dynamic_pointer_cast<JSONObject>(newValue);
            if (baseChild && newChild) {
                Merge(baseChild, newChild, replace);
                continue;
            }
            if (!replace) {
                const auto baseList = std::dynamic_pointer_cast<JSONArray>(baseValue);
                const auto newList = std::dynamic_pointer_cast<JSONArray>(newValue);
                // Without replace, objects inside these arrays also keep their existing values.
                if (baseList && newList) Merge(baseList, newList, false);
                continue;
            }
        }
        // Reached for a key the base lacks, or with replace when the two values are not both
        // objects. Arrays are then set whole, not merged by position.
        baseObject->Set(key, newValue);
    }
    return baseObject;
}

JSONExtensions::JSONArrayPtr JSONExtensions::Merge(const JSONArrayPtr& baseArray, const JSONArrayPtr& newArray, bool replace) {
    if (!baseArray || !newArray) return baseArray;
    // A copy of the list, so appending cannot lengthen the loop when both arguments are the same
    // array.
    const auto elements = newArray->Children();
    for (size_t i = 0; i < elements.size(); ++i) {
        const int position = static_cast<int>(i);
        // Count is read anew each round because appends grow the base. Merging [5, {"b":2}] into
        // [{"a":1}] without replace appends 5 at position 1, so the second object meets that 5 and
        // is appended as well.
        const auto baseChild = position < baseArray->Count() ? std::dynamic_pointer_cast<JSONObject>(baseArray->Get(position)) : nullptr;
        const auto newChild = std::dynamic_pointer_cast<JSONObject>(elements[i]);
        if (baseChild && newChild) {
            Merge(baseChild, newChild, replace);
        } else if (replace) {
            baseArray->Set(position, elements[i]);
        } else {
            baseArray->Add(elements[i]);
        }
    }
    return baseArray;
}

JSONExtensions::JSONObjectPtr JSONExtensions::Fuse(const std::vector<JSONObjectPtr>& objects) {
    auto fused = Libs::JSON::MakeNode<JSONObject>();
    for (const auto& object : objects) {
        // Null entries are skipped; with no objects at all the result is an empty object.
        if (!object) continue;
        for (const auto& [key, value] : *object) fused->Add(key, value);
    }
    return fused;
}

} // namespace Vorbex::Tools::Extensions
