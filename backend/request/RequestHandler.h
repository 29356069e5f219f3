#pragma once

#include "backend/request/APIResponse.h"
#include "backend/settings/WorkspaceSettings.h"
#include "engine/promise/Promise.h"
#include "foundation/json/JSONNode.h"
#include "foundation/json/JSONObject.h"
#include "foundation/net/FormFile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Vorbex::Services::DevTools::Request {

// The one way to the maker's backend: a route and its fields become one form POST to
// base address + "/" + application slug (or "api") + route, and the JSON reply becomes an APIResponse or a
// rejection with the reply's first VorbexError. Each call first asks the start-up gate, then reads the workspace
// settings and, where it uses one, the selected application (RequestServices).
//
// The caller's parameter object is never changed: every request's form is a copy of it, extended with the fields
// the sender adds. Promises settle on the main thread.
class RequestHandler {
public:
    using ENVIRONMENT = Nimbrel::WorkspaceSettings::ENVIRONMENT;
    using ResponsePtr = std::shared_ptr<APIResponse>;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using FormFilePtr = std::shared_ptr<FormFile>;
    // What sends a form: WebRequest::PostRequest unless a test scripted another.
    using Transport = std::function<Engine::Promise<Libs::JSON::JSONNodePtr>(
        const std::string& url, const JSONObjectPtr& form, std::int32_t requestTimeout, const FormFilePtr& file)>;

    // The fields the sender itself adds to a form, player's and administrator's.
    static constexpr std::array<std::string_view, 8> kCommonFields = {
        "signature", "timestamp", "deviceId", "app_version", "language", "device", "id", "token"};

    // A player request: the caller's fields, then "signature" and "timestamp" on routes containing "signed",
    // then "deviceId", "app_version", "language", "device" = "android", and the session's "id" and "token" when
    // it has them. It waits for the gate's account stages when needSDKInitialized is set and the route does not
    // contain "public".
    static Engine::Promise<ResponsePtr> Post(const std::string& route, const JSONObjectPtr& parameters = nullptr,
                                             bool needSDKInitialized = true, FormFilePtr file = nullptr);

    // An administrator request in one backend environment: the given one, else the workspace's. That one
    // environment gives the address, the member session that must be open (unless noCredentials), the
    // "deviceId", "id" and "token" sent beside "device" = "editor", and the session logged out on a 601 answer.
    // Without an open session it is refused with VorbexError 607 "You are not logged in." and nothing is sent.
    static Engine::Promise<ResponsePtr> PostAsAdmin(const std::string& route, const JSONObjectPtr& parameters = nullptr,
                                                    bool useAppSlug = true, bool noCredentials = false,
                                                    FormFilePtr file = nullptr,
                                                    Nimbrel::OptionalEnvironment environment = std::nullopt);

    // In a LOCAL build the LOCAL backend alone; otherwise PRODUCTION and STAGE together. Rejects with the first
    // failure.
    static Engine::Promise<std::map<ENVIRONMENT, ResponsePtr>> PostAsAdminForStageProd(
        const std::string& route, const JSONObjectPtr& parameters = nullptr, bool useAppSlug = true,
        bool noCredentials = false, FormFilePtr file = nullptr);

    static void SetTransportForTests(Transport transport);
    static void ResetForTests();
};

} // namespace Vorbex::Services::DevTools::Request
