/*
 * Loads the hub's applications from the backend and splits them into this application and the
 * others. The results sit in two static slots shared by all callers; the getters answer from them
 * when filled and otherwise run InitApps and read them afterwards.
 */
#include "monetization/hub/GlobalAppManager.h"

#include "backend/application/ApplicationController.h"
#include "backend/request/RequestHandler.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONObject.h"

namespace Vorbex::Services::MetaGame::HubApps {

namespace {
using Libs::JSON::IsNullLike;
using Libs::JSON::JSONObject;
} // namespace

// A null list means nothing has been loaded yet, while an empty one means a reply held no other
// application.
GlobalAppManager::AppList& GlobalAppManager::apps() {
    static AppList list;
    return list;
}

GlobalAppManager::ModelPtr& GlobalAppManager::thisApp() {
    static ModelPtr model;
    return model;
}

Engine::Promise<bool> GlobalAppManager::InitApps() {
    auto parameters = std::make_shared<JSONObject>();
    parameters->Add("prefix", std::string(PREFIX));
    return DevTools::Request::RequestHandler::Post(std::string(ROUTE), parameters)
        .Then([](const DevTools::Request::RequestHandler::ResponsePtr& response) {
            // Results are built in locals, so the shared slots keep their old contents while the
            // reply is read.
            auto others = std::make_shared<std::vector<ModelPtr>>();
            ModelPtr own;
            const auto application = Nimbrel::ApplicationController::GetApplication();
            const auto records = response && response->Data ? response->Data->Get("applications") : nullptr;
            if (!IsNullLike(records) && records->IsArray()) {
                for (const auto& record : records->AsArray()->Children()) {
                    if (IsNullLike(record) || !record->IsObject()) continue;
                    auto model = std::make_shared<CrossPromotion::CrossPromotionModel>(HUB_FORMAT);
                    // A record that fails the check is skipped and the rest still load.
                    if (!model->InitWithCheck(record->AsObject())) continue;
                    // Without a known application or slug nothing matches, and this application's
                    // record ends up among the others.
                    if (application && application->Slug && model->Slug == application->Slug) {
                        own = std::move(model);
                    } else {
                        others->push_back(std::move(model));
                    }
                }
            }
            // Only a reply read to its end changes the lists.
            if (own) thisApp() = std::move(own);
            // Set even when the reply has no usable "applications" array, so the list is then
            // empty and GetOtherApps does not ask again.
            apps() = std::move(others);
            return true;
        });
}

// The string argument is ignored. If no record matched the slug, the result is null and the next
// call sends a new request.
Engine::Promise<GlobalAppManager::ModelPtr> GlobalAppManager::GetThisApp(const std::string&) {
    if (thisApp()) return Engine::Promise<ModelPtr>::Resolved(thisApp());
    return InitApps().Then([](bool) { return thisApp(); });
}

Engine::Promise<GlobalAppManager::AppList> GlobalAppManager::GetOtherApps(const std::string&) {
    if (apps()) return Engine::Promise<AppList>::Resolved(apps());
    return InitApps().Then([](bool) { return apps(); });
}

void GlobalAppManager::ResetForTests() {
    apps().reset();
    thisApp().reset();
}

} // namespace Vorbex::Services::MetaGame::HubApps
