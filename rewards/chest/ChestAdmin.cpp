/*
 * Sends the administrator's chest reads and edits to the shop. Reads go through ChestSDK, while
 * edits are put together by AdminCall and run by ShopLoader. A create or a remove then chains a
 * catalogue synchronisation, so its promise settles after the reload; an update resolves directly
 * with the chest from its own call.
 */
#include "rewards/chest/ChestAdmin.h"

#include "foundation/errors/ArgumentNullError.h"
#include "shop/chest/ChestSDK.h"
#include "shop/loader/ShopLoader.h"
#include "shop/sdk/ShopSDK.h"

#include <utility>

namespace Vorbex::Services::MetaGame::Chest {

using Libs::JSON::JSONObject;
using Shop::ShopLoader;
using Shop::ShopLoaderCall;
using Shop::ShopSDK;

using ChestPtr = ChestAdmin::ChestPtr;

namespace {

ShopLoaderCall AdminCall(std::string_view route, std::string dataKey, ChestAdmin::JSONObjectPtr form,
                         ChestAdmin::FormFilePtr file) {
    auto call = ShopLoaderCall::For(std::string(route), std::move(dataKey), std::move(form), true, false);
    // Attached after For has built the call; it stays null for a removal, which has no file.
    call.file = std::move(file);
    return call;
}

// Resolves with the chest once the administrator catalogue has taken the change.
Engine::Promise<ChestPtr> AfterCatalogueReload(const ChestPtr& chest) {
    // The chest is captured and the reloaded catalogue dropped, so the caller receives the chest
    // from the create call. A reload that fails rejects the promise as well.
    return ShopSDK::SyncCatalogue(true).Then([chest](const ShopSDK::CataloguePtr&) { return chest; });
}

} // namespace

Engine::Promise<std::vector<ChestPtr>> ChestAdmin::GetChests() { return ChestSDK::GetChests(true); }

Engine::Promise<ChestPtr> ChestAdmin::GetChest(const std::string& productId) {
    return ChestSDK::GetChest(productId, true);
}

Engine::Promise<void> ChestAdmin::RemoveChest(const ChestPtr& chest) {
    if (!chest) return Engine::Promise<void>::Rejected(ArgumentNullError("chest"));
    auto form = std::make_shared<JSONObject>();
    // A chest without a product id is sent with an empty one.
    form->Set("product_id", chest->ProductId.value_or(std::string()));
    return ShopLoader::GetList<ChestProduct>(AdminCall(kRemoveRoute, "chests", std::move(form), nullptr))
        .Then([](const ShopLoader::ModelList<ChestProduct>&) { return ShopSDK::SyncCatalogue(true); })
        .Then([](const ShopSDK::CataloguePtr&) {});
}

Engine::Promise<ChestPtr> ChestAdmin::UpdateChest(const JSONObjectPtr& chestObject, const FormFilePtr& file) {
    return ShopLoader::GetOne<ChestProduct>(AdminCall(kUpdateRoute, "product", chestObject, file));
}

Engine::Promise<ChestPtr> ChestAdmin::CreateChest(const JSONObjectPtr& chestObject, const FormFilePtr& file) {
    return ShopLoader::GetOne<ChestProduct>(AdminCall(kCreateRoute, "chest", chestObject, file))
        .Then([](const ChestPtr& chest) { return AfterCatalogueReload(chest); });
}

} // namespace Vorbex::Services::MetaGame::Chest
