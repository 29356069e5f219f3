/*
 * Holds a JSON text node whose m_Data is the plain text: reading, comparing and hashing use it
 * directly, and escaping is applied only while writing.
 */
#pragma once

#include "foundation/json/JSONNode.h"

namespace Vorbex::Libs::JSON {

class JSONString : public JSONNode {
public:
    JSONString() = default;
    explicit JSONString(std::string aData) : m_Data(std::move(aData)) {}
    // The explicit length lets the text contain zero bytes and need no terminator.
    JSONString(const char* aData, size_t aLength) : m_Data(aData, aLength) {}

    JSONNODE_TYPE Tag() const override { return JSONNODE_TYPE::String; }
    bool IsString() const override { return true; }
    std::string Value() const override { return m_Data; }
    // GetHashCode is computed from the current text, so it changes with this.
    void SetValue(std::string_view aValue) override { m_Data.assign(aValue); }
    bool Equals(const JSONNodePtr& other) const override;
    bool EqualsText(std::string_view text) const override { return m_Data == text; }
    int32_t GetHashCode() const override;
    void WriteToStringBuilder(std::string& aSB, int aIndent, int aIndentInc, JSON_TEXTMODE aMode) const override;

    // The text without a copy.
    const std::string& Text() const { return m_Data; }

private:
    std::string m_Data;
};

} // namespace Vorbex::Libs::JSON
