/*
 * Builds the backend's form requests, sends them and judges the replies. Post and PostAsAdmin copy
 * the caller's fields, let Init gather the address, timeout and application, add their own fields
 * and pass the form to PostForm, whose reply goes through ResolvePromise. PostAsAdminForStageProd
 * runs PostAsAdmin once per environment and joins the answers. The replaceable transport is the
 * one piece of state held here; sessions, gate and application come from RequestServices.
 */
#include "backend/request/RequestHandler.h"

#include "backend/cache/DataCache.h"
#include "backend/language/LanguageConverter.h"
#include "backend/request/Encryption.h"
#include "backend/request/RequestServices.h"
#include "foundation/json/JSONNumberFormat.h"
#include "foundation/log/DovixLog.h"
#include "foundation/net/WebRequest.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace Vorbex::Services::DevTools::Request {
namespace {

using Libs::JSON::JSONNodePtr;
using Libs::JSON::JSONObject;
using Nimbrel::WorkspaceSettings;
using ENVIRONMENT = WorkspaceSettings::ENVIRONMENT;
using ResponsePromise = Engine::Promise<RequestHandler::ResponsePtr>;

// A function-local static is built on first use, so it is ready even when called during static
// initialization. An empty function means that no replacement is set.
RequestHandler::Transport& CurrentTransport() {
    static RequestHandler::Transport transport;
    return transport;
}

Engine::Promise<JSONNodePtr> Send(const std::string& url, const RequestHandler::JSONObjectPtr& form,
                                  std::int32_t requestTimeout, const RequestHandler::FormFilePtr& file) {
    if (const auto& transport = CurrentTransport()) return transport(url, form, requestTimeout, file);
    return Tools::NET::WebRequest::PostRequest(url, form, requestTimeout, file);
}

// What the preparation hands the sending step.
struct Preparation {
    std::string prodServerURL;
    std::int32_t requestTimeout = 5000; // milliseconds
    std::optional<std::string> appSlug;
    std::optional<std::string> versionNumber;
};

// Runs in a fixed order: the gate, then the workspace settings, then the application if its slug
// is wanted. The gate's reply is not looked at, so one that reports a failed log-in does not stop
// the request here.
Engine::Promise<Preparation> Init(bool autoCreateAccount, bool isAdmin, bool useAppSlug,
                                  Nimbrel::OptionalEnvironment environment) {
    return RequestServices::StartupGate()
        ->Init(autoCreateAccount, isAdmin, false)
        .Then([](const std::shared_ptr<LoginResponse>&) { return WorkspaceSettings::Get(); })
        .Then([isAdmin, useAppSlug, environment](
                  const std::shared_ptr<WorkspaceSettings>& settings) -> Engine::Promise<Preparation> {
            if (!settings) throw std::runtime_error("No workspace settings");
            Preparation preparation;
            preparation.prodServerURL = settings->GetUrl(environment);
            preparation.requestTimeout = settings->RequestTimeout;
            // Without the slug step both appSlug and versionNumber stay unset, and GetURL falls
            // back to "api". The same happens when no application is known.
            if (!useAppSlug) return Engine::Promise<Preparation>::Resolved(std::move(preparation));
            return RequestServices::ApplicationSource()
                ->GetSelectedApplication(isAdmin)
                .Then([preparation](const std::optional<SelectedApplication>& application) mutable {
                    if (application) {
                        preparation.appSlug = application->Slug;
                        preparation.versionNumber = application->VersionNumber;
                    }
                    return preparation;
                });
        });
}

// A copy of the caller's fields, so that what the sender adds never reaches the caller's object (nor, through
// it, the request pool or a second environment's request).
RequestHandler::JSONObjectPtr CopyOf(const RequestHandler::JSONObjectPtr& parameters) {
    auto form = std::make_shared<JSONObject>();
    // Null parameters give an empty form, so the later steps have an object to add to.
    if (Libs::JSON::IsNullLike(parameters)) return form;
    for (const auto& [key, value] : *parameters) form->Set(key, value);
    return form;
}

std::string GetURL(const std::string& route, const std::string& prodServerURL,
                   const std::optional<std::string>& appSlug) {
    const bool hasSlug = appSlug && !appSlug->empty();
    // The route brings its own leading slash. With base address B and route "/scores", slug "gems"
    // gives B/gems/scores, and a missing or empty slug gives B/api/scores.
    return prodServerURL + "/" + (hasSlug ? *appSlug : std::string("api")) + route;
}

// Post calls this after the gate has answered, so the id and token of an account opened there are
// included.
void AddParameters(JSONObject& form, const std::optional<std::string>& versionNumber) {
    const auto session = RequestServices::SessionSource();
    form.Add("deviceId", session->DeviceId());
    form.Add("app_version", versionNumber);
    form.Add("language", Language::LanguageConverter::GetFromDictionnary(false));
    form.Add("device", "android");
    form.Add("id", session->Id());
    form.Add("token", session->Token());
}

void AddAdminParameters(JSONObject& form, ENVIRONMENT environment) {
    const auto members = RequestServices::MemberSessions();
    const MemberCredentials session = members->GetSession(environment);
    form.Add("device", "editor");
    form.Add("deviceId", session.DeviceId);
    // A closed session gets this far when PostAsAdmin was told noCredentials; the form then
    // carries the device fields without id and token.
    if (members->IsSessionOpen(environment)) {
        form.Add("id", session.Id);
        form.Add("token", session.Token);
    }
}

void AddSignature(JSONObject& form) {
    // One clock reading serves the signed text, the initialization vector and the "timestamp"
    // field. A second reading could differ, and the signature could not be rebuilt from the time
    // sent. At 1700000012345 with id "42" the signed text is "170000001234542"; without an id it
    // is the timestamp alone.
    const double timestamp = Cache::DataCache::GetTimeStamp();
    const std::string text =
        Libs::JSON::JSONNumberFormat::ToText(timestamp) + RequestServices::SessionSource()->Id().value_or("");
    form.Add("signature", Encryption::Encrypt(text, timestamp));
    form.Add("timestamp", timestamp);
}

// Returns the response when its status is success, whatever "errors" holds, and throws otherwise.
// Inside PostForm's continuation the throw becomes the promise's rejection.
RequestHandler::ResponsePtr ResolvePromise(const JSONNodePtr& reply, bool isAdmin, ENVIRONMENT environment) {
    const auto json = reply && reply->IsObject() ? reply->AsObject() : nullptr;
    if (!json) throw VorbexError(ERROR_STATUS::UNKNOWN_ERROR, "Unreadable reply: the reply is not a JSON object");
    auto response = std::make_shared<APIResponse>(json);
    if (response->IsSuccess()) return response;
    if (response->Errors.empty()) {
        throw VorbexError(ERROR_STATUS::UNKNOWN_ERROR, "The request failed and the reply gives no error");
    }
    // The first error alone reaches the caller; later entries are dropped.
    const VorbexError error = response->Errors.front();
    // The session is ended before the throw, so code handling the rejection already finds it
    // closed. An administrator's refusal ends the member session of that environment and leaves
    // the player's alone.
    if (error.Code == ERROR_STATUS::WRONG_TOKEN) {
        if (isAdmin) RequestServices::MemberSessions()->LogOut(environment);
        else RequestServices::SessionSource()->Close();
    }
    throw error;
}

// isAdmin and environment do not affect what is sent; they tell ResolvePromise which session to
// end.
ResponsePromise PostForm(const std::string& url, const RequestHandler::JSONObjectPtr& form,
                         std::int32_t requestTimeout, const RequestHandler::FormFilePtr& file, bool isAdmin,
                         ENVIRONMENT environment) {
    return Send(url, form, requestTimeout, file).Then([isAdmin, environment](const JSONNodePtr& reply) {
        return ResolvePromise(reply, isAdmin, environment);
    });
}

} // namespace

