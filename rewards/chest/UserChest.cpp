/*
 * Reads, writes and prices a chest the player owns. Activation stores a moment, and the time left
 * is worked out from it on each call against the data cache's time stamp, so nothing has to tick
 * here. Both prices run through PremiumFor, which reads the rate from the "chests" module of the
 * application passed in.
 */
#include "rewards/chest/UserChest.h"

#include "backend/cache/DataCache.h"
#include "backend/request/ActionToken.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONExtensions.h"
#include "rewards/chest/ChestsModule.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Vorbex::Services::MetaGame::Chest {

using Libs::JSON::JSONArray;
using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;
using Tools::Extensions::JSONExtensions;

namespace {

// Ceiling of waited / timePerCurrency. A missing or 0 "timePerCurrency" has no finite quotient to round, so the
// price is refused rather than made up.
double PremiumFor(double waited, const std::shared_ptr<Nimbrel::Application>& app) {
    const double timePerCurrency = JSONNode::ToDouble(ChestsModule(app)->Get("timePerCurrency"));
    // NaN is not equal to 0, so the finite test is needed beside the first one.
    if (timePerCurrency == 0 || !std::isfinite(timePerCurrency))
        throw std::domain_error(std::string(UserChest::kNoTimePerCurrency));
    // With 60000 per unit, 90000 waited gives 1.5 and costs 2, while 0 waited costs 0.
    return std::ceil(waited / timePerCurrency);
}

} // namespace

UserChest::UserChest(const JSONObjectPtr& json, const CategoryPtr& category) { Init(json, category); }

void UserChest::Init(const JSONObjectPtr& json, const CategoryPtr& category) {
    ChestProduct::Init(json, category);
    // The base has already run; the fields below keep their values when there is no JSON.
    if (Libs::JSON::IsNullLike(json)) return;
    // The key's presence decides, not its value: a new id is made only when the key is absent.
    UserCategoryProductOwnerShipId = json->Has("user_category_product_ownership_id")
                                         ? JSONNode::ToText(json->Get("user_category_product_ownership_id"))
                                         : Security::ActionToken::NewGuid();
    UserCategoryActivatedId = JSONNode::ToText(json->Get("user_category_activated_id"));
    ActivatedAt = JSONNode::ToDouble(json->Get("activatedAt"));
    if (json->Has("products"))
        Products = JSONExtensions::ConvertIntoList<Shop::ShopProductRef>(
            std::dynamic_pointer_cast<JSONArray>(json->Get("products")));
}

UserChest::JSONObjectPtr UserChest::ToJSON() const {
    auto json = ChestProduct::ToJSON();
    // An unset id leaves its key out, so Init gives a chest read back from such JSON a new
    // ownership id.
    if (UserCategoryProductOwnerShipId) json->Add("user_category_product_ownership_id", *UserCategoryProductOwnerShipId);
    if (UserCategoryActivatedId) json->Add("user_category_activated_id", *UserCategoryActivatedId);
    json->Add("activatedAt", ActivatedAt);
    return json;
}

std::shared_ptr<Libs::JSON::JSONBasedClass> UserChest::CreateEmpty() const { return std::make_shared<UserChest>(); }

std::shared_ptr<ICloneable> UserChest::Clone() const { return CopyAs<UserChest>(); }

void UserChest::SetActivatedAt(double time) {
    ActivatedAt = time == -1 ? DevTools::Cache::DataCache::GetTimeStamp() : time;
}

double UserChest::GetTimeRemaining() const {
    // Activated at 1000 with an ActivationTime of 5000, the chest has 2000 left at 4000; at 7000
    // the sum is -1000 and becomes 0. IsActivationTimeOver compares with exactly 0 and so relies
    // on this floor.
    const double remaining = ActivatedAt + ActivationTime - DevTools::Cache::DataCache::GetTimeStamp();
    return std::max(remaining, 0.0);
}

double UserChest::GetNbCurrencyToOpen(const std::shared_ptr<Nimbrel::Application>& app) const {
    // Uses the full wait, because the time remaining of a chest not yet activated is 0 and would
    // make it free.
    return PremiumFor(ActivationTime, app);
}

double UserChest::GetNbCurrencyToAccelerate(const std::shared_ptr<Nimbrel::Application>& app) const {
    return PremiumFor(GetTimeRemaining(), app);
}

} // namespace Vorbex::Services::MetaGame::Chest
