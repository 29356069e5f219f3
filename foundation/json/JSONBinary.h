#pragma once

#include "foundation/json/JSONNode.h"

namespace Vorbex::Libs::JSON {

// Bytes kept as upper-case hexadecimal pairs joined by "-" (0A-FF), written unquoted.
class JSONBinary : public JSONNode {
public:
    JSONBinary() = default;
    explicit JSONBinary(const JSONBytes& bytes);
    // The text is kept as it is.
    explicit JSONBinary(std::string text) : _value(std::move(text)) {}

    JSONNODE_TYPE Tag() const override { return JSONNODE_TYPE::Binary; }
    bool IsBinary() const override { return true; }
    std::string Value() const override { return _value; }
    void SetValue(std::string_view aValue) override { _value.assign(aValue); }
    // No bytes for an empty text; none when a piece is not a hexadecimal byte.
    std::optional<JSONBytes> Bytes() const;
    std::optional<JSONBytes> AsBytes() const override { return Bytes(); }
    void WriteToStringBuilder(std::string& aSB, int aIndent, int aIndentInc, JSON_TEXTMODE aMode) const override;

    const std::string& Text() const { return _value; }

private:
    std::string _value;
};

} // namespace Vorbex::Libs::JSON
