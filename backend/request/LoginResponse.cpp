#include "backend/request/LoginResponse.h"

namespace Vorbex::Services::DevTools::Request {

using Libs::JSON::JSONNode;

LoginResponse::LoginResponse(const APIResponse& response) : APIResponse(response.ToJSON()) {
    if (!response.Data) return;
    // Plain reads: the data object may be shared (the shared replies), so nothing is stored into it.
    IsNewUser = JSONNode::ToBool(response.Data->Get("new_user"));
    MergeFrom = JSONNode::ToText(response.Data->Get("mergeFrom"));
}

const std::shared_ptr<LoginResponse>& LoginResponse::ValidResponse() {
    static const std::shared_ptr<LoginResponse> response = std::make_shared<LoginResponse>(*SuccessResponse());
    return response;
}

const std::shared_ptr<LoginResponse>& LoginResponse::InvalidResponse() {
    static const std::shared_ptr<LoginResponse> response = std::make_shared<LoginResponse>(*FailResponse());
    return response;
}

} // namespace Vorbex::Services::DevTools::Request
