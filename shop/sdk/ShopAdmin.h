#pragma once

#include "engine/promise/Promise.h"
#include "foundation/json/JSONObject.h"
#include "foundation/net/FormFile.h"
#include "shop/catalogue/ShopCatalogue.h"
#include "shop/catalogue/ShopCategory.h"
#include "shop/catalogue/ShopProduct.h"
#include "shop/catalogue/ShopProductPack.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vorbex::Services::MetaGame::Shop {

// The shop's administrator interface: creates and updates categories, products, packs and product assets on the
// backend, and keeps the administrator's copy of the catalogue in step with every answer. Every call needs an
// open administrator member session. Main thread only.
class ShopAdmin {
public:
    using CataloguePtr = std::shared_ptr<ShopCatalogue>;
    using CategoryPtr = std::shared_ptr<ShopCategory>;
    using ProductPtr = std::shared_ptr<ShopProduct>;
    using PackPtr = std::shared_ptr<ShopProductPack>;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using FilePtr = std::shared_ptr<DevTools::Request::FormFile>;

    static Engine::Promise<CataloguePtr> SyncCatalogue();
    static Engine::Promise<CataloguePtr> GetCatalogue(bool forceReset);
    static Engine::Promise<std::vector<CategoryPtr>> GetCategories();
    static Engine::Promise<CategoryPtr> GetCategory(const std::string& categoryId);
    static Engine::Promise<ProductPtr> GetProduct(const std::string& categoryId, const std::string& productId);

    // Categories resolve with the answer's category once merged.
    static Engine::Promise<CategoryPtr> CreateCategory(const JSONObjectPtr& categoryJSON);
    static Engine::Promise<CategoryPtr> UpdateCategory(const JSONObjectPtr& categoryJSON);
    // Products resolve with the catalogue's product the answer was merged into.
    static Engine::Promise<ProductPtr> CreateProduct(const JSONObjectPtr& productJSON, const FilePtr& file);
    static Engine::Promise<ProductPtr> UpdateProduct(const JSONObjectPtr& productJSON, const FilePtr& file);
    // An "assetbundle" upload is moved into the packaged folder, where the merged product's asset points.
    static Engine::Promise<ProductPtr> AddAsset(const ProductPtr& product, const std::string& assetId,
                                                const std::string& assetType, const FilePtr& file);
    static Engine::Promise<ProductPtr> UpdateAsset(const ProductPtr& product, const std::string& assetId,
                                                   const std::string& assetType, const FilePtr& file);
    // Deletes the asset's packaged bundle, as it was before the request, once the answer is merged.
    static Engine::Promise<ProductPtr> RemoveAsset(const ProductPtr& product, const std::string& assetId);
    // Packs resolve with the answer's pack at once; the merge goes on behind.
    static Engine::Promise<PackPtr> CreateProductPack(const JSONObjectPtr& product, const FilePtr& file);
    static Engine::Promise<PackPtr> UpdateProductPack(const JSONObjectPtr& product, const FilePtr& file);

    // Both skip silently without a file path, an asset or its bundle address. An address whose parts would leave
    // the packaged "medias/" folder throws std::invalid_argument "Wrong url : " + address; a file-system failure
    // throws std::filesystem::filesystem_error.
    static void MoveAssetBundle(const FilePtr& file, const ProductPtr& product, const std::string& assetId);
    static void RemoveAssetBundle(const std::optional<std::string>& assetBundleURL);
};

} // namespace Vorbex::Services::MetaGame::Shop
