#pragma once

#include "foundation/json/JSONNode.h"

namespace Vorbex::Libs::JSON {

// Each null is its own instance; every null equals every other.
class JSONNull : public JSONNode {
public:
    JSONNODE_TYPE Tag() const override { return JSONNODE_TYPE::NullValue; }
    bool IsNull() const override { return true; }
    std::string Value() const override { return "null"; }
    void SetValue(std::string_view) override {}
    bool AsBool() override { return false; }
    void SetAsBool(bool) override {}
    bool Equals(const JSONNodePtr& other) const override;
    void WriteToStringBuilder(std::string& aSB, int aIndent, int aIndentInc, JSON_TEXTMODE aMode) const override;
};

} // namespace Vorbex::Libs::JSON
