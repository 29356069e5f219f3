#pragma once

#include "foundation/json/JSONErrors.h"
#include "foundation/json/JSONNode.h"
#include "foundation/json/JSONNodePool.h"
#include "foundation/json/OrderedMap.h"

namespace Vorbex::Libs::JSON {

class JSONParser;

// Object node: keys in insertion order; replacing a value keeps its key's place.
class JSONObject : public JSONNode, public std::enable_shared_from_this<JSONObject> {
public:
    using Entry = std::pair<std::string, JSONNodePtr>;

    // Live walk over the entries; a change of the key set while walking raises JSONEnumerationError.
    class const_iterator {
    public:
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        const_iterator(const JSONObject* owner, size_t index) : owner_(owner), index_(index), version_(owner->version_) {}
        const Entry& operator*() const { Check(); return owner_->m_Dict.At(index_); }
        const Entry* operator->() const { return &**this; }
        const_iterator& operator++() { Check(); ++index_; return *this; }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
    private:
        void Check() const {
            if (owner_->version_ != version_) throw JSONEnumerationError("JSON object changed while its entries were walked");
        }
        const JSONObject* owner_ = nullptr;
        size_t index_ = 0;
        uint32_t version_ = 0;
    };

    JSONObject() = default;
    ~JSONObject() override;

    using JSONNode::Add;
    using JSONNode::Set;
    using JSONNode::Get;

    JSONNODE_TYPE Tag() const override { return JSONNODE_TYPE::Object; }
    bool IsObject() const override { return true; }

    JSONNodePtr Get(int aIndex) override;
    void Set(int aIndex, JSONNodePtr aValue) override;
    JSONNodePtr Get(std::string_view aKey) override;
    void Set(std::string_view aKey, JSONNodePtr aValue) override;

    std::string Value() const override;
    int Count() const override { return static_cast<int>(m_Dict.size()); }
    void Add(std::string_view aKey, JSONNodePtr aItem) override;
    void Add(JSONNodePtr aItem) override;
    JSONNodePtr Remove(std::string_view aKey) override;
    JSONNodePtr Remove(int aIndex) override;
    JSONNodePtr Remove(const JSONNodePtr& aNode) override;
    std::vector<JSONNodePtr> Children() const override;
    void WriteToStringBuilder(std::string& aSB, int aIndent, int aIndentInc, JSON_TEXTMODE aMode) const override;

    // Its text is never empty and never a number.
    double AsDouble() override { return 0; }
    bool AsBool() override { return true; }

    // Stores the Stringified text of aItem as a string node, by the Add rules.
    void AddStringified(std::string_view aKey, const JSONNodePtr& aItem);
    bool Has(std::string_view aKey) const { return m_Dict.Contains(aKey); }
    std::vector<std::string> Keys() const;
    // The key's value as a flag (implicit conversion) when present, else defaultValue.
    bool GetBool(std::string_view key, bool defaultValue) const;

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_Dict.size()); }

protected:
    JSONNodePtr Self() const override { return std::const_pointer_cast<JSONObject>(weak_from_this().lock()); }

private:
    void Prefetch() const override {
        if (!m_Dict.empty()) __builtin_prefetch(&m_Dict.At(0));
    }

    friend class JSONParser;
    void Put(std::string_view aKey, JSONNodePtr aItem);

    OrderedMap<std::string, JSONNodePtr, OrderedMapHash<std::string>, JSONNodeAllocator<Entry>> m_Dict;
    uint32_t version_ = 0;

public:
    bool inline_ = false;  // written compact, with all it holds, even in indented mode
};

} // namespace Vorbex::Libs::JSON
