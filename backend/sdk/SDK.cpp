/*
 * Runs start-up as a chain of promises and lets later callers join the chain already under way.
 * Requests enter through the Gate adapter and services through InitServices; both reach SDK::Init,
 * which answers from the stored promise or loads the application record and then runs the account
 * stages. State() holds what they share: the promise, its failure flag, the account stages and the
 * service hooks. Account stages have to be registered before the application record arrives,
 * because the chain picks its stages object at that moment and keeps it to the end.
 */
#include "backend/sdk/SDK.h"

#include "backend/application/ApplicationController.h"
#include "backend/application/LiveOps.h"
#include "backend/loader/DataLoader.h"
#include "backend/request/ERROR_STATUS.h"
#include "backend/request/IStartupGate.h"
#include "backend/request/RequestServices.h"
#include "backend/request/VorbexError.h"
#include "backend/settings/WorkspaceSettings.h"
#include "foundation/log/DovixLog.h"
#include "foundation/net/WebRequest.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Vorbex {
namespace {

using Libs::JSON::JSONObject;
using Services::DevTools::DataLoader;
using Services::DevTools::LiveOps;
using Services::DevTools::Request::APIResponse;
using Services::DevTools::Request::ERROR_STATUS;
using Services::DevTools::Request::LoginResponse;
using Services::DevTools::Request::VorbexError;
using Services::Nimbrel::ApplicationController;
using Services::UI::Orlacon::DovixLog;
using GatePromise = Engine::Promise<SDK::LoginResponsePtr>;

// The account stages of a device on which authentication is refused.
class RefusedAccount final : public IAccountStages {
public:
    Engine::Promise<std::shared_ptr<APIResponse>> Authentify() override {
        return Engine::Promise<std::shared_ptr<APIResponse>>::Rejected(std::runtime_error("OFFLINE SELECTED"));
    }
    Engine::Promise<std::shared_ptr<LoginResponse>> CreateAnonymous(const std::shared_ptr<JSONObject>&) override {
        return Engine::Promise<std::shared_ptr<LoginResponse>>::Rejected(std::runtime_error("OFFLINE SELECTED"));
    }
    Engine::Promise<void> ReloadMyself(bool) override {
        return Engine::Promise<void>::Rejected(std::runtime_error("You are not logged in"));
    }
    void SaveSession() override {}
};

struct GateState {
    // Empty until the first Init. A failed promise stays here until the next Init replaces it, so
    // it has to be read together with hasFailed.
    std::optional<GatePromise> initPromise;
    bool hasFailed = false;
    // Tells a gate's late failure apart from the state after a reset.
    std::uint64_t generation = 0;
    // May be null; Stages() fills it on demand, so read it through that function.
    std::shared_ptr<IAccountStages> stages;
    SDK::ServiceStarts services;
};

GateState& State() {
    static GateState state;
    return state;
}

// Returns a shared owner by value, so a chain in progress keeps its stages object even if
// SetAccountStages swaps it meanwhile.
std::shared_ptr<IAccountStages> Stages() {
    auto& stages = State().stages;
    if (!stages) stages = std::make_shared<RefusedAccount>();
    return stages;
}

// The backend does not know the player or the session: a new anonymous account takes its place.
bool CallsForAnonymousAccount(const std::exception_ptr& error) {
    // An exception_ptr can't be inspected directly, so it is rethrown to reach the type and code.
    // Anything but a VorbexError counts as no: the "OFFLINE SELECTED" runtime_error of
    // RefusedAccount therefore fails the gate instead of asking for an anonymous account.
    try {
        std::rethrow_exception(error);
    } catch (const VorbexError& e) {
        return e.Code == ERROR_STATUS::USER_NOT_FOUND || e.Code == ERROR_STATUS::WRONG_TOKEN ||
               e.Code == ERROR_STATUS::NOT_LOGGED_IN;
    } catch (...) {
        return false;
    }
}

// Both ways of getting an account, the stored session and the anonymous fallback, meet at
// ReloadMyself. A rejection up to and including the reload fails the gate, while a failed flush of
// the request pool is only logged and the gate still opens.
Engine::Promise<void> AccountStages() {
    const auto stages = Stages();
    return stages->Authentify()
        .Then([](const std::shared_ptr<APIResponse>&) {},
              [stages](const std::exception_ptr& error) -> Engine::Promise<void> {
                  if (!CallsForAnonymousAccount(error)) return Engine::Promise<void>::Rejected(error);
                  auto parameters = std::make_shared<JSONObject>();
                  parameters->Set("team", "Ruvo");
                  return stages->CreateAnonymous(parameters).Then([](const std::shared_ptr<LoginResponse>&) {});
              })
        .Then([stages]() { return stages->ReloadMyself(true); })
        .Then([]() {
            return DataLoader::FlushRequestsPool(true).Then([](bool) {}, [](const std::exception_ptr& error) {
                DovixLog::Log("Failed to flush the requests queue");
                DovixLog::Log(error);
            });
        });
}

Engine::Promise<void> StartOrSkip(const SDK::ServiceStart& start) {
    return start ? start() : Engine::Promise<void>::Resolved();
}

// Throws inside the Then callback so that a missing application rejects the InitServices chain
// before any service is started.
std::shared_ptr<Services::Nimbrel::Application> Selected(const std::shared_ptr<Services::Nimbrel::Application>& app) {
    if (!app) throw std::runtime_error(std::string(ApplicationController::kNoApplicationSelected));
    return app;
}

// Adapter through which the request layer reaches SDK::Init while knowing only the IStartupGate
// interface. It holds no state, so it shares the gate with direct callers of SDK::Init.
class Gate final : public Services::DevTools::Request::IStartupGate {
public:
    GatePromise Init(bool autoCreateAccount, bool isAdmin, bool isSDKInit) override {
        return SDK::Init(autoCreateAccount, isAdmin, isSDKInit);
    }
};

} // namespace

