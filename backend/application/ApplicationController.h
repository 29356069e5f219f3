#pragma once

#include "backend/application/Application.h"
#include "backend/application/IBuildTeam.h"
#include "engine/promise/Promise.h"
#include "foundation/json/JSONObject.h"
#include "foundation/net/FormFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Services::Nimbrel {

// The static access point to the selected application record. GetSelectedApplication loads it once per process
// and shares the load: from a valid "APPLICATION" cache entry, else from the packaged "application.json", and for
// an administrator then from the backend. A failed load is forgotten so that the next call tries again. The other
// operations are the administrator's: fetch, create, select, update and forget records on the backend.
// Main thread only.
class ApplicationController {
public:
    using ApplicationPtr = std::shared_ptr<Application>;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;

    static constexpr std::string_view FILE_PATH = "application.json";
    static constexpr std::string_view CACHE_KEY = "APPLICATION";
    static constexpr std::string_view kNoApplicationSelected = "No application was selected";

    // The selected record (none until one is loaded or set).
    static ApplicationPtr GetApplication();
    static void SetApplication(ApplicationPtr application);

    // The start-up gate's stage: resolves at once when a record is selected, else once GetSelectedApplication
    // has settled. Never rejects.
    static Engine::Promise<void> Init(bool isAdmin);
    // The shared load (whatever isAdmin a later call passes while it stands). Rejects with "No application was
    // selected" when no record can be had.
    static Engine::Promise<ApplicationPtr> GetSelectedApplication(bool isAdmin);
    // A record through the cache-first loader ("/admin/application/get" for an administrator, else
    // "/application/get"; cache "APPLICATION" for 3 hours, packaged fallback "application.json").
    static Engine::Promise<ApplicationPtr> GetOne(const std::optional<std::string>& appSlug, bool isAdmin,
                                                  bool forceReset);
    // The administrator's choice: the backend's record becomes the selected one, and the workspace's build
    // team, when there is one, starts writing its build files (not waited for).
    static Engine::Promise<ApplicationPtr> SelectApplication(const std::optional<std::string>& appSlug);
    // Merges `data` (record JSON; a key present there replaces that field whole, the others keep their values)
    // into the selected record, sends it to "/admin/application/update" (without "iosAppId") and takes, caches
    // and packages the backend's answer.
    static Engine::Promise<ApplicationPtr> UpdateApplication(const JSONObjectPtr& data,
                                                             std::shared_ptr<Services::DevTools::Request::FormFile> file = nullptr);
    // Forgets the selected record, its cache entry and packaged file, and resets the shop's loaded catalogue.
    static void DeselectApplication();
    // Creates the application on the backend (both environments, or the local one in a LOCAL build) and
    // selects it by the slug the backend gave.
    static Engine::Promise<ApplicationPtr> Create(const std::string& orgSlug, const std::string& appName,
                                                  const std::optional<std::string>& appSlug = std::nullopt);

    // --- hooks of the modules above; until registered, an absent module's behaviour ------------------------
    // ShopSDK.Reset (nothing to reset).
    static void SetShopReset(std::function<void()> reset);
    // BuildTeam.FindBuildTeam (no build team).
    static void SetFindBuildTeam(FindBuildTeamHook find);

    // Registers the selected record as the request layer's application source.
    static void Install();

    static void ResetForTests();
};

} // namespace Vorbex::Services::Nimbrel
