#pragma once

#include "engine/promise/Promise.h"
#include "foundation/json/JSONObject.h"
#include "foundation/net/FormFile.h"
#include "shop/chest/ChestProduct.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::Chest {

// The administrator's chest editing: every request needs an open member session, none is cached, and creating
// or removing a chest reloads the administrator catalogue before resolving. Main thread only.
class ChestAdmin {
public:
    using ChestPtr = std::shared_ptr<ChestProduct>;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using FormFilePtr = std::shared_ptr<DevTools::Request::FormFile>;

    static constexpr std::string_view kRemoveRoute = "/admin/chest/remove";
    static constexpr std::string_view kUpdateRoute = "/admin/chest/update";
    static constexpr std::string_view kCreateRoute = "/admin/chest/create";

    static Engine::Promise<std::vector<ChestPtr>> GetChests();
    static Engine::Promise<ChestPtr> GetChest(const std::string& productId);

    static Engine::Promise<void> RemoveChest(const ChestPtr& chest);
    // chestObject's fields are the form; the file is optional.
    static Engine::Promise<ChestPtr> UpdateChest(const JSONObjectPtr& chestObject, const FormFilePtr& file);
    static Engine::Promise<ChestPtr> CreateChest(const JSONObjectPtr& chestObject, const FormFilePtr& file);
};

} // namespace Vorbex::Services::MetaGame::Chest
