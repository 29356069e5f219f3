#pragma once

#include "engine/promise/Promise.h"
#include "monetization/crosspromotion/CrossPromotionModel.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::HubApps {

// The maker's applications, as the backend's hub lists them: this application's own record kept apart from the
// others. Hub records carry no format of their own: they are read as the hub feature format (HUB_FEATURE, wire
// name "hub_feature"), which is also what a click reports as their type. Held for the run only. Main thread only.
class GlobalAppManager {
public:
    using ModelPtr = std::shared_ptr<CrossPromotion::CrossPromotionModel>;
    using AppList = std::shared_ptr<std::vector<ModelPtr>>;

    static constexpr std::string_view ROUTE = "/application/get/hub";
    static constexpr std::string_view PREFIX = "Trunel";
    static constexpr CrossPromotion::CROSSPROMOTION_FORMAT HUB_FORMAT =
        CrossPromotion::CROSSPROMOTION_FORMAT::HUB_FEATURE;

    // The other applications (null until the first load).
    static AppList& apps();
    // This application's record (null until found).
    static ModelPtr& thisApp();

    // Asks the backend for the hub and replaces the lists with what it answers: a record that passes the
    // cross-promotion check is this application's when its slug is the selected application's (with no
    // application record loaded, none is), otherwise one of the others. A failure leaves both lists as they were.
    static Engine::Promise<bool> InitApps();
    // thisApp, loading the hub while it is not found (null when no record matched). `prefix` is not used.
    static Engine::Promise<ModelPtr> GetThisApp(const std::string& prefix);
    // apps, loading the hub once. `prefix` is not used.
    static Engine::Promise<AppList> GetOtherApps(const std::string& prefix);

    static void ResetForTests();
};

} // namespace Vorbex::Services::MetaGame::HubApps
