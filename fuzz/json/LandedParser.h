#pragma once

#include "foundation/json/JSONNode.h"

#include <string_view>

namespace JsonLanded {

// The earlier parser, the reference of the differential fuzz target.
Vorbex::Libs::JSON::JSONNodePtr Parse(std::string_view text);

} // namespace JsonLanded
