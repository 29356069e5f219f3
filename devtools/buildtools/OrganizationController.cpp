/*
 * Creates an organization on the backend and, once the request succeeds, hands back a local object
 * filled from the same parameters that were sent.
 */
#include "devtools/buildtools/OrganizationController.h"

#include "backend/request/RequestHandler.h"
#include "foundation/json/JSONObject.h"

namespace Vorbex::Services::Nimbrel {

Engine::Promise<std::shared_ptr<Organization>> OrganizationController::Create(const std::string& name,
                                                                              const std::string& slug) {
    auto parameters = std::make_shared<Libs::JSON::JSONObject>();
    parameters->Set("name", name);
    parameters->Set("slug", slug);
    return DevTools::Request::RequestHandler::PostAsAdmin("/admin/organization/create", parameters, false, false)
        .Then([parameters](const DevTools::Request::RequestHandler::ResponsePtr&) {
            // The callback holds a share of the parameters, which keeps them alive after Create
            // has returned and until the reply arrives.
            auto organization = std::make_shared<Organization>();
            organization->Init(parameters);
            return organization;
        });
}

} // namespace Vorbex::Services::Nimbrel
