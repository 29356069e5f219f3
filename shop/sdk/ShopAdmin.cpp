/*
 * Sends the administrator's shop writes and merges each answer into the admin catalogue, so that
 * later reads see the change without loading everything again. The public methods pick a route and
 * hand over to a few shared helpers, which build the call, parse the answer and merge it. Reads go
 * straight to ShopSDK with the admin flag set. Asset bundles also have a file in the packaged
 * folder: it is moved there after an add or update has been merged, and deleted after a removal
 * has been merged.
 */
#include "shop/sdk/ShopAdmin.h"

#include "backend/media/Media.h"
#include "backend/packaged/StreamingAssets.h"
#include "shop/loader/ShopLoader.h"
#include "shop/sdk/ShopSDK.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

namespace Vorbex::Services::MetaGame::Shop {

namespace {

namespace fs = std::filesystem;
using Libs::JSON::JSONObject;
using CataloguePtr = ShopAdmin::CataloguePtr;
using ProductPtr = ShopAdmin::ProductPtr;

constexpr std::string_view kAssetBundleType = "assetbundle";

// Every administrator write: no cache key, no packaged file, not pooled, after start-up, 3 hours.
ShopLoaderCall WriteCall(std::string route, std::string dataKey, std::shared_ptr<JSONObject> parameters,
                         const ShopAdmin::FilePtr& file) {
    auto call = ShopLoaderCall::For(std::move(route), std::move(dataKey), std::move(parameters), true, false);
    call.file = file;
    return call;
}

// Every merge goes through this one catalogue, and no reset is forced, as that could throw away
// earlier merges.
Engine::Promise<CataloguePtr> AdminCatalogue() { return ShopSDK::GetCatalogue(true, false, true); }

// Resolves only after the merge, so a caller who then reads the catalogue finds the category in
// it. If the catalogue cannot be had, the promise rejects although the backend has already
// accepted the write. The caller gets the category of the answer, whereas the product writes
// return what AddProduct gives back.
Engine::Promise<ShopAdmin::CategoryPtr> WriteCategory(std::string route, const ShopAdmin::JSONObjectPtr& json) {
    return ShopLoader::GetOne<ShopCategory>(WriteCall(std::move(route), "category", json, nullptr))
        .Then([](const ShopAdmin::CategoryPtr& category) {
            return AdminCatalogue().Then([category](const CataloguePtr& catalogue) {
                catalogue->AddCategory(category, true);
                return category;
            });
        });
}

// The answer's product merged; resolves with the catalogue's product.
Engine::Promise<ProductPtr> Merged(const ProductPtr& answer) {
    return AdminCatalogue().Then(
        [answer](const CataloguePtr& catalogue) { return catalogue->AddProduct(answer, true); });
}

// The shared path of product creation, product update and the three asset routes: each is answered
// with the whole product, which is then merged.
Engine::Promise<ProductPtr> WriteProduct(ShopLoaderCall call) {
    return ShopLoader::GetOne<ShopProduct>(std::move(call)).Then(Merged);
}

std::shared_ptr<JSONObject> AssetParameters(const ProductPtr& product, const std::string& assetId) {
    auto parameters = std::make_shared<JSONObject>();
    // A null product or an unset id is sent as an empty string, so the three keys are present in
    // each request.
    parameters->Set("category_id", product ? product->CategoryId.value_or("") : std::string());
    parameters->Set("product_id", product ? product->ProductId.value_or("") : std::string());
    parameters->Set("asset_id", assetId);
    return parameters;
}

Engine::Promise<ProductPtr> WriteAsset(std::string route, const ProductPtr& product, const std::string& assetId,
                                       const std::string& assetType, const ShopAdmin::FilePtr& file) {
    auto parameters = AssetParameters(product, assetId);
    parameters->Set("source_type", assetType);
    // The bundle is moved last because its target comes from the asset's URL, which is known only
    // from the backend's answer. A failed write therefore leaves the uploaded file where it was.
    return WriteProduct(WriteCall(std::move(route), "product", std::move(parameters), file))
        .Then([file, assetId, assetType](const ProductPtr& merged) {
            if (assetType == kAssetBundleType) ShopAdmin::MoveAssetBundle(file, merged, assetId);
            return merged;
        });
}

Engine::Promise<ShopAdmin::PackPtr> WritePack(std::string route, const ShopAdmin::JSONObjectPtr& json,
                                             const ShopAdmin::FilePtr& file) {
    return ShopLoader::GetOne<ShopProductPack>(WriteCall(std::move(route), "product_packs", json, file))
        .Then([](const ShopAdmin::PackPtr& pack) {
            // The pack is the caller's at once; the merge may wait for its category. A failed merge goes to
            // the engine's unhandled-rejection report.
            Merged(pack).Done();
            return pack;
        });
}

// packaged folder/medias/<folder part>/<bundle name>.assetbundle, refused unless both parts are plain relative
// paths and the result stays inside medias/.
fs::path BundlePath(const std::string& address) {
    const auto [folder, name] = DevTools::Media::GetAssetBundleInfos(address);
    const std::string wrong = "Wrong url : " + address;
    // The folder part may have several levels, but the name must be a single one, hence the extra
    // test for a slash.
    if (!DevTools::Media::IsSafeMediaPath(folder) || !DevTools::Media::IsSafeMediaPath(name) || name.find('/') != std::string::npos)
        throw std::invalid_argument(wrong);
    // Both paths are made canonical, which resolves links and dots in them; otherwise the
    // comparison below could match the text of a path that really leads elsewhere.
    const fs::path medias = fs::weakly_canonical(fs::path(Tools::Plexa::StreamingAssets::Folder()) / "medias");
    const fs::path path = fs::weakly_canonical(medias / folder / (name + ".assetbundle"));
    // The comparison goes by whole path parts, not characters: for /app/medias, the path
    // /app/medias2/x stops at the last part and is refused, while /app/medias/a/b.assetbundle
    // passes. The second test refuses medias itself, where nothing is left after the common part.
    const auto [end, rest] = std::mismatch(medias.begin(), medias.end(), path.begin(), path.end());
    if (end != medias.end() || rest == path.end()) throw std::invalid_argument(wrong);
    return path;
}

} // namespace

Engine::Promise<CataloguePtr> ShopAdmin::SyncCatalogue() { return ShopSDK::SyncCatalogue(true); }

Engine::Promise<CataloguePtr> ShopAdmin::GetCatalogue(bool forceReset) {
    // The first argument selects the admin catalogue, the same one the writes merge into; only
    // forceReset is left to the caller.
    return ShopSDK::GetCatalogue(true, forceReset, false);
}

Engine::Promise<std::vector<ShopAdmin::CategoryPtr>> ShopAdmin::GetCategories() {
    return ShopSDK::GetCategories(true);
}

Engine::Promise<ShopAdmin::CategoryPtr> ShopAdmin::GetCategory(const std::string& categoryId) {
    return ShopSDK::GetCategory(categoryId, true, nullptr, nullptr);
}

Engine::Promise<ProductPtr> ShopAdmin::GetProduct(const std::string& categoryId, const std::string& productId) {
    return ShopSDK::GetProduct(categoryId, productId, true);
}

Engine::Promise<ShopAdmin::CategoryPtr> ShopAdmin::CreateCategory(const JSONObjectPtr& categoryJSON) {
    return WriteCategory("/admin/shop/category/create", categoryJSON);
}

Engine::Promise<ShopAdmin::CategoryPtr> ShopAdmin::UpdateCategory(const JSONObjectPtr& categoryJSON) {
    return WriteCategory("/admin/shop/category/update", categoryJSON);
}

Engine::Promise<ProductPtr> ShopAdmin::CreateProduct(const JSONObjectPtr& productJSON, const FilePtr& file) {
    return WriteProduct(WriteCall("/admin/shop/product/create", "product", productJSON, file));
}

Engine::Promise<ProductPtr> ShopAdmin::UpdateProduct(const JSONObjectPtr& productJSON, const FilePtr& file) {
    return WriteProduct(WriteCall("/admin/shop/product/update", "product", productJSON, file));
}

// Differs from UpdateAsset in the route alone; both move a bundle's file after the merge.
Engine::Promise<ProductPtr> ShopAdmin::AddAsset(const ProductPtr& product, const std::string& assetId,
                                                const std::string& assetType, const FilePtr& file) {
    return WriteAsset("/admin/shop/product/asset/add", product, assetId, assetType, file);
}

Engine::Promise<ProductPtr> ShopAdmin::UpdateAsset(const ProductPtr& product, const std::string& assetId,
                                                   const std::string& assetType, const FilePtr& file) {
    return WriteAsset("/admin/shop/product/asset/update", product, assetId, assetType, file);
}

Engine::Promise<ProductPtr> ShopAdmin::RemoveAsset(const ProductPtr& product, const std::string& assetId) {
    // The bundle's URL is copied before the request, because the merged answer need no longer hold
    // the removed asset. An unknown asset or one without a bundle gives no URL, and the file step
    // then does nothing.
    const auto asset = product ? product->GetAsset(assetId) : nullptr;
    const std::optional<std::string> bundle = asset ? asset->URLAssetBundle : std::nullopt;
    return WriteProduct(WriteCall("/admin/shop/product/asset/remove", "product", AssetParameters(product, assetId),
                                  nullptr))
        .Then([bundle](const ProductPtr& merged) {
            // The file goes only after the backend has accepted the removal, so a refused request
            // leaves the bundle in place.
            RemoveAssetBundle(bundle);
            return merged;
        });
}

// Resolves without waiting for the merge, unlike CreateProduct, so the catalogue may not hold the
// pack yet when the caller continues.
Engine::Promise<ShopAdmin::PackPtr> ShopAdmin::CreateProductPack(const JSONObjectPtr& product, const FilePtr& file) {
    return WritePack("/admin/product_packs/create", product, file);
}

Engine::Promise<ShopAdmin::PackPtr> ShopAdmin::UpdateProductPack(const JSONObjectPtr& product, const FilePtr& file) {
    return WritePack("/admin/product_packs/update", product, file);
}

void ShopAdmin::MoveAssetBundle(const FilePtr& file, const ProductPtr& product, const std::string& assetId) {
    // No file, no path, no product or an asset without a bundle means there is nothing to move,
    // which is not an error.
    if (!file || !file->Path || !product) return;
    const auto asset = product->GetAsset(assetId);
    if (!asset || !asset->HasAssetBundle()) return;
    // The target is checked before any folder is created, so a refused address leaves the disk
    // unchanged.
    const fs::path target = BundlePath(*asset->URLAssetBundle);
    // A rename does not create missing folders, so they must exist first.
    fs::create_directories(target.parent_path());
    std::error_code renamed;
    // The error code overload is used because one failure, a target on another file system, is
    // expected and handled below; any other is thrown.
    fs::rename(*file->Path, target, renamed);
    if (!renamed) return;
    if (renamed != std::errc::cross_device_link)
        throw fs::filesystem_error("Cannot move the asset bundle", fs::path(*file->Path), target, renamed);
    // Another file system: copy, then remove the upload.
    fs::copy_file(*file->Path, target, fs::copy_options::overwrite_existing);
    // Reached only when the copy succeeded, since copy_file throws on failure; the upload is thus
    // not lost before its copy exists.
    fs::remove(*file->Path);
}

void ShopAdmin::RemoveAssetBundle(const std::optional<std::string>& assetBundleURL) {
    if (!assetBundleURL) return;
    const fs::path path = BundlePath(*assetBundleURL);
    // Only a regular file is deleted: a missing file or a folder of that name is passed over
    // silently, so removing the same bundle twice does no harm.
    if (fs::is_regular_file(fs::symlink_status(path))) fs::remove(path);
}

} // namespace Vorbex::Services::MetaGame::Shop
