#pragma once

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONExtensions.h"
#include "foundation/json/JSONObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::DevTools::Cache {

// One data-cache entry: its elements, lifetime and write time. Stored as {"data":[...],"lifetime":L,"date":D}.
// Elements are plain JSON or, once a typed read has converted them, model instances; FromCache() says the
// elements are still the plain JSON read back from the preferences store.
class CachedData : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;

    CachedData() = default;
    explicit CachedData(const std::shared_ptr<Libs::JSON::JSONObject>& obj) { Init(obj); }
    CachedData(Libs::JSON::JSONNodePtr data, std::int64_t lifetime, double date)
        : _lifetime(lifetime), _date(date), data_(std::move(data)) {}

    const Libs::JSON::JSONNodePtr& Data() const { return data_; }
    void SetData(Libs::JSON::JSONNodePtr data) { data_ = std::move(data); }
    bool FromCache() const { return fromCache_; }
    void SetFromCache(bool fromCache) { fromCache_ = fromCache; }

    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    // Data is present and the entry is younger than its lifetime (a negative lifetime never expires).
    bool IsValid() const;
    // As IsValid(); data receives Data when valid, else null.
    bool IsValid(Libs::JSON::JSONNodePtr& data) const;
    // Data when it is an array (no validity check).
    std::shared_ptr<Libs::JSON::JSONArray> GetJSONArray() const;

    // The first element as a T, no validity check. Plain JSON read back from the store becomes a T that takes
    // the element's place; otherwise only an element that already is a T is given.
    template <Tools::Extensions::JSONModel T>
    std::shared_ptr<T> Extract(const std::optional<std::string>& id) {
        const auto array = GetJSONArray();
        if (!array || array->Count() == 0) return nullptr;
        const auto first = array->Get(0);
        if (!fromCache_) return std::dynamic_pointer_cast<T>(first);
        auto model = Tools::Extensions::JSONExtensions::ConvertInto<T>(first ? first->AsObject() : nullptr, id);
        array->Set(0, model);
        return model;
    }

    // The elements as Ts, no validity check; none when Data is no array. Plain JSON elements are replaced by
    // the models built from them, so later reads hand out the same instances.
    template <Tools::Extensions::JSONModel T>
    std::optional<Tools::Extensions::ModelList<T>> ConvertToList() {
        const auto array = GetJSONArray();
        if (!array) return std::nullopt;
        Tools::Extensions::ModelList<T> list;
        if (fromCache_) list = std::move(*Tools::Extensions::JSONExtensions::ConvertIntoList<T>(array));
        else list = Tools::Extensions::JSONExtensions::SetIntoList<T>(array);
        fromCache_ = false;
        return list;
    }

    // Lifetime in milliseconds; negative: never expires.
    std::int64_t _lifetime = 0;
    // Write time, whole milliseconds since 1970-01-01 UTC.
    double _date = 0;

private:
    Libs::JSON::JSONNodePtr data_;
    bool fromCache_ = false;
};

} // namespace Vorbex::Services::DevTools::Cache
