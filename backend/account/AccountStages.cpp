/*
 * Forwards the start-up gate's account steps to Account and Session, keeping no state of its own.
 */
#include "backend/account/AccountStages.h"

#include "backend/account/Account.h"
#include "backend/account/Session.h"

namespace Vorbex::Services::MetaGame {

Engine::Promise<std::shared_ptr<DevTools::Request::APIResponse>> AccountStages::Authentify() {
    return Account::Authentify();
}

Engine::Promise<std::shared_ptr<DevTools::Request::LoginResponse>> AccountStages::CreateAnonymous(
    const std::shared_ptr<Libs::JSON::JSONObject>& parameters) {
    return Account::CreateAnonymous(parameters);
}

Engine::Promise<void> AccountStages::ReloadMyself(bool isSDKInit) {
    // The gate needs only the moment of completion, so the empty continuation drops the profile
    // and turns the result into a Promise<void>.
    return Account::ReloadMyself(isSDKInit).Then([](const Account::SelfUserPtr&) {});
}

void AccountStages::SaveSession() { Session::Instance()->Save(); }

} // namespace Vorbex::Services::MetaGame
