/*
 * Holds the given object itself, or a fresh empty one for null, so the text always has a source.
 */
#include "foundation/json/JSONObjectClass.h"

#include "foundation/json/JSONNodePool.h"

namespace Vorbex::Libs::JSON {

void JSONObjectClass::Init(const std::shared_ptr<JSONObject>& json) { Data = json ? json : MakeNode<JSONObject>(); }

std::string JSONObjectClass::GetPageIndex(const std::string&) const { return Data ? Data->ToString() : std::string("{}"); }

} // namespace Vorbex::Libs::JSON
