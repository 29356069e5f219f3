#pragma once

#include "platform/purchasing/StoreProduct.h"

#include <map>
#include <string>
#include <vector>

namespace Platform::Purchasing {

// The configuration builder: the products to ask the store for, in the order they were added.
class StoreConfiguration {
public:
    // A configuration over the store's standard purchasing module.
    static StoreConfiguration FromStandardModule();

    StoreConfiguration& AddProduct(std::string id, ProductType type);
    // `storeIds` maps a store's name ("GooglePlay", "AppleAppStore") to the product's id in that store.
    StoreConfiguration& AddProduct(std::string id, ProductType type, std::map<std::string, std::string> storeIds);

    const std::vector<ProductDefinition>& Products() const { return products_; }

private:
    StoreConfiguration() = default;
    std::vector<ProductDefinition> products_;
};

} // namespace Platform::Purchasing
