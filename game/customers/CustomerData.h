#pragma once

#include "engine/texture/Sprite.h"
#include "foundation/json/JSONObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tirvane::Customers {

// One customer of the designer data:
//   {"originalCustomerName": "Queen", "originalCustomerTitle": "The Queen", "customerTitle": "Student",
//    "overrideName": true, "sprite": "portrait", "gender": 1, "customerTemplate": "Customers/Woman"}
// The run-time name and title live in the shared record for the run only.
class CustomerData {
public:
    enum class Gender : std::int32_t {
        MAN = 0,
        WOMAN = 1,
    };

    // A record of the object; null for no object.
    static std::shared_ptr<CustomerData> FromJson(const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& object);

    std::string originalCustomerName;
    std::string originalCustomerTitle;
    std::string customerName;
    std::string customerTitle;
    bool overrideName = false;
    std::shared_ptr<Engine::Sprite> sprite;
    Gender gender = Gender::MAN;
    // The name of the scene-object template of the walking figure.
    std::string customerTemplate;
};

} // namespace Tirvane::Customers
