#pragma once

#include "engine/scene/Behaviour.h"
#include "shop/catalogue/ShopProduct.h"

#include <memory>
#include <utility>

namespace Vorbex::Services::MetaGame::Shop {

// The component of one product's object on screen; derived components fill their widgets in Init.
class ShopProductComponent : public Engine::Behaviour {
public:
    using ProductPtr = std::shared_ptr<ShopProduct>;

    virtual void Init(const ProductPtr& product) { product_ = product; }

    const ProductPtr& Product() const { return product_; }
    void SetProduct(ProductPtr product) { product_ = std::move(product); }

protected:
    ShopProductComponent() = default;
    explicit ShopProductComponent(const ProductPtr& product) { ShopProductComponent::Init(product); }
    ShopProductComponent(const ShopProductComponent&) = default;

private:
    ProductPtr product_;
};

} // namespace Vorbex::Services::MetaGame::Shop
