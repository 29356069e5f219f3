#pragma once

#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::MetaGame::DailyRewards::Model {

// The price of restoring a broken daily-reward series in one currency: {"active", "price", "currency", "sku"}.
class DailyRewardRestorePriceSingleInfos : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;

    DailyRewardRestorePriceSingleInfos() = default;
    explicit DailyRewardRestorePriceSingleInfos(const std::shared_ptr<Libs::JSON::JSONObject>& json);

    // "active" and "price" always (missing: false, 0); "currency" and "sku" only when present.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    // The four keys in order; a none or empty text is left out.
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    bool Active = false;
    std::int32_t Price = 0;
    std::optional<std::string> Currency;
    // The store product id of a real-money restore.
    std::optional<std::string> Sku;
};

} // namespace Vorbex::Services::MetaGame::DailyRewards::Model
