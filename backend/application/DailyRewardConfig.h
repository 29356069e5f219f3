#pragma once

#include "backend/metagame/CURRENCY.h"
#include "backend/metagame/DailyRewardRestorePriceSingleInfos.h"
#include "backend/metagame/ShopProductRef.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONExtensions.h"
#include "foundation/json/JSONObject.h"

#include <memory>

namespace Vorbex::Services::MetaGame::DailyRewards::Model {

// The daily-reward module of the application record: {"rewards": [product reference, one per day],
// "restore_price": {currency key: restore price}}.
class DailyRewardConfig : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;
    using RestorePrices = Tools::Extensions::ModelDictionary<DailyRewardRestorePriceSingleInfos>;

    DailyRewardConfig() = default;
    explicit DailyRewardConfig(const std::shared_ptr<Libs::JSON::JSONObject>& json);

    // A null object changes nothing; otherwise both fields are replaced (a missing key gives an empty one).
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    // PREMIUM reads "premium_currency", COINS "coins", IAP "iap", every other currency "soft_currency".
    // Throws KeyNotFoundError when that key has no price.
    std::shared_ptr<DailyRewardRestorePriceSingleInfos> GetRestorePrice(Shop::CURRENCY currency) const;

    Tools::Extensions::ModelList<Shop::ShopProductRef> Rewards;
    RestorePrices RestorePrice;
};

} // namespace Vorbex::Services::MetaGame::DailyRewards::Model
