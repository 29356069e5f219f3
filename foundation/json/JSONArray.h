/*
 * Keeps the elements of a JSON array in one vector of shared node pointers and lets callers walk
 * them in place. A version counter ties the two together: Append raises it, an iterator copies it
 * when made, and every dereference or step compares the copy with the array's current count.
 * Iterators hold a plain pointer to the array, so the array must outlive them.
 */
#pragma once

#include "foundation/json/JSONErrors.h"
#include "foundation/json/JSONNode.h"
#include "foundation/json/JSONNodePool.h"

namespace Vorbex::Libs::JSON {

class JSONParser;

// Array node: an ordered list of nodes.
class JSONArray : public JSONNode, public std::enable_shared_from_this<JSONArray> {
public:
    // Live walk over the elements; adding or removing while walking raises JSONEnumerationError.
    class const_iterator {
    public:
        using value_type = JSONNodePtr;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        const_iterator(const JSONArray* owner, size_t index) : owner_(owner), index_(index), version_(owner->version_) {}
        const JSONNodePtr& operator*() const { Check(); return owner_->m_List[index_]; }
        const JSONNodePtr* operator->() const { return &**this; }
        const_iterator& operator++() { Check(); ++index_; return *this; }
        // Compares positions only, with no version check. For three elements end() holds index 3
        // and the walk stops there; an append midway is caught by the next dereference or step
        // instead.
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
    private:
        // Needs an owner, so a default-constructed iterator may be compared but not read or
        // stepped. The index is not checked against the size.
        void Check() const {
            if (owner_->version_ != version_) throw JSONEnumerationError("JSON array changed while its elements were walked");
        }
        const JSONArray* owner_ = nullptr;
        size_t index_ = 0;
        uint32_t version_ = 0;
    };

    JSONArray() = default;
    ~JSONArray() override;

    using JSONNode::Add;
    using JSONNode::Set;
    using JSONNode::Get;
    using JSONNode::Remove;

    JSONNODE_TYPE Tag() const override { return JSONNODE_TYPE::Array; }
    bool IsArray() const override { return true; }

    JSONNodePtr Get(int aIndex) override;
    void Set(int aIndex, JSONNodePtr aValue) override;
    JSONNodePtr Get(std::string_view aKey) override;
    void Set(std::string_view aKey, JSONNodePtr aValue) override;

    std::string Value() const override;
    int Count() const override { return static_cast<int>(m_List.size()); }
    void Add(std::string_view aKey, JSONNodePtr aItem) override;
    void Add(JSONNodePtr aItem) override;
    JSONNodePtr Remove(int aIndex) override;
    JSONNodePtr Remove(const JSONNodePtr& aNode) override;
    // Copies the pointers out, so a caller may change the array while walking the result; the
    // nodes stay shared.
    std::vector<JSONNodePtr> Children() const override { return {m_List.begin(), m_List.end()}; }
    void WriteToStringBuilder(std::string& aSB, int aIndent, int aIndentInc, JSON_TEXTMODE aMode) const override;

    double AsDouble() override { return 0; }
    bool AsBool() override { return true; }

    // True when an element equals node under that element's Equals.
    bool Contains(const JSONNodePtr& node) const;

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_List.size()); }

protected:
    // Gives null when no shared_ptr owns the array, such as one on the stack. The cast is needed
    // because a const method gets a pointer to const.
    JSONNodePtr Self() const override { return std::const_pointer_cast<JSONArray>(weak_from_this().lock()); }

private:
    void Prefetch() const override {
        if (!m_List.empty()) __builtin_prefetch(m_List.data());
    }

    friend class JSONParser;
    // Stores the item unchecked, null included.
    void Append(JSONNodePtr aItem) {
        m_List.push_back(std::move(aItem));
        ++version_;
    }

    std::vector<JSONNodePtr, JSONNodeAllocator<JSONNodePtr>> m_List;
    uint32_t version_ = 0;

public:
    bool inline_ = false;  // written compact, with all it holds, even in indented mode
};

} // namespace Vorbex::Libs::JSON