GatePromise SDK::Init(bool autoCreateAccount, bool isAdmin, bool isSDKInit) {
    // ReloadMyself runs as a stage of the gate. If its requests waited for the gate, the gate
    // would be waiting for itself and never settle.
    if (isSDKInit) return GatePromise::Resolved(LoginResponse::ValidResponse());

    auto& state = State();
    // The flags of later callers don't alter a standing gate: isAdmin counts only for the call
    // that builds it.
    if (state.initPromise && !state.hasFailed) {
        if (!autoCreateAccount) return GatePromise::Resolved(LoginResponse::ValidResponse());
        return *state.initPromise;
    }

    // Cleared before the new chain starts, because the failure handler below may run at once and
    // set it again; clearing it afterwards would lose that failure.
    state.hasFailed = false;
    const std::uint64_t generation = ++state.generation;
    std::vector<Engine::Promise<void>> application{ApplicationController::Init(isAdmin)};
    const GatePromise gate =
        Engine::Promise<void>::All(std::move(application)).Then([autoCreateAccount]() -> GatePromise {
            if (!autoCreateAccount) return GatePromise::Resolved(LoginResponse::ValidResponse());
            return AccountStages().Then([]() { return LoginResponse::ValidResponse(); });
        });

    // Kept before the failure handler is attached: a gate that has already failed runs it at once.
    state.initPromise = gate;
    // A side branch for bookkeeping: callers hold gate itself and still see its rejection. The
    // generation check drops late news: if gate 1 fails after a reset has moved the counter to 2,
    // the flag stays untouched.
    gate.Catch([generation](const std::exception_ptr& error) {
        DovixLog::Log(error);
        if (State().generation == generation) State().hasFailed = true;
    });
    return gate;
}

// The call with account creation has to come first, since whoever builds the gate decides its
// stages. While that gate stands, the second call resolves at once, so the services don't wait for
// the account. If the first gate has already failed by then, the second call builds a new one
// without account stages.
Engine::Promise<bool> SDK::InitServices() {
    Init(true, false, false).Catch([](const std::exception_ptr& error) {
        DovixLog::Log("Failed to init the SDK with account creation");
        DovixLog::LogError(error);
    });
    return Init(false, false, false)
        .Then([](const LoginResponsePtr& response) { return response; },
              [](const std::exception_ptr& error) {
                  DovixLog::Log("Failed to init the SDK without account creation");
                  DovixLog::LogError(error);
                  return LoginResponse::InvalidResponse();
              })
        .Then([](const LoginResponsePtr&) { return ApplicationController::GetSelectedApplication(false); })
        .Then([](const std::shared_ptr<Services::Nimbrel::Application>& application) {
            // Achievements depend on the application's configuration, whereas the shop hooks run
            // whenever they are registered. No rejection handler follows, so a failing service
            // stops the later ones and rejects the result.
            if (!Selected(application)->ModulesConfig.contains("achievements")) return Engine::Promise<void>::Resolved();
            return StartOrSkip(State().services.achievementsInit);
        })
        .Then([]() { return StartOrSkip(State().services.shopInit); })
        .Then([]() { return StartOrSkip(State().services.shopLoadStartingInventory); })
        .Then([]() { return LiveOps::GetAll(); })
        .Then([](const LiveOps::JSONObjectPtr&) { return true; });
}

// Uses fresh settings and names the environment explicitly, so neither the stored settings nor the
// gate play a part. GetUrl throws when the production host is not set; the catch turns that into a
// rejection, leaving callers one failure path.
Engine::Promise<Libs::JSON::JSONNodePtr> SDK::Ping() {
    try {
        const auto url = std::make_shared<Services::Nimbrel::WorkspaceSettings>()->GetUrl(
            Services::Nimbrel::WorkspaceSettings::ENVIRONMENT::PRODUCTION);
        return Tools::NET::WebRequest::PostRequest(url, std::make_shared<JSONObject>(), 5000, nullptr);
    } catch (...) {
        return Engine::Promise<Libs::JSON::JSONNodePtr>::Rejected(std::current_exception());
    }
}

void SDK::ClearCache() { Stages()->SaveSession(); }

void SDK::SetAccountStages(std::shared_ptr<IAccountStages> stages) { State().stages = std::move(stages); }

void SDK::SetServices(ServiceStarts services) { State().services = std::move(services); }

void SDK::Install() {
    Services::DevTools::Request::RequestServices::SetStartupGate(std::make_shared<Gate>());
}

void SDK::ResetForTests() {
    // The counter has to survive the reset. Starting again from 0 would give the next gate number
    // 1, and a late failure of an old gate 1 would then mark the new gate as failed.
    const std::uint64_t generation = State().generation;
    State() = GateState{};
    State().generation = generation + 1;
}

} // namespace Vorbex
