/*
 * Answers backend account calls with ready-made rejections and serves the player's profile from
 * the data cache. GetMyLocalProfile is the centre: the two-argument GetProfile wraps it in a
 * promise, ReloadMyself reaches it after SDK::Init, and UpdateUserData merges into the model it
 * returns. The three-argument GetProfile goes through DataLoader instead, but builds its cache key
 * in the same way, so the open session's id gives the same key on both paths. Install connects the
 * session and the account stages to the request layer and the start-up gate.
 */
#include "backend/account/Account.h"

#include "backend/account/AccountStages.h"
#include "backend/account/Session.h"
#include "backend/account/SessionRequestSource.h"
#include "backend/cache/CachedData.h"
#include "backend/cache/DataCache.h"
#include "backend/loader/DataLoader.h"
#include "backend/request/RequestServices.h"
#include "backend/sdk/SDK.h"
#include "foundation/errors/ArgumentNullError.h"

#include <exception>
#include <stdexcept>

namespace Vorbex::Services::MetaGame {
namespace {

using Services::DevTools::DataLoader;
using Services::DevTools::Cache::CachedData;
using Services::DevTools::Cache::DataCache;
using Services::DevTools::Cache::TIME_UNIT;

// Builds an already rejected promise of the type the caller has to return, so a refused operation
// needs no request and leaves its arguments unread. The message is copied into a std::string
// because std::runtime_error has no constructor for a string_view.
template <class T>
Engine::Promise<T> Refused() {
    return Engine::Promise<T>::Rejected(std::runtime_error(std::string(Account::kOfflineSelected)));
}

constexpr const char* kProfileRoute = "/user/get/profile";

} // namespace

Account::LoginPromise Account::Create(const std::string&, const std::string&, const std::string&, const std::string&,
                                      const std::string&) {
    return Refused<LoginPromise::ValueType>();
}

Account::LoginPromise Account::CreateAnonymous(const JSONObjectPtr&) { return Refused<LoginPromise::ValueType>(); }

Account::LoginPromise Account::Login(const std::string&, const std::string&) {
    return Refused<LoginPromise::ValueType>();
}

Account::LoginPromise Account::LoginWithFacebook(const JSONObjectPtr&) { return Refused<LoginPromise::ValueType>(); }

Account::LoginPromise Account::LoginWithFacebook(const std::string&, const std::string&, const std::string&,
                                                 const std::string&, const std::string&, const std::string&,
                                                 const std::string&, const std::string&, const std::string&) {
    return Refused<LoginPromise::ValueType>();
}

// AccountStages::Authentify forwards here, so the start-up gate gets this same rejection when it
// runs that stage.
Account::ResponsePromise Account::Authentify() { return Refused<ResponsePromise::ValueType>(); }

Account::ResponsePromise Account::AskForgottenPassword(const std::string&) {
    return Refused<ResponsePromise::ValueType>();
}

Engine::Promise<bool> Account::CheckSlugAvailable(const std::string&) { return Refused<bool>(); }

Account::ResponsePromise Account::Resume() { return Refused<ResponsePromise::ValueType>(); }

Engine::Promise<Account::SelfUserPtr> Account::UpdateUserName(const std::string&) { return Refused<SelfUserPtr>(); }

Engine::Promise<Account::UserPtr> Account::UpdateUser(const std::string&, const std::string&, const std::string&,
                                                      const std::string&, const std::string&,
                                                      const std::shared_ptr<Engine::Texture2D>&) {
    return Refused<UserPtr>();
}

Engine::Promise<Account::UserPtr> Account::UpdateUser(const std::string& slug, const std::string& firstName,
                                                      const std::string& lastName, const std::string& gender,
                                                      const std::string& birthdate,
                                                      const std::shared_ptr<Engine::Sprite>& image) {
    // The argument is a texture pointer, which selects the Texture2D overload rather than calling
    // this one again. A null sprite becomes a null texture instead of being dereferenced.
    return UpdateUser(slug, firstName, lastName, gender, birthdate,
                      image ? image->Texture() : std::shared_ptr<Engine::Texture2D>());
}

void Account::Logout() {
    Session::Instance()->Close();
    SDK::ClearCache();
}

Engine::Promise<Account::SelfUserPtr> Account::ReloadMyself(bool isSDKInit) {
    // Checked before SDK::Init, so a missing session is reported without waiting for the gate.
    // With isSDKInit false the session is not looked at here, and the profile may then be the one
    // under kLocalId.
    if (isSDKInit && !Session::Instance()->IsOpen())
        return Engine::Promise<SelfUserPtr>::Rejected(std::runtime_error("You are not logged in"));
    // The login response only marks that the gate has passed; the profile itself comes from the
    // local one, not from that response.
    return SDK::Init(true, false, isSDKInit).Then([](const SDK::LoginResponsePtr&) { return GetProfile(false, false); });
}

Engine::Promise<Account::SelfUserPtr> Account::GetProfile(bool /*forceReset*/, bool /*isSDKInit*/) {
    try {
        // GetMyLocalProfile can throw while it reads or builds the model; the catch turns this
        // into a rejection, so callers have one failure path to handle.
        return Engine::Promise<SelfUserPtr>::Resolved(GetMyLocalProfile());
    } catch (...) {
        return Engine::Promise<SelfUserPtr>::Rejected(std::current_exception());
    }
}

Account::SelfUserPtr Account::GetMyLocalProfile() {
    const auto session = Session::Instance();
    // Id is dereferenced without a check of its own, which relies on an open session having an id.
    const std::string id = session->IsOpen() ? *session->Id : std::string(kLocalId);
    const std::string key = std::string(User::CACHE_KEY) + id;

    std::shared_ptr<CachedData> cachedData;
    // There are three outcomes: a usable profile is returned directly, a null profile with
    // cachedData set means an entry whose lifetime has passed, and a null profile without
    // cachedData means there is nothing to reuse.
    if (auto profile = DataCache::GetOne<SelfUser>(key, cachedData)) return profile;
    if (cachedData) {
        // The profile outlives the lifetime its saves give it.
        if (auto expired = cachedData->Extract<SelfUser>(std::nullopt)) {
            // An expired entry read back from the store would build a new model on every read, and callers
            // holding different ones would save over each other's payments: keep this one in the entry.
            cachedData->SetFromCache(false);
            return expired;
        }
    }
    // Reached when no entry exists, or when the expired one yields no SelfUser. The new model is
    // cached before it is returned, so the next call finds this instance rather than building a
    // second one.
    auto created = std::make_shared<SelfUser>(id);
    DataCache::CacheOne<SelfUser>(key, created, -1, TIME_UNIT::Milliseconds, false);
    return created;
}

Engine::Promise<Account::UserPtr> Account::GetProfile(const std::optional<std::string>& userId, bool forceReset,
                                                      bool isSDKInit) {
    // Refused before the gate is started; the lambda below can therefore hold a plain string
    // instead of an optional.
    if (!userId) return Engine::Promise<UserPtr>::Rejected(ArgumentNullError("userId"));
    // The id is copied into the lambda because the parameter is a reference, which may be gone by
    // the time the gate resolves.
    return SDK::Init(true, false, isSDKInit).Then([userId = *userId, forceReset, isSDKInit](const SDK::LoginResponsePtr&) {
        auto parameters = std::make_shared<Libs::JSON::JSONObject>();
        parameters->Set("user_id", userId);
        const std::string cacheKey = std::string(User::CACHE_KEY) + userId;
        // The session is read after the gate has resolved, so the comparison uses the id as it
        // stands after start-up, not as it was at the call.
        const auto session = Session::Instance();
        // The player's own id must be loaded as SelfUser, since GetMyLocalProfile reads the same
        // key with that type: for id "42" both use CACHE_KEY followed by "42". The final Then only
        // converts the pointer to the base type that the signature promises.
        if (session->Id && *session->Id == userId) {
            return DataLoader::GetOne<SelfUser>(kProfileRoute, std::string("profile"), parameters, cacheKey, true,
                                                std::nullopt, false, false, forceReset, !isSDKInit, nullptr, 3,
                                                TIME_UNIT::Hours)
                .Then([](const SelfUserPtr& profile) { return UserPtr(profile); });
        }
        return DataLoader::GetOne<User>(kProfileRoute, std::string("profile"), parameters, cacheKey, true,
                                        std::nullopt, false, false, forceReset, !isSDKInit, nullptr, 3,
                                        TIME_UNIT::Hours);
    });
}

Engine::Promise<Account::SelfUserPtr> Account::UpdateUserData(const SelfUserPtr& userData) {
    const auto session = Session::Instance();
    // The null and empty checks come first because the last comparison dereferences both ids. A
    // missing id on either side is refused just like a different one.
    if (!userData || !userData->Id || !session->Id || *userData->Id != *session->Id)
        return Engine::Promise<SelfUserPtr>::Rejected(std::runtime_error("Cannot update another user than yourself"));
    // The merge goes into the shared model from GetMyLocalProfile, so code already holding that
    // profile sees the new values. userData is captured as a shared pointer, which keeps it alive
    // until then.
    return GetProfile(false, false).Then([userData](const SelfUserPtr& profile) {
        profile->Update(userData);
        return profile;
    });
}

void Account::Install() {
    DevTools::Request::RequestServices::SetSessionSource(std::make_shared<SessionRequestSource>());
    SDK::SetAccountStages(std::make_shared<AccountStages>());
}

} // namespace Vorbex::Services::MetaGame
