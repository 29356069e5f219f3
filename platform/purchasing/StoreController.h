#pragma once

#include "platform/purchasing/StoreProduct.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::Purchasing {

// The store's product collection, in configuration order.
class ProductCollection {
public:
    explicit ProductCollection(std::vector<std::shared_ptr<StoreProduct>> products) : products_(std::move(products)) {}

    // The product of that id, or none.
    std::shared_ptr<StoreProduct> WithID(const std::string& id) const;
    const std::vector<std::shared_ptr<StoreProduct>>& All() const { return products_; }

private:
    std::vector<std::shared_ptr<StoreProduct>> products_;
};

// Handed to the listener on a successful initialisation.
class StoreController {
public:
    explicit StoreController(ProductCollection products) : products_(std::move(products)) {}

    const ProductCollection& Products() const { return products_; }
    // Starts the store purchase; the answer comes later through the listener.
    void InitiatePurchase(const std::shared_ptr<StoreProduct>& product);

private:
    ProductCollection products_;
};

} // namespace Platform::Purchasing
