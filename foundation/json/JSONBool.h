#pragma once

#include "foundation/json/JSONNode.h"

namespace Vorbex::Libs::JSON {

class JSONBool : public JSONNode {
public:
    explicit JSONBool(bool aData = false) : m_Data(aData) {}
    // "true"/"false" in any letter case; any other text gives false.
    explicit JSONBool(std::string_view aData);
    explicit JSONBool(const char* aData) : JSONBool(std::string_view(aData)) {}
    explicit JSONBool(const std::string& aData) : JSONBool(std::string_view(aData)) {}

    // "true"/"false" in any letter case, surrounding white space ignored.
    static std::optional<bool> ReadFlag(std::string_view text);

    JSONNODE_TYPE Tag() const override { return JSONNODE_TYPE::Boolean; }
    bool IsBoolean() const override { return true; }
    std::string Value() const override { return m_Data ? "true" : "false"; }
    void SetValue(std::string_view aValue) override;
    bool AsBool() override { return m_Data; }
    void SetAsBool(bool value) override { m_Data = value; }
    // Equal only to a plain flag of the same value (another flag node is a different record).
    bool Equals(const JSONNodePtr& other) const override { return other.get() == this; }
    bool EqualsFlag(bool flag) const override { return m_Data == flag; }
    void WriteToStringBuilder(std::string& aSB, int aIndent, int aIndentInc, JSON_TEXTMODE aMode) const override;

private:
    bool m_Data;
};

} // namespace Vorbex::Libs::JSON
