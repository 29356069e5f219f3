/*
 * Builds backend errors from a known code, a raw number or a JSON entry, each ending in the first
 * constructor.
 */
#include "backend/request/VorbexError.h"

namespace Vorbex::Services::DevTools::Request {
namespace {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONNodePtr;

JSONNodePtr Field(const JSONNodePtr& json, const char* key) { return json ? json->Get(key) : nullptr; }

} // namespace

VorbexError::VorbexError(ERROR_STATUS code, const std::string& message) : std::runtime_error(message), Code(code) {}

VorbexError::VorbexError(std::int32_t code, const std::string& message)
    : VorbexError(static_cast<ERROR_STATUS>(code), message) {}

// {"code": 702, "message": "x"} gives Code 702 and what() "x". Field passes null on for a null
// json, so that case reads as absent fields.
VorbexError::VorbexError(const JSONNodePtr& json)
    : VorbexError(JSONNode::ToInt(Field(json, "code")), JSONNode::ToText(Field(json, "message")).value_or("")) {}

} // namespace Vorbex::Services::DevTools::Request
