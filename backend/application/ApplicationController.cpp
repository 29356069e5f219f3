/*
 * Holds one selected record and the promise of its load in a process-wide state that the static
 * methods share. A load fills that state from the cache or the packaged file, and callers who
 * arrive meanwhile get the same promise. Selecting puts the backend's record there. Updating
 * rewrites the selected record in place, first with the merged data and again with the backend's
 * answer. Deselecting drops the record, the promise and the stored copies together, so that the
 * next load starts afresh.
 */
#include "backend/application/ApplicationController.h"

#include "backend/cache/DataCache.h"
#include "backend/loader/DataLoader.h"
#include "backend/packaged/StreamingAssets.h"
#include "backend/request/IApplicationSource.h"
#include "backend/request/RequestHandler.h"
#include "backend/request/RequestServices.h"
#include "backend/settings/WorkspaceSettings.h"

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <utility>

namespace Vorbex::Services::Nimbrel {
namespace {

using DevTools::DataLoader;
using DevTools::Cache::DataCache;
using DevTools::Cache::TIME_UNIT;
using DevTools::Request::RequestHandler;
using Libs::JSON::JSONObject;
using Tools::Plexa::StreamingAssets;
using ApplicationPtr = ApplicationController::ApplicationPtr;
using ApplicationPromise = Engine::Promise<ApplicationPtr>;
using ENVIRONMENT = WorkspaceSettings::ENVIRONMENT;

struct ControllerState {
    ApplicationPtr application;
    // Holds a pending or resolved load. It is empty before the first load, after a failed one and
    // after DeselectApplication, and only then does GetSelectedApplication start a new load.
    std::optional<ApplicationPromise> initPromise;
    // Tells a load's late rejection apart from a load started after it.
    std::uint64_t loadGeneration = 0;
    std::function<void()> shopReset;
    FindBuildTeamHook findBuildTeam;
};

// The state is built on first use, so a hook registered during another file's static
// initialisation still finds it constructed.
ControllerState& State() {
    static ControllerState state;
    return state;
}

// Meant for promise callbacks, where the throw turns into a rejection of the promise handed to the
// caller.
ApplicationPtr RequireSelected() {
    if (!State().application) throw std::runtime_error(std::string(ApplicationController::kNoApplicationSelected));
    return State().application;
}

// What a request takes from the selected record.
class SelectedApplicationSource final : public DevTools::Request::IApplicationSource {
public:
    Engine::Promise<std::optional<DevTools::Request::SelectedApplication>> GetSelectedApplication(
        bool isAdmin) override {
        return ApplicationController::GetSelectedApplication(isAdmin).Then([](const ApplicationPtr& application) {
            // Stays empty when the load resolves without a record, so the request layer sees no
            // selection rather than empty fields.
            std::optional<DevTools::Request::SelectedApplication> selected;
            if (application) selected = DevTools::Request::SelectedApplication{application->Slug, application->VersionNumber};
            return selected;
        });
    }
};

} // namespace

ApplicationPtr ApplicationController::GetApplication() { return State().application; }

void ApplicationController::SetApplication(ApplicationPtr application) { State().application = std::move(application); }

Engine::Promise<void> ApplicationController::Init(bool isAdmin) {
    if (State().application) return Engine::Promise<void>::Resolved();
    // The second handler swallows the rejection, which is what lets start-up go on without a
    // record.
    return GetSelectedApplication(isAdmin).Then([](const ApplicationPtr&) {}, [](const std::exception_ptr&) {});
}

ApplicationPromise ApplicationController::GetSelectedApplication(bool isAdmin) {
    auto& state = State();
    if (state.initPromise) return *state.initPromise;

    // A cache hit ends the load here for an administrator too, without asking the backend.
    if (auto cached = DataCache::GetOne<Application>(std::string(CACHE_KEY))) {
        state.application = cached;
        // This moves the pointer out of cached, so the assignment to the state has to come first.
        state.initPromise = ApplicationPromise::Resolved(std::move(cached));
        return *state.initPromise;
    }

    const ApplicationPromise load =
        StreamingAssets::GetObject(std::string(FILE_PATH))
            .Then([isAdmin](const JSONObjectPtr& json) -> ApplicationPromise {
                // A null document still gives a record holding the defaults; it does not count as
                // a failed load.
                auto record = std::make_shared<Application>(json ? json : std::make_shared<JSONObject>());
                State().application = record;
                if (!isAdmin) return ApplicationPromise::Resolved(record);
                return GetOne(record->Slug, true, false);
            })
            .Catch([](const std::exception_ptr&) -> ApplicationPromise {
                // Whatever failed above, reading the file, building the record or the
                // administrator's fetch, reaches the caller as this one error.
                return ApplicationPromise::Rejected(std::runtime_error(std::string(kNoApplicationSelected)));
            });

    // Each load takes a number of its own. If load 1 is pending when DeselectApplication raises
    // the counter to 2, the next load becomes 3, and a late rejection of load 1 compares 1 with 3
    // and leaves the newer promise alone.
    const std::uint64_t generation = ++state.loadGeneration;
    // Stored before the handler below is attached, so that a handler running at once on a failed
    // load clears this promise instead of being overwritten by it.
    state.initPromise = load;
    load.Catch([generation](const std::exception_ptr&) {
        if (State().loadGeneration == generation) State().initPromise.reset();
    });
    return load;
}

ApplicationPromise ApplicationController::GetOne(const std::optional<std::string>& appSlug, bool isAdmin,
                                                 bool forceReset) {
    auto parameters = std::make_shared<JSONObject>();
    parameters->Add("appSlug", appSlug);
    return DataLoader::GetOne<Application>(isAdmin ? "/admin/application/get" : "/application/get", "application",
                                           parameters, std::string(CACHE_KEY), false, std::string(FILE_PATH),
                                           isAdmin, false, forceReset, true, nullptr, 3, TIME_UNIT::Hours);
}

ApplicationPromise ApplicationController::SelectApplication(const std::optional<std::string>& appSlug) {
    return GetOne(appSlug, true, false).Then([](const ApplicationPtr& record) {
        // Selected before the workspace settings are asked for, so the build team's
        // LoadApplication already finds the new record.
        State().application = record;
        return WorkspaceSettings::Get().Then([record](const std::shared_ptr<WorkspaceSettings>& settings) {
            const auto& find = State().findBuildTeam;
            if (find && settings) {
                if (const auto team = find(settings->BuildTeamName)) team->LoadApplication();
            }
            return record;
        });
    });
}

ApplicationPromise ApplicationController::UpdateApplication(const JSONObjectPtr& data,
                                                            std::shared_ptr<DevTools::Request::FormFile> file) {
    return GetSelectedApplication(true).Then([data, file](const ApplicationPtr&) {
        const auto selected = RequireSelected();
        // The data may be partial: what it leaves out keeps the record's current value.
        auto merged = selected->ToJSON(true);
        if (!Libs::JSON::IsNullLike(data))
            for (const auto& [key, value] : *data) merged->Set(key, value);
        // Init clears most fields that its JSON lacks, which is why the merge starts from the form
        // with the keystore entries: with data {"name": "B"} the keystore name and password
        // survive. The record changes in place, so holders of the pointer see the merged values
        // before the backend answers.
        selected->Init(merged);

        auto parameters = selected->ToJSON(true);
        parameters->Remove("iosAppId");
        // No cache key or packaged path goes to the loader. The callback below stores the answer
        // itself, once it is part of the selected record.
        return DataLoader::GetOne<Application>("/admin/application/update", "application", parameters,
                                               std::nullopt, true, std::nullopt, true, false, false, true, file, 3,
                                               TIME_UNIT::Hours)
            .Then([](const ApplicationPtr& answer) {
                if (!answer) throw std::runtime_error("The backend's answer holds no application record");
                // Looked up again because the selection may have changed during the request. After
                // a DeselectApplication this throws, and nothing is cached or packaged.
                const auto record = RequireSelected();
                // An answer without "iosAppId", which was not sent, leaves the record's own value
                // in place.
                record->Init(answer->ToJSON(true));
                DataCache::CacheOne<Application>(std::string(CACHE_KEY), record, -1, TIME_UNIT::Milliseconds, false);
                StreamingAssets::SaveObject(std::string(FILE_PATH), record->ToJSON());
                return record;
            });
    });
}

void ApplicationController::DeselectApplication() {
    auto& state = State();
    state.application.reset();
    // A promise left here would hand the old record to the next GetSelectedApplication.
    state.initPromise.reset();
    ++state.loadGeneration;
    DataCache::RemoveOne(std::string(CACHE_KEY));
    StreamingAssets::RemoveFile(std::string(FILE_PATH));
    // Runs last, when the selection and its stored copies are already gone.
    if (state.shopReset) state.shopReset();
}

ApplicationPromise ApplicationController::Create(const std::string& orgSlug, const std::string& appName,
                                                 const std::optional<std::string>& appSlug) {
    auto parameters = std::make_shared<JSONObject>();
    parameters->Set("orgSlug", orgSlug);
    parameters->Set("name", appName);
    if (appSlug) parameters->Add("appSlug", *appSlug);
    return RequestHandler::PostAsAdminForStageProd("/admin/application/create", parameters, false, false)
        .Then([](const std::map<ENVIRONMENT, RequestHandler::ResponsePtr>& answers) {
            // A LOCAL build posts to the local backend alone: its answer is the one to take the slug from.
            auto answer = answers.find(ENVIRONMENT::PRODUCTION);
            if (answer == answers.end()) answer = answers.find(WorkspaceSettings::GetEnvironment());
            // An environment can be listed with a null response, so the entry and its pointer are
            // both checked.
            if (answer == answers.end() || !answer->second)
                throw std::runtime_error("The backend did not answer the creation of the application");
            const auto& data = answer->second->Data;
            const std::optional<std::string> slug =
                data ? Libs::JSON::JSONNode::ToText(data->Get("appSlug")) : std::nullopt;
            return SelectApplication(slug);
        });
}

void ApplicationController::SetShopReset(std::function<void()> reset) { State().shopReset = std::move(reset); }

void ApplicationController::SetFindBuildTeam(FindBuildTeamHook find) { State().findBuildTeam = std::move(find); }

void ApplicationController::Install() {
    // The source keeps no record of its own and asks the controller at each call, so it can be
    // installed before anything is loaded.
    DevTools::Request::RequestServices::SetApplicationSource(std::make_shared<SelectedApplicationSource>());
}

void ApplicationController::ResetForTests() {
    // The counter outlives the reset. Starting again from 0 would give a new load the number of an
    // old one, whose late rejection could then clear the new promise.
    const std::uint64_t generation = State().loadGeneration;
    State() = ControllerState{};
    State().loadGeneration = generation + 1;
}

} // namespace Vorbex::Services::Nimbrel
