#pragma once

#include "platform/facebook/AccessToken.h"
#include "platform/facebook/GraphResult.h"
#include "platform/facebook/HttpMethod.h"
#include "platform/facebook/LoginResult.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Facebook {

// A value of an app event's or a purchase's parameters: none, an int, a float, a double, a flag or a text.
using AppEventValue = std::variant<std::monostate, std::int32_t, float, double, bool, std::string>;
// Parameters in the order they were given.
using AppEventParameters = std::vector<std::pair<std::string, AppEventValue>>;

// Our stand-in for the social-network SDK. The game side calls the first group; nothing happens by itself:
// the initialisation, log-ins and Graph requests stay pending until a test answers them with the script group
// (on the main thread, as the SDK delivers its callbacks), and every call is recorded. In unattended mode (the
// game's) the initialisation ends by itself, successfully, at the start of the next frame.
class FacebookSdk {
public:
    using InitDelegate = std::function<void()>;
    using HidePlexaDelegate = std::function<void(bool isGameShown)>;
    using LoginCallback = std::function<void(const LoginResult&)>;
    using GraphCallback = std::function<void(const GraphResult&)>;
    using Parameters = std::map<std::string, std::string>;

    struct AppEvent {
        std::string logEvent;
        std::optional<float> valueToSum;
        AppEventParameters parameters;
    };
    struct Purchase {
        float logPurchase = 0.0f; // the amount
        std::string currency;
        AppEventParameters parameters;
    };

    // --- what the game calls -----------------------------------------------------------------------------------

    // Starts the SDK. `onInitComplete` is called when the initialisation ends (look at IsInitialized), `onHidePlexa`
    // when the SDK hides the game (false) or shows it again (true).
    static void Init(InitDelegate onInitComplete, HidePlexaDelegate onHidePlexa);
    static bool IsInitialized();
    // The app-activation event.
    static void ActivateApp();
    static void LogInWithReadPermissions(std::vector<std::string> permissions, LoginCallback callback);
    static void LogOut();
    static bool IsLoggedIn();
    // The token of the player logged in, if any.
    static std::optional<AccessToken> CurrentAccessToken();
    // A Graph API request: `query` is the path with its query ("me?fields=id").
    static void API(std::string query, HttpMethod method, GraphCallback callback, Parameters formData = {});
    // App events and purchases are only recorded.
    static void LogAppEvent(std::string logEvent, std::optional<float> valueToSum = std::nullopt,
                            AppEventParameters parameters = {});
    static void LogPurchase(float logPurchase, std::string currency, AppEventParameters parameters = {});

    // Unattended mode (off until set): a later Init ends by itself at the start of the next frame.
    static void SetUnattended(bool unattended);
    static bool IsUnattended();

    // --- the test's script -------------------------------------------------------------------------------------

    struct GraphRequest {
        std::string query;
        HttpMethod method = HttpMethod::GET;
        Parameters formData;
        bool answered = false;
    };

    // Ends the pending initialisation: sets the initialised flag and calls the init callback. False when Init was
    // never called.
    static bool FinishInit(bool initialized);
    // The SDK hides (false) or shows (true) the game. False when Init was never called.
    static bool ShowGame(bool isGameShown);
    // Answers the oldest pending log-in. False when none is pending.
    static bool AnswerLogIn(const LoginResult& result);
    // Answers the oldest pending Graph request. False when none is pending.
    static bool AnswerGraph(const GraphResult& result);

    // Every call of the game side, in order: "Init", "ActivateApp", "LogInWithReadPermissions", "LogOut", "API",
    // "LogAppEvent", "LogPurchase".
    static std::vector<std::string> Calls();
    static std::size_t CallCount(const std::string& name);
    // The permissions of each log-in asked for, in order.
    static std::vector<std::vector<std::string>> LogInRequests();
    static std::size_t PendingLogInCount();
    static std::vector<GraphRequest> GraphRequests();
    static std::size_t PendingGraphCount();
    static std::vector<AppEvent> AppEvents();
    static std::vector<Purchase> Purchases();

    // Uninitialised, logged out, attended, nothing pending or recorded.
    static void ResetForTests();

private:
    struct State;
    static State& GetState();
};

} // namespace Platform::Facebook
