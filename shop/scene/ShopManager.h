#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "shop/catalogue/ShopProduct.h"

#include <memory>

namespace Vorbex::Services::MetaGame::Shop {

// Lists every product of the player's catalogue, buyable or not, once, when it starts: one object per product
// under the container, in the catalogue's category and product order. A catalogue that cannot be had shows nothing.
class ShopManager : public Engine::Behaviour {
public:
    void Start() override;

    void InitProduct(const std::shared_ptr<ShopProduct>& product);

    Engine::Ref<Engine::GameObject> ProductsContainer;
    Engine::Ref<Engine::GameObject> DefaultShopProductTemplate;
};

} // namespace Vorbex::Services::MetaGame::Shop
