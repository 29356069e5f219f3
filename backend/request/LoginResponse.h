#pragma once

#include "backend/request/APIResponse.h"

#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::DevTools::Request {

// A reply to a log-in: the envelope plus the account's "new_user" and "mergeFrom" data.
class LoginResponse : public APIResponse {
public:
    // Reads response.ToJSON() (new error records; the data object is the response's own).
    explicit LoginResponse(const APIResponse& response);

    // The shared replies the start-up gate resolves with: built from SuccessResponse and FailResponse.
    static const std::shared_ptr<LoginResponse>& ValidResponse();
    static const std::shared_ptr<LoginResponse>& InvalidResponse();

    std::optional<std::string> MergeFrom;
    bool IsNewUser = false;
};

} // namespace Vorbex::Services::DevTools::Request
