/*
 * Compares, hashes and writes a text node by its content alone, so nodes with equal text hash
 * alike.
 */
#include "foundation/json/JSONString.h"

#include <functional>

namespace Vorbex::Libs::JSON {

bool JSONString::Equals(const JSONNodePtr& other) const {
    if (other.get() == this) return true;
    // A null or non-text node makes the cast null, which compares as unequal.
    const auto* text = dynamic_cast<const JSONString*>(other.get());
    return text != nullptr && text->m_Data == m_Data;
}

int32_t JSONString::GetHashCode() const {
    const auto h = std::hash<std::string>{}(m_Data);
    return static_cast<int32_t>(static_cast<uint32_t>(h ^ (h >> 32)));
}

void JSONString::WriteToStringBuilder(std::string& aSB, int, int, JSON_TEXTMODE) const {
    aSB += '"';
    Escape(aSB, m_Data);
    aSB += '"';
}

} // namespace Vorbex::Libs::JSON
