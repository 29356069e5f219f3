// The catalogue look-ups of ShopProductRef (declared with the reference in backend/metagame).
#include "backend/metagame/ShopProductRef.h"

#include "engine/texture/Sprite.h"
#include "foundation/errors/ArgumentNullError.h"
#include "shop/catalogue/ShopProduct.h"
#include "shop/catalogue/ShopProductPack.h"
#include "shop/sdk/RequiredProduct.h"
#include "shop/sdk/ShopSDK.h"


namespace Vorbex::Services::MetaGame::Shop {

namespace {
// Category id whose entries have to be loaded as ShopProductPack instead of plain ShopProduct.
constexpr const char* kProductPacks = "product_packs";

using ProductPtr = std::shared_ptr<ShopProduct>;

// Shared path of the getters below: one look-up, then read on the product found. The continuation
// captures read alone, so it does not depend on the reference outliving the call.
template <class Value, class Read>
Engine::Promise<Value> FromProduct(const ShopProductRef& reference, bool isAdmin, Read read) {
    return RequiredProduct(reference, isAdmin).Then([read](const ProductPtr& product) { return read(*product); });
}
} // namespace

// Both ids are checked before any load, CategoryId first, so a reference lacking both is reported
// as lacking CategoryId. The errors arrive as rejections.
Engine::Promise<ProductPtr> ShopProductRef::GetShopProduct(bool isAdmin) const {
    using Result = Engine::Promise<ProductPtr>;
    if (!CategoryId) return Result::Rejected(ArgumentNullError("CategoryId"));
    if (!ProductId) return Result::Rejected(ArgumentNullError("ProductId"));
    if (*CategoryId == kProductPacks) {
        // The pack is loaded under its own type and then widened to the base pointer; the object
        // stays a ShopProductPack, so a caller can cast it back.
        return ShopSDK::GetProduct<ShopProductPack>(*CategoryId, *ProductId, isAdmin)
            .Then([](const std::shared_ptr<ShopProductPack>& pack) -> ProductPtr { return pack; });
    }
    return ShopSDK::GetProduct(*CategoryId, *ProductId, isAdmin);
}

// A product without a name resolves with an empty optional, which differs from a failed look-up,
// reported as a rejection.
Engine::Promise<std::optional<std::string>> ShopProductRef::GetName(bool isAdmin) const {
    using Result = Engine::Promise<std::optional<std::string>>;
    return FromProduct<std::optional<std::string>>(
        *this, isAdmin, [](const ShopProduct& product) { return Result::Resolved(product.Name); });
}

// Gives the address alone; no image is loaded here.
Engine::Promise<std::optional<std::string>> ShopProductRef::GetIconUrl(bool isAdmin) const {
    using Result = Engine::Promise<std::optional<std::string>>;
    return FromProduct<std::optional<std::string>>(
        *this, isAdmin, [](const ShopProduct& product) { return Result::Resolved(product.IconURL); });
}

// The sprite comes from the product's own GetIcon, run once the product is found.
Engine::Promise<std::shared_ptr<Engine::Sprite>> ShopProductRef::GetIcon(bool isAdmin) const {
    return FromProduct<std::shared_ptr<Engine::Sprite>>(*this, isAdmin,
                                                        [](const ShopProduct& product) { return product.GetIcon(); });
}

} // namespace Vorbex::Services::MetaGame::Shop
