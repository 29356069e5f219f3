#include "shop/chest/ChestSDK.h"

#include "shop/sdk/ShopSDK.h"

namespace Vorbex::Services::MetaGame::Chest {

using Shop::ShopSDK;

Engine::Promise<std::vector<ChestSDK::ChestPtr>> ChestSDK::GetChests(bool isAdmin) {
    return ShopSDK::GetCategory(std::string(kCategoryId), isAdmin, nullptr, nullptr)
        .Then([](const ShopSDK::CategoryPtr& category) {
            std::vector<ChestPtr> chests;
            if (!category) return chests;
            // The reader makes every product of the category a chest; a product put there otherwise is left out.
            for (const auto& product : category->GetOrderedProducts())
                if (auto chest = std::dynamic_pointer_cast<ChestProduct>(product)) chests.push_back(std::move(chest));
            return chests;
        });
}

Engine::Promise<ChestSDK::ChestPtr> ChestSDK::GetChest(const std::string& productId, bool isAdmin) {
    return ShopSDK::GetProduct<ChestProduct>(std::string(kCategoryId), productId, isAdmin);
}

} // namespace Vorbex::Services::MetaGame::Chest
