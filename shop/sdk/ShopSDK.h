#pragma once

#include "engine/promise/Promise.h"
#include "foundation/errors/InvalidCastError.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/OrderedMap.h"
#include "shop/catalogue/ShopCatalogue.h"
#include "shop/catalogue/ShopCategory.h"
#include "shop/catalogue/ShopProduct.h"
#include "shop/loader/ShopLoader.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::Shop {

// The shop catalogue's loading layer: the whole catalogue cache-first, completed lazily (all categories, one
// category, one level, one product), each piece merged into the catalogue instance the data cache hands out and
// saved after each change. isAdmin false serves the player's copy, true the administrator's (own cache key,
// administrator routes). Failures are rejections, never throws. No state of its own; no de-duplication: two
// calls in flight each ask the loader, and all work on the same cached instance. Main thread only.
class ShopSDK {
public:
    using CataloguePtr = std::shared_ptr<ShopCatalogue>;
    using CategoryPtr = std::shared_ptr<ShopCategory>;
    using ProductPtr = std::shared_ptr<ShopProduct>;
    using ProductMap = ShopCategory::ProductMap;
    using TagMap = Libs::JSON::OrderedMap<std::string, ProductMap>;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using LEVELS = ShopProduct::LEVELS;

    static constexpr std::string_view kNoCatalogue = "No shop catalogue could be loaded";
    static constexpr std::string_view kNoPackagedCatalogue = "The packaged shop catalogue holds no catalogue";

    // The catalogue with the packaged file's catalogue merged in (owned quantities and activations kept), saved.
    static Engine::Promise<CataloguePtr> Init(bool isAdmin);
    static Engine::Promise<CataloguePtr> SyncCatalogue(bool isAdmin);
    // An incomplete catalogue is loaded once more (forced, incomplete allowed) unless allowIncomplete; skipped
    // empty categories are completed from the category list. Only a load that yields no catalogue fails.
    static Engine::Promise<CataloguePtr> GetCatalogue(bool isAdmin, bool forceReset = false,
                                                      bool allowIncomplete = false);
    static Engine::Promise<std::vector<CategoryPtr>> GetCategories(bool isAdmin);
    // Local only: none for an unknown id without fallbackJSON; the fallback is inserted, and so is the requesting
    // product when its category lacks it (each saved).
    static Engine::Promise<CategoryPtr> GetLocalCategory(const std::string& categoryId, bool isAdmin,
                                                         const JSONObjectPtr& fallbackJSON = nullptr,
                                                         const ProductPtr& requestingProduct = nullptr);
    // The local category when complete; otherwise the backend's, merged (none when it has no such category).
    static Engine::Promise<CategoryPtr> GetCategory(const std::string& categoryId, bool isAdmin,
                                                    const JSONObjectPtr& fallbackJSON = nullptr,
                                                    const ProductPtr& requestingProduct = nullptr);
    static Engine::Promise<std::optional<ProductMap>> GetCategoryLevel(const std::string& categoryId, LEVELS level,
                                                                       bool isAdmin,
                                                                       const JSONObjectPtr& fallbackJSON = nullptr,
                                                                       const ProductPtr& requestingProduct = nullptr);
    static Engine::Promise<std::optional<ProductMap>> GetCategoryTag(const std::string& categoryId,
                                                                     const std::string& tag, bool isAdmin,
                                                                     const JSONObjectPtr& fallbackJSON = nullptr,
                                                                     const ProductPtr& requestingProduct = nullptr);
    static Engine::Promise<std::optional<TagMap>> GetCategoryByTag(const std::string& categoryId, bool isAdmin,
                                                                   const JSONObjectPtr& fallbackJSON = nullptr,
                                                                   const ProductPtr& requestingProduct = nullptr);
    // The catalogue's product, as T. A product missing locally marks its category incomplete and is asked of the
    // backend; either way it goes through ShopCatalogue::AddProduct. A stored product of another type rejects.
    template <class T>
    static Engine::Promise<std::shared_ptr<T>> GetProduct(const std::string& categoryId, const std::string& productId,
                                                          bool isAdmin);
    static Engine::Promise<ProductPtr> GetProduct(const std::string& categoryId, const std::string& productId,
                                                  bool isAdmin) {
        return GetProduct<ShopProduct>(categoryId, productId, isAdmin);
    }
    // Forgets both cached catalogues and the packaged file's writable copy.
    static void Reset();

private:
    // The product of the catalogue's category, or what `fetch` brings for the one-product load; merged through
    // ShopCatalogue::AddProduct and taken back from the catalogue (none for an empty answer).
    static Engine::Promise<ProductPtr> GetLocalOrMissing(const std::string& categoryId, const std::string& productId,
                                                         bool isAdmin,
                                                         Engine::Promise<ProductPtr> (*fetch)(const ShopLoaderCall&));
};

template <class T>
Engine::Promise<std::shared_ptr<T>> ShopSDK::GetProduct(const std::string& categoryId, const std::string& productId,
                                                        bool isAdmin) {
    using Result = Engine::Promise<std::shared_ptr<T>>;
    // The backend's product is read as T, so a pack or a chest keeps its own fields.
    auto fetch = [](const ShopLoaderCall& call) -> Engine::Promise<ProductPtr> {
        return ShopLoader::GetOne<T>(call).Then([](const std::shared_ptr<T>& product) -> ProductPtr { return product; });
    };
    return GetLocalOrMissing(categoryId, productId, isAdmin, fetch)
        .Then([categoryId, productId](const ProductPtr& product) -> Result {
            if (!product) return Result::Resolved(nullptr);
            auto typed = std::dynamic_pointer_cast<T>(product);
            if (!typed) {
                return Result::Rejected(InvalidCastError("The product " + categoryId + "/" + productId +
                                                         " is not of the type asked for"));
            }
            return Result::Resolved(std::move(typed));
        });
}

} // namespace Vorbex::Services::MetaGame::Shop
