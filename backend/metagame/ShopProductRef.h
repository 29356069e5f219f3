#pragma once

#include "engine/promise/Promise.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Sprite;
}

namespace Vorbex::Services::MetaGame::Shop {

class ShopProduct;

// A product of the shop named by its category and id, with a quantity: {"category_id", "product_id",
// "quantity"}. What hands products to the player (rewards, packs, the starting inventory) names them this way.
// The catalogue look-ups on a reference are declared here and defined by the shop library, which alone knows the
// catalogue: this layer never includes it, and only code linked with the shop can call them.
class ShopProductRef : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;

    ShopProductRef() = default;
    explicit ShopProductRef(const std::shared_ptr<Libs::JSON::JSONObject>& json);

    // A missing text reads as none, a missing quantity as 0; a null object reads as an empty one.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    // The three keys in order; a none or empty text is left out.
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    // The referenced product of the catalogue (a pack for "product_packs"); a reference without both ids rejects.
    Engine::Promise<std::shared_ptr<ShopProduct>> GetShopProduct(bool isAdmin) const;
    Engine::Promise<std::optional<std::string>> GetName(bool isAdmin) const;
    Engine::Promise<std::optional<std::string>> GetIconUrl(bool isAdmin) const;
    Engine::Promise<std::shared_ptr<Engine::Sprite>> GetIcon(bool isAdmin) const;

    std::optional<std::string> CategoryId;
    std::optional<std::string> ProductId;
    std::int32_t Quantity = 0;
};

} // namespace Vorbex::Services::MetaGame::Shop
