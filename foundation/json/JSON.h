#pragma once

#include "foundation/json/JSONNode.h"

namespace Vorbex::Libs::JSON {

// The lenient text reader. The result is the outermost object or array, or no node.
// Fails (JSONParseError) on a closing bracket with no open container, on text ending inside
// quotes, on a backslash ending the text inside quotes, on nesting deeper than MaxDepth, and
// (JSONFormatError) on a malformed backslash-u group.
class JSON {
public:
    static constexpr int MaxDepth = 512;

    static JSONNodePtr Parse(std::string_view aJSON);
};

} // namespace Vorbex::Libs::JSON