ResponsePromise RequestHandler::Post(const std::string& route, const JSONObjectPtr& parameters,
                                     bool needSDKInitialized, FormFilePtr file) {
    // The match is on any part of the route, so "/public/news" and "/republic" both skip the
    // account stages. The test for "signed" below works the same way, which matters when naming a
    // route.
    const bool autoCreateAccount = needSDKInitialized && route.find("public") == std::string::npos;
    // A throw before the promise chain exists becomes a rejection, so callers have one failure
    // path to handle.
    try {
        auto form = CopyOf(parameters);
        return Init(autoCreateAccount, false, true, std::nullopt)
            .Then([route, form, file](const Preparation& preparation) {
                // Signing waits until the gate has answered: the timestamp is then close to the
                // sending time, and the signed id is that of the session now open.
                if (route.find("signed") != std::string::npos) AddSignature(*form);
                AddParameters(*form, preparation.versionNumber);
                // A player's 601 closes the one player session: the environment plays no part.
                return PostForm(GetURL(route, preparation.prodServerURL, preparation.appSlug), form,
                                preparation.requestTimeout, file, false, WorkspaceSettings::GetEnvironment());
            });
    } catch (...) {
        return ResponsePromise::Rejected(std::current_exception());
    }
}

ResponsePromise RequestHandler::PostAsAdmin(const std::string& route, const JSONObjectPtr& parameters,
                                            bool useAppSlug, bool noCredentials, FormFilePtr file,
                                            Nimbrel::OptionalEnvironment environment) {
    try {
        auto form = CopyOf(parameters);
        // The environment is settled once, from the address the call goes to, before anything else is decided.
        return WorkspaceSettings::Get().Then(
            [route, form, useAppSlug, noCredentials, file,
             environment](const std::shared_ptr<WorkspaceSettings>& settings) -> ResponsePromise {
                if (!settings) throw std::runtime_error("No workspace settings");
                const ENVIRONMENT used = environment.value_or(settings->Environment);
                const auto members = RequestServices::MemberSessions();
                // Checked before Init, so a refused request neither asks the gate nor loads the
                // application.
                if (!noCredentials && !members->IsSessionOpen(used)) {
                    members->LogOut(used);
                    UI::Orlacon::DovixLog::Log(UI::Orlacon::LogSource::Web, "You are not logged in.");
                    return ResponsePromise::Rejected(
                        VorbexError(ERROR_STATUS::NOT_LOGGED_IN, "You are not logged in."));
                }
                // Passes the settled environment, not the optional one, so the address and the
                // credentials added below belong to the same backend.
                return Init(false, true, useAppSlug, used)
                    .Then([route, form, file, used](const Preparation& preparation) {
                        AddAdminParameters(*form, used);
                        return PostForm(GetURL(route, preparation.prodServerURL, preparation.appSlug), form,
                                        preparation.requestTimeout, file, true, used);
                    });
            });
    } catch (...) {
        return ResponsePromise::Rejected(std::current_exception());
    }
}

