#pragma once

#include "backend/sdk/IAccountStages.h"

namespace Vorbex::Services::MetaGame {

// The account's part of the start-up gate: Account's operations and the session's save.
class AccountStages : public IAccountStages {
public:
    Engine::Promise<std::shared_ptr<DevTools::Request::APIResponse>> Authentify() override;
    Engine::Promise<std::shared_ptr<DevTools::Request::LoginResponse>> CreateAnonymous(
        const std::shared_ptr<Libs::JSON::JSONObject>& parameters) override;
    Engine::Promise<void> ReloadMyself(bool isSDKInit) override;
    void SaveSession() override;
};

} // namespace Vorbex::Services::MetaGame
