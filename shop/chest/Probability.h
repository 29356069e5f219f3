#pragma once

#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::MetaGame::Chest {

// One weighted entry of a chest draw: {"category_id", "quantity", "probability"}. The weight is relative to the
// other entries of the same draw.
class Probability : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;

    // A missing "category_id" reads as none, the numbers as 0.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    // No "category_id" without one.
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    std::optional<std::string> CategoryId;
    std::int32_t Quantity = 0;
    std::int32_t ItemProbability = 0;
};

} // namespace Vorbex::Services::MetaGame::Chest
