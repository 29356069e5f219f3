/*
 * Finds the "chests" entry in the application's module settings and returns the shared object
 * itself, not a copy, so a change made through the result also shows in the application record.
 */
#include "rewards/chest/ChestsModule.h"

#include "foundation/errors/KeyNotFoundError.h"

#include <string>
#include <string_view>

namespace Vorbex::Services::MetaGame::Chest {

std::shared_ptr<Libs::JSON::JSONObject> ChestsModule(const std::shared_ptr<Nimbrel::Application>& app) {
    constexpr std::string_view kModule = "chests";
    const auto* module = app ? app->ModulesConfig.Find(kModule) : nullptr;
    // A null app, an absent key and a key that holds a null object end in the same error, so the
    // result is never null.
    if (!module || !*module) throw KeyNotFoundError(std::string(kModule));
    return *module;
}

} // namespace Vorbex::Services::MetaGame::Chest
