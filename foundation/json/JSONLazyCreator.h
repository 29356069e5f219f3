#pragma once

#include "foundation/json/JSONNode.h"

namespace Vorbex::Libs::JSON {

// Stands for a missing key or position: null-like, but the first write or typed read through it
// stores into its parent (by the parent's Add rules) and then it lets go of the parent.
class JSONLazyCreator : public JSONNode, public std::enable_shared_from_this<JSONLazyCreator> {
public:
    // For a position of an array (no key), or for a key.
    explicit JSONLazyCreator(JSONNodePtr aNode) : m_Node(std::move(aNode)) {}
    JSONLazyCreator(JSONNodePtr aNode, std::string aKey) : m_Node(std::move(aNode)), m_Key(std::move(aKey)) {}

    using JSONNode::Add;
    using JSONNode::Set;
    using JSONNode::Get;

    JSONNODE_TYPE Tag() const override { return JSONNODE_TYPE::None; }
    bool Equals(const JSONNodePtr& other) const override { return !other || other.get() == this; }
    int32_t GetHashCode() const override { return 0; }

    JSONNodePtr Get(int aIndex) override;
    void Set(int aIndex, JSONNodePtr aValue) override;
    JSONNodePtr Get(std::string_view aKey) override;
    void Set(std::string_view aKey, JSONNodePtr aValue) override;
    void Add(JSONNodePtr aItem) override;
    void Add(std::string_view aKey, JSONNodePtr aItem) override;

    double AsDouble() override;
    void SetAsDouble(double value) override;
    int32_t AsInt() override;
    void SetAsInt(int32_t value) override;
    float AsFloat() override;
    void SetAsFloat(float value) override;
    bool AsBool() override;
    void SetAsBool(bool value) override;
    std::shared_ptr<JSONArray> AsArray() override;
    std::shared_ptr<JSONObject> AsObject() override;
    void WriteToStringBuilder(std::string& aSB, int aIndent, int aIndentInc, JSON_TEXTMODE aMode) const override;

    bool HasParent() const { return m_Node != nullptr; }

protected:
    JSONNodePtr Self() const override { return std::const_pointer_cast<JSONLazyCreator>(weak_from_this().lock()); }

private:
    template <class T>
    std::shared_ptr<T> Store(std::shared_ptr<T> aVal);

    JSONNodePtr m_Node;
    std::optional<std::string> m_Key;
};

} // namespace Vorbex::Libs::JSON
