#pragma once

#include "foundation/json/JSONNode.h"

namespace Vorbex::Libs::JSON {

class JSONNumber : public JSONNode {
public:
    explicit JSONNumber(double aData = 0) : m_Data(aData) {}
    // A text that does not read as a number gives 0.
    explicit JSONNumber(std::string_view aData);

    JSONNODE_TYPE Tag() const override { return JSONNODE_TYPE::Number; }
    bool IsNumber() const override { return true; }
    std::string Value() const override;
    // Kept unchanged when the text does not read as a number.
    void SetValue(std::string_view aValue) override;
    double AsDouble() override { return m_Data; }
    void SetAsDouble(double value) override { m_Data = value; }
    bool Equals(const JSONNodePtr& other) const override;
    bool EqualsNumber(double number) const override { return m_Data == number; }
    int32_t GetHashCode() const override;
    void WriteToStringBuilder(std::string& aSB, int aIndent, int aIndentInc, JSON_TEXTMODE aMode) const override;

private:
    double m_Data;
};

} // namespace Vorbex::Libs::JSON
