#pragma once

#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::MetaGame::Shop {

// A product of the shop named by its category and id, with a quantity: {"category_id", "product_id",
// "quantity"}. What hands products to the player (rewards, packs, the starting inventory) names them this way.
// The catalogue look-ups on a reference belong to the shop and are added there.
class ShopProductRef : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;

    ShopProductRef() = default;
    explicit ShopProductRef(const std::shared_ptr<Libs::JSON::JSONObject>& json);

    // A missing text reads as none, a missing quantity as 0; a null object reads as an empty one.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    // The three keys in order; a none or empty text is left out.
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    std::optional<std::string> CategoryId;
    std::optional<std::string> ProductId;
    std::int32_t Quantity = 0;
};

} // namespace Vorbex::Services::MetaGame::Shop
