#pragma once

#include "engine/promise/Promise.h"
#include "shop/chest/ChestProduct.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::Chest {

// The chest products of the catalogue (the category "chests"), through the catalogue's loading layer.
class ChestSDK {
public:
    using ChestPtr = std::shared_ptr<ChestProduct>;

    static constexpr std::string_view kCategoryId = "chests";

    // In the catalogue's product order; empty when the catalogue has no such category. Rejections pass through.
    static Engine::Promise<std::vector<ChestPtr>> GetChests(bool isAdmin);
    // A product missing locally is asked of the backend; one that is no chest rejects.
    static Engine::Promise<ChestPtr> GetChest(const std::string& productId, bool isAdmin);
};

} // namespace Vorbex::Services::MetaGame::Chest
