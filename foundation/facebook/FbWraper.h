#pragma once

#include "engine/promise/Promise.h"
#include "foundation/json/JSONObject.h"
#include "platform/facebook/LoginResult.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vorbex::Tools::Facebook {

// The social-network SDK behind promises: created on first use, which starts the SDK once for the run; logs the
// player in with a fixed set of read permissions and fetches the player's own profile. Main thread only.
class FbWraper : public std::enable_shared_from_this<FbWraper> {
public:
    using ProfilePromise = Engine::Promise<std::shared_ptr<Libs::JSON::JSONObject>>;

    // The read permissions asked for at log-in, in order.
    static const std::vector<std::string>& ReadPermissions();
    // The Graph route of the profile fetched after log-in.
    static constexpr const char* kProfileRoute = "me?fields=id, first_name, last_name, gender, email, birthday, location";

    static std::shared_ptr<FbWraper> Instance();
    static void Init();

    // Resolves with the player's profile object plus "access_token". While a log-in is in flight, a second call
    // gets the same promise.
    ProfilePromise LogIn();
    void Logout();

    // The SDK's callbacks.
    void InitCallback();
    void OnHidePlexa(bool isGameShown);
    void AuthCallback(const Platform::Facebook::LoginResult& result);

    // Forgets the wrapper (the next use creates and starts it again).
    static void ResetForTests();

    FbWraper(const FbWraper&) = delete;
    FbWraper& operator=(const FbWraper&) = delete;

private:
    FbWraper() = default;
    void StartSdk();

    std::optional<ProfilePromise> logInPromise;
};

} // namespace Vorbex::Tools::Facebook
