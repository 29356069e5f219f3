#pragma once

#include "backend/request/ERROR_STATUS.h"
#include "foundation/json/JSONNode.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Vorbex::Services::DevTools::Request {

// A backend error: its code and the backend's message (what()).
class VorbexError : public std::runtime_error {
public:
    VorbexError(ERROR_STATUS code, const std::string& message);
    VorbexError(std::int32_t code, const std::string& message);
    // From an entry {"code": number, "message": text}: an absent message is empty, an absent code 0.
    explicit VorbexError(const Libs::JSON::JSONNodePtr& json);

    ERROR_STATUS Code;
};

} // namespace Vorbex::Services::DevTools::Request
