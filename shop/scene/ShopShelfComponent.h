#pragma once

#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "shop/catalogue/ShopProduct.h"
#include "shop/scene/ShopProductComponent.h"

#include <memory>
#include <vector>

namespace Vorbex::Services::MetaGame::Shop {

// One shelf of products: a derived component chooses them, the shelf puts one object per product under its
// container. It fills only when Init is called, replacing what it showed.
class ShopShelfComponent : public Engine::Behaviour {
public:
    using ProductPtr = std::shared_ptr<ShopProduct>;
    using ProductList = std::vector<ProductPtr>;

    // A failing product list is an info line of the source Dovix and leaves the shelf empty.
    void Init();
    // The initialised component of the new object.
    virtual Engine::Ref<ShopProductComponent> InitProduct(const ProductPtr& product);
    virtual Engine::Promise<ProductList> GetProducts() = 0;

    Engine::Ref<Engine::GameObject> ProductsContainer;
    Engine::Ref<Engine::GameObject> ShopProductTemplate;

protected:
    ShopShelfComponent() = default;
    ShopShelfComponent(const ShopShelfComponent&) = default;
};

} // namespace Vorbex::Services::MetaGame::Shop
