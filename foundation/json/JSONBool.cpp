/*
 * Reads and writes flags as text. The constructor and SetValue share ReadFlag but treat unreadable
 * text differently: the first falls back to false, the second keeps the current flag.
 */
#include "foundation/json/JSONBool.h"

namespace Vorbex::Libs::JSON {

namespace {

// The range covers tab, line feed, vertical tab, form feed and carriage return; a NUL character is
// trimmed too.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\0'; }

// Folds ASCII letters of text only, so lower must already be in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + ('a' - 'A')) : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

} // namespace

std::optional<bool> JSONBool::ReadFlag(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

JSONBool::JSONBool(std::string_view aData) : m_Data(ReadFlag(aData).value_or(false)) {}

void JSONBool::SetValue(std::string_view aValue) {
    if (const auto flag = ReadFlag(aValue)) m_Data = *flag;
}

void JSONBool::WriteToStringBuilder(std::string& aSB, int, int, JSON_TEXTMODE) const { aSB += m_Data ? "true" : "false"; }

} // namespace Vorbex::Libs::JSON
