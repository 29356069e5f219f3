/*
 * Matches another null node by its tag, never an empty pointer, and writes null without
 * indentation.
 */
#include "foundation/json/JSONNull.h"

namespace Vorbex::Libs::JSON {

bool JSONNull::Equals(const JSONNodePtr& other) const {
    return other.get() == this || (other && other->Tag() == JSONNODE_TYPE::NullValue);
}

void JSONNull::WriteToStringBuilder(std::string& aSB, int, int, JSON_TEXTMODE) const { aSB += "null"; }

} // namespace Vorbex::Libs::JSON
