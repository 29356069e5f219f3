#pragma once

#include "foundation/json/JSONNode.h"

namespace Vorbex::Libs::JSON {

// A cheap value handle over a shared node, so call sites read json["a"]["b"].AsInt().
// An absent handle (no node) reads as a missing node with no parent: typed reads give their
// default and store nothing, writes do nothing. Nothing here converts to bool on purpose: a
// number node 0 reads as true through AsBool, so flags are read with AsBool or ToBool.
class JSONHandle {
public:
    JSONHandle() = default;
    JSONHandle(std::nullptr_t) {}
    template <class T>
        requires std::derived_from<T, JSONNode>
    JSONHandle(std::shared_ptr<T> node) : node_(std::move(node)) {}
    // The implicit conversions into a node.
    template <JSONScalarValue T>
    JSONHandle(T&& value) : node_(ToNode(std::forward<T>(value))) {}

    const JSONNodePtr& Node() const { return node_; }
    operator const JSONNodePtr&() const { return node_; }
    JSONNode* operator->() const { return node_.get(); }
    // No node at all (a placeholder or a JSON null is not absent).
    bool IsAbsent() const { return !node_; }
    bool IsNullLike() const { return Vorbex::Libs::JSON::IsNullLike(node_); }

    JSONHandle operator[](std::string_view aKey) const { return node_ ? JSONHandle(node_->Get(aKey)) : JSONHandle(); }
    JSONHandle operator[](int aIndex) const { return node_ ? JSONHandle(node_->Get(aIndex)) : JSONHandle(); }

    JSONNODE_TYPE Tag() const { return node_ ? node_->Tag() : JSONNODE_TYPE::None; }
    int Count() const { return node_ ? node_->Count() : 0; }
    bool IsNumber() const { return node_ && node_->IsNumber(); }
    bool IsString() const { return node_ && node_->IsString(); }
    bool IsBoolean() const { return node_ && node_->IsBoolean(); }
    bool IsNull() const { return node_ && node_->IsNull(); }
    bool IsArray() const { return node_ && node_->IsArray(); }
    bool IsObject() const { return node_ && node_->IsObject(); }
    bool IsBinary() const { return node_ && node_->IsBinary(); }

    // Typed accessors (on a placeholder the numeric, flag, array and object reads store).
    std::string Value() const { return node_ ? node_->Value() : std::string(); }
    void SetValue(std::string_view value) const { if (node_) node_->SetValue(value); }
    double AsDouble() const { return node_ ? node_->AsDouble() : 0.0; }
    void SetAsDouble(double value) const { if (node_) node_->SetAsDouble(value); }
    int32_t AsInt() const { return node_ ? node_->AsInt() : 0; }
    void SetAsInt(int32_t value) const { if (node_) node_->SetAsInt(value); }
    int64_t AsLong() const { return node_ ? node_->AsLong() : 0; }
    void SetAsLong(int64_t value) const { if (node_) node_->SetAsLong(value); }
    float AsFloat() const { return node_ ? node_->AsFloat() : 0.0f; }
    void SetAsFloat(float value) const { if (node_) node_->SetAsFloat(value); }
    bool AsBool() const { return node_ ? node_->AsBool() : false; }
    void SetAsBool(bool value) const { if (node_) node_->SetAsBool(value); }
    std::string AsString() const { return node_ ? node_->AsString() : std::string(); }
    void SetAsString(std::string_view value) const { if (node_) node_->SetAsString(value); }
    std::shared_ptr<JSONArray> AsArray() const;
    std::shared_ptr<JSONObject> AsObject() const;
    std::optional<JSONBytes> AsBytes() const { return JSONNode::ToBytes(node_); }

    // The implicit conversions out of a node (0, false or no text for a null-like node; they
    // never store).
    std::optional<std::string> ToText() const { return JSONNode::ToText(node_); }
    double ToDouble() const { return JSONNode::ToDouble(node_); }
    float ToFloat() const { return JSONNode::ToFloat(node_); }
    int32_t ToInt() const { return JSONNode::ToInt(node_); }
    int64_t ToLong() const { return JSONNode::ToLong(node_); }
    bool ToBool() const { return JSONNode::ToBool(node_); }
    std::optional<JSONBytes> ToBytes() const { return JSONNode::ToBytes(node_); }

    // Writes (the indexer sets and Add of the node).
    void Set(std::string_view aKey, const JSONHandle& aValue) const { if (node_) node_->Set(aKey, aValue.node_); }
    void Set(int aIndex, const JSONHandle& aValue) const { if (node_) node_->Set(aIndex, aValue.node_); }
    void Add(std::string_view aKey, const JSONHandle& aItem) const { if (node_) node_->Add(aKey, aItem.node_); }
    void Add(const JSONHandle& aItem) const { if (node_) node_->Add(aItem.node_); }
    JSONHandle Remove(std::string_view aKey) const { return node_ ? JSONHandle(node_->Remove(aKey)) : JSONHandle(); }
    JSONHandle Remove(int aIndex) const { return node_ ? JSONHandle(node_->Remove(aIndex)) : JSONHandle(); }
    JSONHandle Remove(const JSONHandle& aNode) const { return node_ ? JSONHandle(node_->Remove(aNode.node_)) : JSONHandle(); }

    // Object helpers (an object only; anything else has no keys).
    bool Has(std::string_view aKey) const;
    bool GetBool(std::string_view aKey, bool defaultValue) const;
    std::vector<std::string> Keys() const;
    std::vector<JSONNodePtr> Children() const { return node_ ? node_->Children() : std::vector<JSONNodePtr>(); }

    // Compact text ("" for no node) and indented text.
    std::string ToString() const { return node_ ? node_->ToString() : std::string(); }
    std::string ToString(int aIndent) const { return node_ ? node_->ToString(aIndent) : std::string(); }

    // The equality operator.
    friend bool operator==(const JSONHandle& a, const JSONHandle& b) { return JSONNode::AreEqual(a.node_, b.node_); }
    bool operator==(std::nullptr_t) const { return IsNullLike(); }
    bool operator==(std::string_view text) const { return JSONNode::AreEqual(node_, text); }
    bool operator==(const char* text) const { return JSONNode::AreEqual(node_, std::string_view(text)); }
    bool operator==(const std::string& text) const { return JSONNode::AreEqual(node_, std::string_view(text)); }
    bool operator==(bool flag) const { return JSONNode::AreEqualFlag(node_, flag); }
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    bool operator==(T number) const { return JSONNode::AreEqual(node_, static_cast<double>(number)); }

private:
    JSONNodePtr node_;
};

} // namespace Vorbex::Libs::JSON
