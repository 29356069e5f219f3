/*
 * Holds a number as a double and leaves all conversion to and from text to JSONNumberFormat.
 */
#include "foundation/json/JSONNumber.h"

#include "foundation/json/JSONNumberFormat.h"

#include <functional>

namespace Vorbex::Libs::JSON {

JSONNumber::JSONNumber(std::string_view aData) : m_Data(JSONNumberFormat::Read(aData).value_or(0.0)) {}

std::string JSONNumber::Value() const { return JSONNumberFormat::ToText(m_Data); }

void JSONNumber::SetValue(std::string_view aValue) {
    if (const auto value = JSONNumberFormat::Read(aValue)) m_Data = *value;
}

bool JSONNumber::Equals(const JSONNodePtr& other) const {
    // Identity comes first, so a NaN node equals itself although two separate NaN nodes differ.
    if (other.get() == this) return true;
    const auto* number = dynamic_cast<const JSONNumber*>(other.get());
    return number != nullptr && number->m_Data == m_Data;
}

int32_t JSONNumber::GetHashCode() const {
    const auto h = std::hash<double>{}(m_Data);
    // XORs the upper 32 bits into the lower ones, so both halves count after narrowing.
    return static_cast<int32_t>(static_cast<uint32_t>(h ^ (h >> 32)));
}

void JSONNumber::WriteToStringBuilder(std::string& aSB, int, int, JSON_TEXTMODE) const { JSONNumberFormat::Append(aSB, m_Data); }

} // namespace Vorbex::Libs::JSON
