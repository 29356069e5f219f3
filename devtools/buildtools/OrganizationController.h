#pragma once

#include "backend/application/Organization.h"
#include "engine/promise/Promise.h"

#include <memory>
#include <string>

namespace Vorbex::Services::Nimbrel {

// The administrator's organization operations on the maker's backend.
class OrganizationController {
public:
    // Sends {"name", "slug"} to "/admin/organization/create" (no application slug, credentials required) and
    // resolves with an organization read from those parameters: the reply's content is not read. A refusal or
    // failure of the request passes through (607 "You are not logged in." without a member session).
    static Engine::Promise<std::shared_ptr<Organization>> Create(const std::string& name, const std::string& slug);
};

} // namespace Vorbex::Services::Nimbrel