Engine::Promise<std::map<ENVIRONMENT, RequestHandler::ResponsePtr>> RequestHandler::PostAsAdminForStageProd(
    const std::string& route, const JSONObjectPtr& parameters, bool useAppSlug, bool noCredentials,
    FormFilePtr file) {
    using Answers = std::map<ENVIRONMENT, ResponsePtr>;
    std::vector<ENVIRONMENT> environments;
    // The LOCAL backend is used alone; any other build environment addresses both PRODUCTION and
    // STAGE.
    if (WorkspaceSettings::GetEnvironment() == ENVIRONMENT::LOCAL) environments = {ENVIRONMENT::LOCAL};
    else environments = {ENVIRONMENT::PRODUCTION, ENVIRONMENT::STAGE};

    std::vector<ResponsePromise> requests;
    // All requests are started before any answer is awaited. When one is rejected the other may
    // still have taken effect on its backend.
    for (const ENVIRONMENT environment : environments)
        requests.push_back(PostAsAdmin(route, parameters, useAppSlug, noCredentials, file, environment));
    // The answers come in the order of the requests, so index i pairs each with its environment.
    // The list is captured by value because the callback can run after this function has returned.
    return ResponsePromise::All(std::move(requests)).Then([environments](const std::vector<ResponsePtr>& answers) {
        Answers map;
        for (std::size_t i = 0; i < environments.size(); ++i) map[environments[i]] = answers[i];
        return map;
    });
}

// The replacement serves every later request, player's and administrator's, until it is changed or
// reset.
void RequestHandler::SetTransportForTests(Transport transport) { CurrentTransport() = std::move(transport); }

// Assigning nullptr empties the function, and Send goes back to WebRequest::PostRequest.
void RequestHandler::ResetForTests() { CurrentTransport() = nullptr; }

} // namespace Vorbex::Services::DevTools::Request
