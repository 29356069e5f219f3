#pragma once

#include "backend/application/Organization.h"
#include "backend/member/MemberSession.h"
#include "backend/request/APIResponse.h"
#include "backend/settings/WorkspaceSettings.h"
#include "engine/promise/Promise.h"
#include "foundation/json/JSONExtensions.h"
#include "foundation/json/OrderedMap.h"

#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::Nimbrel {

// The administrator's member sessions, one per backend environment (PRODUCTION, STAGE, LOCAL), and the member
// operations. Sessions live in memory only. Main thread only.
class MemberController {
public:
    using ENVIRONMENT = WorkspaceSettings::ENVIRONMENT;
    using ResponsePtr = std::shared_ptr<Services::DevTools::Request::APIResponse>;
    using Sessions = Libs::JSON::OrderedMap<ENVIRONMENT, std::shared_ptr<MemberSession>>;

    static Sessions& SESSIONS();

    // No environment means PRODUCTION.
    static bool IsSessionOpen(std::optional<ENVIRONMENT> environment = std::nullopt);
    // Creates the member on the production and stage backends (the local one alone in a LOCAL build), without
    // credentials; each answer opens its environment's session. Resolves with the PRODUCTION answer (in a LOCAL
    // build, the LOCAL one).
    static Engine::Promise<ResponsePtr> Create(const std::string& mail, const std::string& password,
                                               const std::string& firstName, const std::string& lastName);
    // As Create, on "/admin/member/login"; null at once, sending nothing, while the PRODUCTION session is open.
    static Engine::Promise<ResponsePtr> Login(const std::string& mail, const std::string& password);
    // Closes the PRODUCTION and STAGE sessions; the LOCAL one stays as it is.
    static void LogOut();
    // The member's organizations with their applications, by slug.
    static Engine::Promise<Tools::Extensions::ModelDictionary<Organization>> GetApplications();

    // Registers the sessions as the request layer's member sessions.
    static void Install();

    static void ResetForTests();
};

} // namespace Vorbex::Services::Nimbrel
