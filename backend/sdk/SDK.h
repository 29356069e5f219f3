#pragma once

#include "backend/request/LoginResponse.h"
#include "backend/sdk/IAccountStages.h"
#include "engine/promise/Promise.h"
#include "foundation/json/JSONNode.h"

#include <functional>
#include <memory>

namespace Vorbex {

// The start-up gate: one shared promise that every backend request asks for before it is built. The first
// caller builds it with its own flags; it always loads the application record and, when built by a caller that
// needs an account, also authenticates (falling back to a new anonymous account when the backend does not know
// the player or the session), reloads the profile and replays the request pool. A gate that failed is rebuilt by
// the next caller; one that stands is shared as it was built, so a gate first built without an account never
// gains the account stages. Main thread only.
class SDK {
public:
    using LoginResponsePtr = std::shared_ptr<Services::DevTools::Request::LoginResponse>;

    // isSDKInit: the caller runs inside the gate and must not wait for it (resolves at once).
    // Without autoCreateAccount a standing, unfailed gate is not waited for.
    static Engine::Promise<LoginResponsePtr> Init(bool autoCreateAccount = true, bool isAdmin = false,
                                                  bool isSDKInit = false);
    // The start-up chain of the gate (with and without account), the application record, the achievements,
    // shop and live-ops services. A failure of either Init call is logged and does not stop the chain.
    static Engine::Promise<bool> InitServices();
    // An empty form POST to the production backend, time-out 5000.
    static Engine::Promise<Libs::JSON::JSONNodePtr> Ping();
    // Stores the current session as it is (called by the account's log-out after closing the session).
    static void ClearCache();

    // --- seams registered by the modules above -----------------------------------------------------------------

    // The account stages (authenticate, anonymous account, profile reload, session save). Null puts back the
    // refusing stand-in.
    static void SetAccountStages(std::shared_ptr<IAccountStages> stages);

    // The services InitServices starts, each registered by its module; an absent one resolves at once.
    using ServiceStart = std::function<Engine::Promise<void>()>;
    struct ServiceStarts {
        ServiceStart achievementsInit;            // AchievementsController.Init
        ServiceStart shopInit;                    // ShopController.Init
        ServiceStart shopLoadStartingInventory;   // ShopController.LoadStartingInventory
    };
    static void SetServices(ServiceStarts services);

    // Registers the gate with the request layer (RequestServices::SetStartupGate).
    static void Install();

    static void ResetForTests();
};

} // namespace Vorbex
