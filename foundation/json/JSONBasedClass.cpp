#include "foundation/json/JSONBasedClass.h"

namespace Vorbex::Libs::JSON {

std::string JSONBasedClass::ToString() const {
    std::string text;
    WriteToStringBuilder(text, 0, 0, JSON_TEXTMODE::Compact);
    return text;
}

void JSONBasedClass::WriteToStringBuilder(std::string& aSB, int aIndent, int aIndentInc, JSON_TEXTMODE aMode) const {
    const auto json = ToJSON();
    if (json) json->WriteToStringBuilder(aSB, aIndent, aIndentInc, aMode);
    else JSONObject().WriteToStringBuilder(aSB, aIndent, aIndentInc, aMode);
}

void JSONBasedClass::Init(const std::shared_ptr<JSONObject>& json, const std::optional<std::string>&) { Init(json); }

std::string JSONBasedClass::GetPageIndex(const std::string&) const {
    throw NotImplementedError("GetPageIndex is not implemented by this model");
}

bool JSONBasedClass::IsSame(const std::shared_ptr<JSONBasedClass>&) const { return false; }

bool JSONBasedClass::Update(const std::shared_ptr<JSONBasedClass>&) { return true; }

} // namespace Vorbex::Libs::JSON
