#include "foundation/json/JSONBasedClass.h"

#include "foundation/json/JSON.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONBinary.h"
#include "foundation/json/JSONBool.h"
#include "foundation/json/JSONNodePool.h"
#include "foundation/json/JSONNull.h"
#include "foundation/json/JSONNumber.h"
#include "foundation/json/JSONString.h"

#include <stdexcept>
#include <typeinfo>

namespace Vorbex::Libs::JSON {

namespace {

JSONNodePtr CopyOf(const JSONNodePtr& node, int depth);

std::shared_ptr<JSONObject> CopyOfObject(const JSONObject& object, int depth) {
    auto copy = MakeNode<JSONObject>();
    copy->inline_ = object.inline_;
    for (const auto& [key, value] : object) copy->Set(key, CopyOf(value, depth + 1));
    return copy;
}

// A tree that shares no node with the given one; a model inside it is copied as its ToJSON().
// Trees are built by the parser, bounded in depth, or by code; a cycle made by code would not end,
// so the walk stops at the parser's depth limit.
JSONNodePtr CopyOf(const JSONNodePtr& node, int depth) {
    if (!node) return nullptr;
    if (depth > JSON::MaxDepth) throw std::length_error("JSON tree too deep to copy");
    if (const auto* model = dynamic_cast<const JSONBasedClass*>(node.get())) {
        const auto json = model->ToJSON();
        return json ? CopyOfObject(*json, depth) : MakeNode<JSONObject>();
    }
    switch (node->Tag()) {
    case JSONNODE_TYPE::Object: return CopyOfObject(static_cast<const JSONObject&>(*node), depth);
    case JSONNODE_TYPE::Array: {
        const auto& array = static_cast<const JSONArray&>(*node);
        auto copy = MakeNode<JSONArray>();
        copy->inline_ = array.inline_;
        for (const auto& element : array) copy->Add(CopyOf(element, depth + 1));
        return copy;
    }
    case JSONNODE_TYPE::String: return MakeNode<JSONString>(static_cast<const JSONString&>(*node).Text());
    case JSONNODE_TYPE::Number: return MakeNode<JSONNumber>(node->AsDouble());
    case JSONNODE_TYPE::Boolean: return MakeNode<JSONBool>(node->AsBool());
    case JSONNODE_TYPE::Binary: return MakeNode<JSONBinary>(static_cast<const JSONBinary&>(*node).Text());
    case JSONNODE_TYPE::NullValue:
    case JSONNODE_TYPE::None: return MakeNode<JSONNull>();
    }
    return nullptr;
}

} // namespace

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

std::shared_ptr<JSONBasedClass> JSONBasedClass::CreateEmpty() const { return nullptr; }

std::shared_ptr<ICloneable> JSONBasedClass::Clone() const {
    std::shared_ptr<JSONBasedClass> copy = CreateEmpty();
    if (!copy) return nullptr;
    // A type that inherits its base's CreateEmpty would come back as the base, its own fields lost.
    const JSONBasedClass& made = *copy;
    if (typeid(made) != typeid(*this))
        throw std::logic_error("CreateEmpty of a cloned model gives a model of another type");
    if (const auto json = ToJSON()) copy->Init(CopyOfObject(*json, 0));
    return copy;
}

} // namespace Vorbex::Libs::JSON
