/*
 * Records the game's calls and holds their callbacks until they are answered. All methods work on
 * one shared State: Init, LogInWithReadPermissions and API store callbacks there, and FinishInit,
 * AnswerLogIn and AnswerGraph later update the state first and then deliver the answer, oldest
 * first for log-ins and Graph requests. With unattended mode on before Init, a frame hook calls
 * FinishInit instead. There is no locking, so the calls have to come from one thread.
 */
#include "platform/facebook/FacebookSdk.h"

#include "engine/log/Log.h"
#include "engine/scene/FrameHook.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <utility>

namespace Platform::Facebook {

// The deques hold what is still pending and shrink as answers come; the vectors are the record and
// grow until ResetForTests.
struct FacebookSdk::State {
    InitDelegate onInitComplete;
    HidePlexaDelegate onHidePlexa;
    bool initStarted = false;
    bool initialized = false;
    bool loggedIn = false;
    std::optional<AccessToken> accessToken;

    std::vector<std::string> calls;
    std::vector<std::vector<std::string>> logInRequests;
    std::deque<LoginCallback> pendingLogIns;
    std::vector<GraphRequest> graphRequests;
    // Index into graphRequests and the callback, oldest first.
    std::deque<std::pair<std::size_t, GraphCallback>> pendingGraphs;
    std::vector<AppEvent> appEvents;
    std::vector<Purchase> purchases;
    bool unattended = false;
};

namespace {

// The SDK calls back from its own message pump: what escapes a callback is logged, as the engine does.
template <class Callback, class... Args>
void Deliver(const Callback& callback, const Args&... args) {
    // Calling an empty std::function would throw std::bad_function_call, so a request made without
    // a callback is passed over quietly.
    if (!callback) return;
    try {
        callback(args...);
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
    }
}

} // namespace

FacebookSdk::State& FacebookSdk::GetState() {
    static State state;
    return state;
}

namespace {

// Ends an unattended initialisation once, at the next frame's pre-update step.
Engine::FrameHook& UnattendedInit() {
    static Engine::FrameHook hook([] {
        // Uninstalled before FinishInit, because the init callback may call Init again: that
        // call's Install would otherwise be undone here, and the second initialisation would not
        // end by itself.
        UnattendedInit().Uninstall();
        FacebookSdk::FinishInit(true);
    });
    return hook;
}

} // namespace

void FacebookSdk::Init(InitDelegate onInitComplete, HidePlexaDelegate onHidePlexa) {
    State& state = GetState();
    state.calls.emplace_back("Init");
    // A second Init replaces both callbacks but leaves the initialized flag as it was.
    state.onInitComplete = std::move(onInitComplete);
    state.onHidePlexa = std::move(onHidePlexa);
    state.initStarted = true;
    if (state.unattended) UnattendedInit().Install();
}

bool FacebookSdk::IsInitialized() { return GetState().initialized; }

void FacebookSdk::ActivateApp() { GetState().calls.emplace_back("ActivateApp"); }

void FacebookSdk::LogInWithReadPermissions(std::vector<std::string> permissions, LoginCallback callback) {
    State& state = GetState();
    state.calls.emplace_back("LogInWithReadPermissions");
    state.logInRequests.push_back(std::move(permissions));
    state.pendingLogIns.push_back(std::move(callback));
}

void FacebookSdk::LogOut() {
    State& state = GetState();
    state.calls.emplace_back("LogOut");
    // Pending log-ins stay queued, so a successful answer after this logs the player in again.
    state.loggedIn = false;
    state.accessToken.reset();
}

bool FacebookSdk::IsLoggedIn() { return GetState().loggedIn; }

std::optional<AccessToken> FacebookSdk::CurrentAccessToken() { return GetState().accessToken; }

void FacebookSdk::API(std::string query, HttpMethod method, GraphCallback callback, Parameters formData) {
    State& state = GetState();
    state.calls.emplace_back("API");
    state.graphRequests.push_back(GraphRequest{std::move(query), method, std::move(formData), false});
    // The index is taken after the push, so the first request gets 0. An index stays valid when
    // graphRequests grows, where a pointer to the element might not.
    state.pendingGraphs.emplace_back(state.graphRequests.size() - 1, std::move(callback));
}

void FacebookSdk::LogAppEvent(std::string logEvent, std::optional<float> valueToSum, AppEventParameters parameters) {
    State& state = GetState();
    state.calls.emplace_back("LogAppEvent");
    state.appEvents.push_back(AppEvent{std::move(logEvent), valueToSum, std::move(parameters)});
}

void FacebookSdk::LogPurchase(float logPurchase, std::string currency, AppEventParameters parameters) {
    State& state = GetState();
    state.calls.emplace_back("LogPurchase");
    state.purchases.push_back(Purchase{logPurchase, std::move(currency), std::move(parameters)});
}

void FacebookSdk::SetUnattended(bool unattended) { GetState().unattended = unattended; }

bool FacebookSdk::IsUnattended() { return GetState().unattended; }

bool FacebookSdk::FinishInit(bool initialized) {
    State& state = GetState();
    if (!state.initStarted) return false;
    // Set before the callback runs, so that IsInitialized already gives the result inside it.
    state.initialized = initialized;
    // A copy, since the callback may call Init or ResetForTests and so replace the stored function
    // while it runs. The original stays, so another FinishInit calls it again.
    InitDelegate callback = state.onInitComplete;
    Deliver(callback);
    return true;
}

bool FacebookSdk::ShowGame(bool isGameShown) {
    State& state = GetState();
    if (!state.initStarted) return false;
    HidePlexaDelegate callback = state.onHidePlexa;
    Deliver(callback, isGameShown);
    return true;
}

bool FacebookSdk::AnswerLogIn(const LoginResult& result) {
    State& state = GetState();
    if (state.pendingLogIns.empty()) return false;
    // Taken off the queue before delivery, so a callback that asks for another log-in adds a new
    // entry and a nested answer does not meet this one again.
    LoginCallback callback = std::move(state.pendingLogIns.front());
    state.pendingLogIns.pop_front();
    // A cancelled or failed answer leaves an earlier log-in and its token in place.
    const bool success = !result.cancelled && result.error.empty() && result.accessToken.has_value();
    if (success) {
        state.loggedIn = true;
        state.accessToken = result.accessToken;
    }
    Deliver(callback, result);
    return true;
}

bool FacebookSdk::AnswerGraph(const GraphResult& result) {
    State& state = GetState();
    if (state.pendingGraphs.empty()) return false;
    auto [index, callback] = std::move(state.pendingGraphs.front());
    state.pendingGraphs.pop_front();
    state.graphRequests[index].answered = true;
    Deliver(callback, result);
    return true;
}

std::vector<std::string> FacebookSdk::Calls() { return GetState().calls; }

std::size_t FacebookSdk::CallCount(const std::string& name) {
    const auto& calls = GetState().calls;
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), name));
}

std::vector<std::vector<std::string>> FacebookSdk::LogInRequests() { return GetState().logInRequests; }

std::size_t FacebookSdk::PendingLogInCount() { return GetState().pendingLogIns.size(); }

std::vector<FacebookSdk::GraphRequest> FacebookSdk::GraphRequests() { return GetState().graphRequests; }

std::size_t FacebookSdk::PendingGraphCount() { return GetState().pendingGraphs.size(); }

std::vector<FacebookSdk::AppEvent> FacebookSdk::AppEvents() { return GetState().appEvents; }

std::vector<FacebookSdk::Purchase> FacebookSdk::Purchases() { return GetState().purchases; }

void FacebookSdk::ResetForTests() {
    // A hook left installed would end an Init made after the reset, even though unattended mode is
    // off by then.
    UnattendedInit().Uninstall();
    GetState() = State();
}

} // namespace Platform::Facebook
