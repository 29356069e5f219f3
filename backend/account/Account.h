#pragma once

#include "backend/account/SelfUser.h"
#include "backend/account/User.h"
#include "backend/request/APIResponse.h"
#include "backend/request/LoginResponse.h"
#include "engine/promise/Promise.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "foundation/json/JSONObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Services::MetaGame {

// The player's side of the backend account. On this device every operation that would reach the backend is
// refused at once with a plain error "OFFLINE SELECTED"; what works is the local profile, log-out and the
// profile reads that go through the start-up gate and the cache-first loader. Main thread only.
class Account {
public:
    using LoginPromise = Engine::Promise<std::shared_ptr<DevTools::Request::LoginResponse>>;
    using ResponsePromise = Engine::Promise<std::shared_ptr<DevTools::Request::APIResponse>>;
    using SelfUserPtr = std::shared_ptr<SelfUser>;
    using UserPtr = std::shared_ptr<User>;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;

    static constexpr std::string_view kOfflineSelected = "OFFLINE SELECTED";
    // The local profile's id while no session is open.
    static constexpr std::string_view kLocalId = "LOCAL";

    // --- refused on this device ---------------------------------------------------------------------------------
    static LoginPromise Create(const std::string& mail, const std::string& password, const std::string& firstName,
                               const std::string& lastName, const std::string& slug);
    static LoginPromise CreateAnonymous(const JSONObjectPtr& parameters);
    static LoginPromise Login(const std::string& mail, const std::string& password);
    static LoginPromise LoginWithFacebook(const JSONObjectPtr& json);
    static LoginPromise LoginWithFacebook(const std::string& mail, const std::string& facebookId,
                                         const std::string& firstName, const std::string& lastName,
                                         const std::string& gender, const std::string& birthdate,
                                         const std::string& locationId, const std::string& locationName,
                                         const std::string& accessToken);
    static ResponsePromise Authentify();
    static ResponsePromise AskForgottenPassword(const std::string& mail);
    static Engine::Promise<bool> CheckSlugAvailable(const std::string& slug);
    static ResponsePromise Resume();
    static Engine::Promise<SelfUserPtr> UpdateUserName(const std::string& name);
    static Engine::Promise<UserPtr> UpdateUser(const std::string& slug, const std::string& firstName,
                                               const std::string& lastName, const std::string& gender,
                                               const std::string& birthdate,
                                               const std::shared_ptr<Engine::Texture2D>& image);
    // Passes the sprite's texture on.
    static Engine::Promise<UserPtr> UpdateUser(const std::string& slug, const std::string& firstName,
                                               const std::string& lastName, const std::string& gender,
                                               const std::string& birthdate,
                                               const std::shared_ptr<Engine::Sprite>& image);

    // --- effective ----------------------------------------------------------------------------------------------

    // Closes the session, then the start-up gate's ClearCache.
    static void Logout();
    // With isSDKInit and no open session: rejected with "You are not logged in". Otherwise waits for the
    // start-up gate and resolves with the local profile.
    static Engine::Promise<SelfUserPtr> ReloadMyself(bool isSDKInit);
    // The local profile at once; the arguments are ignored.
    static Engine::Promise<SelfUserPtr> GetProfile(bool forceReset, bool isSDKInit);
    // The profile under "UserAccount_" + the open session's id, else "UserAccount_LOCAL": the stored one, even
    // after its lifetime, else a new one with three zero wallets (cached without expiry). One instance per run
    // and key: every caller gets the same model, so wallet changes from different services never overwrite one
    // another.
    static SelfUserPtr GetMyLocalProfile();
    // Another player's profile through the gate and the cache-first loader ("/user/get/profile", 3 hours); the
    // own id reads a SelfUser. No userId rejects with ArgumentNullError.
    static Engine::Promise<UserPtr> GetProfile(const std::optional<std::string>& userId, bool forceReset,
                                               bool isSDKInit);
    // Merges a backend profile of the open session's account into the local profile (which then saves);
    // anything else rejects with "Cannot update another user than yourself".
    static Engine::Promise<SelfUserPtr> UpdateUserData(const SelfUserPtr& userData);

    // Registers the session with the request layer and the account stages with the start-up gate.
    static void Install();
};

} // namespace Vorbex::Services::MetaGame
