/*
 * Converts a cache entry to and from its stored JSON object and judges its age. Init resets the
 * fields first, so a null object or missing data leaves an entry IsValid rejects. Expiry is
 * computed on each call against DataCache's clock.
 */
#include "backend/cache/CachedData.h"

#include "backend/cache/DataCache.h"
#include "foundation/json/JSON.h"

namespace Vorbex::Services::DevTools::Cache {

using Libs::JSON::IsNullLike;
using Libs::JSON::JSONNode;

void CachedData::Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) {
    fromCache_ = true;
    data_ = nullptr;
    _lifetime = 0;
    _date = 0;
    if (!json) return;
    // The implicit conversions: a missing number reads as 0 and nothing is stored into json.
    _lifetime = JSONNode::ToLong(json->Get("lifetime"));
    _date = JSONNode::ToDouble(json->Get("date"));
    auto data = json->Get("data");
    if (IsNullLike(data)) return;
    if (data->IsObject()) {
        // A lone object is wrapped so GetJSONArray and Extract can reach it as element 0.
        auto array = std::make_shared<Libs::JSON::JSONArray>();
        array->Add(data);
        data_ = std::move(array);
    } else if (data->IsArray()) {
        data_ = std::move(data);
    } else {
        // Any other value is parsed as JSON text, so the string "[1,2]" becomes an array.
        data_ = Libs::JSON::JSON::Parse(data->Value());
    }
}

std::shared_ptr<Libs::JSON::JSONObject> CachedData::ToJSON() const {
    auto json = std::make_shared<Libs::JSON::JSONObject>();
    json->Set("data", data_);
    json->Set("lifetime", Libs::JSON::MakeNumberNode(static_cast<double>(_lifetime)));
    json->Set("date", Libs::JSON::MakeNumberNode(_date));
    return json;
}

bool CachedData::IsValid() const {
    if (IsNullLike(data_)) return false;
    if (_lifetime < 0) return true;
    // With lifetime 1000 and date 5000, valid at 5999 but expired at 6000; lifetime 0 expires at
    // once.
    return DataCache::GetTimeStamp() - _date < static_cast<double>(_lifetime);
}

bool CachedData::IsValid(Libs::JSON::JSONNodePtr& data) const {
    const bool valid = IsValid();
    data = valid ? data_ : nullptr;
    return valid;
}

std::shared_ptr<Libs::JSON::JSONArray> CachedData::GetJSONArray() const {
    return std::dynamic_pointer_cast<Libs::JSON::JSONArray>(data_);
}

} // namespace Vorbex::Services::DevTools::Cache
