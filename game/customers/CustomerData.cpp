/*
 * Turns one JSON object of the designer data into a shared customer record. Absent keys are no
 * error: they leave empty texts, false or the default gender.
 */
#include "game/customers/CustomerData.h"

#include "game/utils/DesignerSprites.h"

namespace Tirvane::Customers {

namespace {

std::string TextOf(const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& object, std::string_view key) {
    return object->Has(key) ? object->Get(key)->Value() : std::string();
}

} // namespace

std::shared_ptr<CustomerData> CustomerData::FromJson(const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& object) {
    if (!object) return nullptr;
    auto data = std::make_shared<CustomerData>();
    data->originalCustomerName = TextOf(object, "originalCustomerName");
    data->originalCustomerTitle = TextOf(object, "originalCustomerTitle");
    data->customerName = TextOf(object, "customerName");
    data->customerTitle = TextOf(object, "customerTitle");
    data->overrideName = object->Has("overrideName") && object->Get("overrideName")->AsBool();
    data->sprite = Utils::NamedSprite(TextOf(object, "sprite"));
    // Only the number of WOMAN changes the default. A missing key or an undefined number such as 2
    // stays MAN, so the enum never holds an unnamed value.
    if (object->Has("gender") && object->Get("gender")->AsInt() == static_cast<std::int32_t>(Gender::WOMAN))
        data->gender = Gender::WOMAN;
    data->customerTemplate = TextOf(object, "customerTemplate");
    return data;
}

} // namespace Tirvane::Customers
