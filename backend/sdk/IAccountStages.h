#pragma once

#include "backend/request/APIResponse.h"
#include "backend/request/LoginResponse.h"
#include "engine/promise/Promise.h"
#include "foundation/json/JSONObject.h"

#include <memory>

namespace Vorbex {

// The player account's part of the start-up gate, registered by the account module (SDK::SetAccountStages).
// Until one is registered the gate behaves as a device on which authentication is refused: Authentify and
// CreateAnonymous reject with "OFFLINE SELECTED", ReloadMyself with "You are not logged in", and SaveSession
// does nothing.
class IAccountStages {
public:
    virtual ~IAccountStages() = default;

    // Authenticates the stored session (Account.Authentify). A VorbexError 302, 601 or 607 makes the gate
    // create an anonymous account instead; any other failure fails the gate.
    virtual Engine::Promise<std::shared_ptr<Services::DevTools::Request::APIResponse>> Authentify() = 0;
    // Creates a new anonymous account (Account.CreateAnonymous); the gate does not use the answer.
    virtual Engine::Promise<std::shared_ptr<Services::DevTools::Request::LoginResponse>> CreateAnonymous(
        const std::shared_ptr<Libs::JSON::JSONObject>& parameters) = 0;
    // Reloads the player's own profile (Account.ReloadMyself); the gate passes isSDKInit = true and only
    // waits for the outcome.
    virtual Engine::Promise<void> ReloadMyself(bool isSDKInit) = 0;
    // Stores the current session as it is (Session.Instance.Save()), for SDK::ClearCache.
    virtual void SaveSession() = 0;
};

} // namespace Vorbex
