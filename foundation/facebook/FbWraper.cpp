/*
 * Keeps one shared wrapper around the Facebook SDK and runs its log-in as a chain of callbacks.
 * Instance creates the wrapper and starts the SDK, whose InitCallback then activates the app.
 * LogIn stores a pending promise and asks the SDK for permissions; AuthCallback checks the outcome
 * and requests the profile through an FBDelegate, and that answer settles the stored promise.
 */
#include "foundation/facebook/FbWraper.h"

#include "engine/scene/Time.h"
#include "foundation/facebook/FBDelegate.h"
#include "foundation/log/DovixLog.h"
#include "platform/facebook/FacebookSdk.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace Vorbex::Tools::Facebook {
namespace {

using Platform::Facebook::FacebookSdk;
using Platform::Facebook::LoginResult;
using Services::UI::Orlacon::DovixLog;

std::shared_ptr<FbWraper>& TheInstance() {
    static std::shared_ptr<FbWraper> instance;
    return instance;
}

} // namespace

const std::vector<std::string>& FbWraper::ReadPermissions() {
    static const std::vector<std::string> permissions = {"public_profile", "email",         "user_friends",
                                                         "user_birthday",  "user_location", "user_gender"};
    return permissions;
}

std::shared_ptr<FbWraper> FbWraper::Instance() {
    auto& instance = TheInstance();
    if (!instance) {
        // The constructor is private, so std::make_shared cannot reach it.
        instance = std::shared_ptr<FbWraper>(new FbWraper());
        // Must follow the assignment: weak_from_this gives an empty pointer until a shared_ptr
        // owns the object, and the SDK callbacks would then do nothing.
        instance->StartSdk();
    }
    return instance;
}

void FbWraper::Init() { Instance(); }

void FbWraper::StartSdk() {
    // The SDK may outlive a wrapper forgotten by a test reset: its callbacks hold the wrapper weakly.
    std::weak_ptr<FbWraper> self = weak_from_this();
    FacebookSdk::Init(
        [self] {
            if (auto wrapper = self.lock()) wrapper->InitCallback();
        },
        [self](bool isGameShown) {
            if (auto wrapper = self.lock()) wrapper->OnHidePlexa(isGameShown);
        });
}

void FbWraper::InitCallback() {
    if (FacebookSdk::IsInitialized()) {
        FacebookSdk::ActivateApp();
    } else {
        DovixLog::Log("Failed to Initialize the Facebook SDK");
    }
}

// Scale 0 stops scaled game time while the game is hidden; on return it becomes 1, whatever it was
// before.
void FbWraper::OnHidePlexa(bool isGameShown) { Engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

FbWraper::ProfilePromise FbWraper::LogIn() {
    // A second caller would otherwise replace the promise of the first, which then never settles.
    if (logInPromise && logInPromise->IsPending()) return *logInPromise;
    logInPromise = ProfilePromise();
    std::weak_ptr<FbWraper> self = weak_from_this();
    FacebookSdk::LogInWithReadPermissions(ReadPermissions(), [self](const LoginResult& result) {
        if (auto wrapper = self.lock()) wrapper->AuthCallback(result);
    });
    return *logInPromise;
}

void FbWraper::Logout() { FacebookSdk::LogOut(); }

void FbWraper::AuthCallback(const LoginResult& result) {
    if (!logInPromise || !logInPromise->IsPending()) return;
    // The continuations below capture this copy and not the wrapper, so the log-in can still
    // settle if the wrapper is dropped meanwhile.
    const ProfilePromise promise = *logInPromise;
    // The SDK's log-in state decides the outcome; result is read only for the token.
    if (!FacebookSdk::IsLoggedIn()) {
        promise.Reject(std::runtime_error("User cancelled login"));
        return;
    }
    const std::string accessToken = result.accessToken ? result.accessToken->tokenString : std::string();
    FBDelegate profile(kProfileRoute);
    profile.ResultPromise()
        .Then([promise, accessToken](const std::shared_ptr<Libs::JSON::JSONObject>& answer) {
            if (!answer) throw std::runtime_error(std::string("Route : ") + kProfileRoute + " answered no object");
            answer->Add("access_token", accessToken);
            promise.Resolve(answer);
        })
        .Catch([promise](const std::exception_ptr& error) {
            // Both a failed request and a throw from the step above arrive here; a promise already
            // settled is left as it is.
            if (promise.IsPending()) promise.Reject(error);
        })
        .Done();
    profile.StartCall();
}

void FbWraper::ResetForTests() { TheInstance().reset(); }

} // namespace Vorbex::Tools::Facebook
