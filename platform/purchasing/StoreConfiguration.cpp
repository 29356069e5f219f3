/*
 * Collects product definitions through chained AddProduct calls, keeping one per id.
 */
#include "platform/purchasing/StoreConfiguration.h"

#include <algorithm>
#include <utility>

namespace Platform::Purchasing {

StoreConfiguration StoreConfiguration::FromStandardModule() { return StoreConfiguration(); }

StoreConfiguration& StoreConfiguration::AddProduct(std::string id, ProductType type) {
    return AddProduct(std::move(id), type, {});
}

StoreConfiguration& StoreConfiguration::AddProduct(std::string id, ProductType type,
                                                   std::map<std::string, std::string> storeIds) {
    // The store knows a product once: adding an id again replaces its definition.
    auto it = std::find_if(products_.begin(), products_.end(), [&](const auto& p) { return p.id == id; });
    // Built after the search, because the move empties the id the search compares with.
    ProductDefinition definition{std::move(id), type, std::move(storeIds)};
    // Replacing in place keeps the position: adding a, b, then a again leaves a, b, with a's newer
    // definition.
    if (it != products_.end()) {
        *it = std::move(definition);
    } else {
        products_.push_back(std::move(definition));
    }
    return *this;
}

} // namespace Platform::Purchasing
