/*
 * Reads and writes a chest: the base class handles the common product fields, and the draws and
 * the activation time are added to the same JSON object. CreateEmpty and Clone hand out chests
 * instead of plain products, Clone by way of CopyAs.
 */
#include "shop/chest/ChestProduct.h"

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONExtensions.h"

namespace Vorbex::Services::MetaGame::Chest {

using Libs::JSON::JSONArray;
using Libs::JSON::JSONNode;
using Tools::Extensions::JSONExtensions;

ChestProduct::ChestProduct() : ChestElements(ElementList()) {}

ChestProduct::ChestProduct(const JSONObjectPtr& json, const CategoryPtr& category) : ChestProduct() {
    // The delegated constructor has already set an empty list of draws, so a null json leaves a
    // chest without draws and with activation time 0.
    Init(json, category);
}

void ChestProduct::Init(const JSONObjectPtr& json, const CategoryPtr& category) {
    ShopProduct::Init(json, category);
    if (Libs::JSON::IsNullLike(json)) return;
    if (!json->Has("probabilities"))
        ChestElements = ElementList();
    else
        ChestElements = JSONExtensions::ConvertIntoList<ChestElement>(
            std::dynamic_pointer_cast<JSONArray>(json->Get("probabilities")));
    ActivationTime = JSONNode::ToInt(json->Get("activationTime"));
}

ChestProduct::JSONObjectPtr ChestProduct::ToJSON() const {
    auto json = ShopProduct::ToJSON();
    json->Add("probabilities", JSONExtensions::ConvertIntoJSONArray<ChestElement>(ChestElements));
    json->Add("activationTime", ActivationTime);
    return json;
}

std::shared_ptr<Libs::JSON::JSONBasedClass> ChestProduct::CreateEmpty() const { return std::make_shared<ChestProduct>(); }

std::shared_ptr<ICloneable> ChestProduct::Clone() const { return CopyAs<ChestProduct>(); }

} // namespace Vorbex::Services::MetaGame::Chest
