/*
 * Turns the reward of a claim into JSON and back; the two constructors build it from local data
 * instead.
 */
#include "rewards/achievements/AchievementReward.h"

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONExtensions.h"

#include <utility>

namespace Vorbex::Services::MetaGame::Achievements::Model {

using Tools::Extensions::JSONExtensions;

// A single product still becomes a list, of length one, so readers of Products have one form to
// handle.
AchievementReward::AchievementReward(const ProductPtr& product, std::shared_ptr<SelfUser> user)
    : Products{product}, User(std::move(user)) {}

AchievementReward::AchievementReward(ProductList products, std::shared_ptr<SelfUser> user)
    : Products(std::move(products)), User(std::move(user)) {}

void AchievementReward::Init(const JSONObjectPtr& json) {
    if (Libs::JSON::IsNullLike(json)) return;
    // A missing key keeps what the field held; a present list that cannot be converted empties
    // Products.
    if (json->Has("products"))
        Products = JSONExtensions::ConvertIntoList<Shop::ShopProduct>(json->Get("products")->AsArray()).value_or(ProductList{});
    if (json->Has("profile")) User = JSONExtensions::ConvertInto<SelfUser>(json->Get("profile")->AsObject());
}

AchievementReward::JSONObjectPtr AchievementReward::ToJSON() const {
    auto json = std::make_shared<Libs::JSON::JSONObject>();
    json->Add("products", JSONExtensions::ConvertIntoJSONArray<Shop::ShopProduct>(Products));
    // Without a user the key is left out, so Init on the result leaves User alone.
    if (User) json->Add("profile", User->ToJSON());
    return json;
}

} // namespace Vorbex::Services::MetaGame::Achievements::Model
