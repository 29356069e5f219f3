#pragma once

#include "backend/request/VORBEX_STATUS.h"
#include "backend/request/VorbexError.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vorbex::Services::DevTools::Request {

// The backend's reply envelope: {"status": 1 on success, "data": {...}, "errors": [{"code", "message"}, ...]}.
class APIResponse : public Libs::JSON::JSONBasedClass {
public:
    // A success with an empty "data" object of its own.
    APIResponse();
    // Reads the envelope (Init). Throws VorbexError UNKNOWN_ERROR when an "errors" entry is not an object.
    explicit APIResponse(const std::shared_ptr<Libs::JSON::JSONObject>& json);

    // The shared replies built from {"status": 1} and {"status": 0}.
    static const std::shared_ptr<APIResponse>& SuccessResponse();
    static const std::shared_ptr<APIResponse>& FailResponse();

    bool IsSuccess() const { return Status == static_cast<std::int32_t>(VORBEX_STATUS::SUCCESS); }

    // "status" (0 when absent); "data" as an object (an absent one reads as a new empty object, stored into
    // `json`; one that is not an object gives null); one error per entry of "errors", in order.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    using Libs::JSON::JSONBasedClass::Init;
    // {"data", "status", "errors"} in this order; the data object is shared, not copied.
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;
    // The form used in logs: "Status : SUCCESS\nData : {...}\nErrors : [\tCode : NOT_LOGGED_IN\n\tMessage : ...\n]".
    // Members named "token" or "password", at any depth of the data, are left out.
    std::string ToString() const override;
    using Libs::JSON::JSONBasedClass::ToString;

    std::int32_t Status = 0;
    std::shared_ptr<Libs::JSON::JSONObject> Data;
    std::vector<VorbexError> Errors;
};

} // namespace Vorbex::Services::DevTools::Request
