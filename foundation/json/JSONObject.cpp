/*
 * Implements an object node over m_Dict, an ordered map reached both by key and by position. Keyed
 * Set and Add filter what comes in and store through Put, while the Remove overloads all end in
 * the one taking an index. Those two endpoints raise version_ when the key set changes, which
 * makes a running const_iterator throw, so new code that adds or drops keys must do the same.
 * Writing recurses through the children, handing down indent and mode.
 */
#include "foundation/json/JSONObject.h"

#include "foundation/json/JSONBinary.h"
#include "foundation/json/JSONLazyCreator.h"
#include "foundation/json/JSONNodePool.h"
#include "foundation/json/JSONString.h"

namespace Vorbex::Libs::JSON {

namespace {

// How many children ahead a walk asks the memory system for a child, and then for its list of
// children (by which time the child itself has arrived).
constexpr size_t kAhead = 8;
constexpr size_t kListAhead = 4;

// Add drops a value whose implicit text form is empty; only these two kinds can have one.
bool TextFormIsEmpty(const JSONNode& node) {
    switch (node.Tag()) {
    case JSONNODE_TYPE::String: return static_cast<const JSONString&>(node).Text().empty();
    case JSONNODE_TYPE::Binary: return static_cast<const JSONBinary&>(node).Text().empty();
    default: return false;
    }
}

} // namespace

JSONObject::~JSONObject() {
    // From the back, each entry released and dropped in one step.
    WalkBackAhead(m_Dict.size(), [this](size_t i) -> const JSONNodePtr& { return m_Dict.At(i).second; }, [this](size_t) { m_Dict.PopBack(); });
}

JSONNodePtr JSONObject::Get(int aIndex) {
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= m_Dict.size()) return nullptr;
    return m_Dict.At(static_cast<size_t>(aIndex)).second;
}

// Leaves version_ alone because the keys stay as they are, so a walk in progress remains valid.
void JSONObject::Set(int aIndex, JSONNodePtr aValue) {
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= m_Dict.size() || IsNullLike(aValue)) return;
    m_Dict.At(static_cast<size_t>(aIndex)).second = std::move(aValue);
}

JSONNodePtr JSONObject::Get(std::string_view aKey) {
    if (const auto* found = m_Dict.Find(aKey)) return *found;
    // A missing key gives a placeholder tied to this object and the key, not nullptr as a bad
    // index does; the lookup itself inserts nothing. Self() is empty unless a shared_ptr owns this
    // object.
    return MakeNode<JSONLazyCreator>(Self(), std::string(aKey));
}

void JSONObject::Set(std::string_view aKey, JSONNodePtr aValue) {
    if (IsNullLike(aValue)) return;
    Put(aKey, std::move(aValue));
}

void JSONObject::Put(std::string_view aKey, JSONNodePtr aItem) {
    // The second member is true only for a new key; replacing a value does not disturb walks.
    if (m_Dict.InsertOrAssign(aKey, std::move(aItem)).second) ++version_;
}

void JSONObject::Add(std::string_view aKey, JSONNodePtr aItem) {
    // The null-like test must stay first, since the later ones dereference aItem.
    if (IsNullLike(aItem) || aItem->IsNull() || aKey.empty() || TextFormIsEmpty(*aItem)) return;
    Put(aKey, std::move(aItem));
}

// The empty key is refused by the keyed Add, so an item without a key is not stored.
void JSONObject::Add(JSONNodePtr aItem) { Add(std::string_view(), std::move(aItem)); }

void JSONObject::AddStringified(std::string_view aKey, const JSONNodePtr& aItem) {
    if (IsNullLike(aItem)) return;
    Add(aKey, MakeNode<JSONString>(aItem->Stringified()));
}

JSONNodePtr JSONObject::Remove(std::string_view aKey) {
    const auto i = m_Dict.IndexOf(aKey);
    if (i < 0) return nullptr;
    return Remove(static_cast<int>(i));
}

JSONNodePtr JSONObject::Remove(int aIndex) {
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= m_Dict.size()) return nullptr;
    // Taken out before EraseAt destroys the entry, so the caller receives the node.
    JSONNodePtr removed = std::move(m_Dict.At(static_cast<size_t>(aIndex)).second);
    m_Dict.EraseAt(static_cast<size_t>(aIndex));
    ++version_;
    return removed;
}

// Drops only the first equal child and returns aNode, which may be a different instance from the
// one stored.
JSONNodePtr JSONObject::Remove(const JSONNodePtr& aNode) {
    for (size_t i = 0; i < m_Dict.size(); ++i) {
        if (JSONNode::AreEqual(m_Dict.At(i).second, aNode)) {
            const JSONNodePtr result = aNode;  // aNode may be the stored reference itself
            Remove(static_cast<int>(i));
            return result;
        }
    }
    return nullptr;
}

std::vector<JSONNodePtr> JSONObject::Children() const {
    std::vector<JSONNodePtr> children;
    children.reserve(m_Dict.size());
    for (const auto& entry : m_Dict) children.push_back(entry.second);
    return children;
}

std::vector<std::string> JSONObject::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_Dict.size());
    for (const auto& entry : m_Dict) keys.push_back(entry.first);
    return keys;
}

bool JSONObject::GetBool(std::string_view key, bool defaultValue) const {
    const auto* found = m_Dict.Find(key);
    // A key that is present is converted whatever its kind; defaultValue covers only absence.
    return found ? JSONNode::ToBool(*found) : defaultValue;
}

std::string JSONObject::Value() const { return ToString(); }

void JSONObject::WriteToStringBuilder(std::string& aSB, int aIndent, int aIndentInc, JSON_TEXTMODE aMode) const {
    if (inline_) aMode = JSON_TEXTMODE::Compact;
    const bool indented = aMode == JSON_TEXTMODE::Indent;
    aSB += '{';
    const size_t count = m_Dict.size();
    // Primes the children the main loop never asks for: with 10 entries it starts at index 8, so 0
    // to 7 are requested here.
    for (size_t i = 0; i < count && i < kAhead; ++i) __builtin_prefetch(m_Dict.At(i).second.get());
    for (size_t i = 0; i < count && i < kListAhead; ++i) m_Dict.At(i).second->Prefetch();
    for (size_t i = 0; i < count; ++i) {
        const auto& [key, value] = m_Dict.At(i);
        // Nodes sit apart in memory; asking for them a few ahead hides most of the wait.
        if (i + kAhead < count) __builtin_prefetch(m_Dict.At(i + kAhead).second.get());
        // This call reads the child itself, hence the shorter distance; stored pointers must not
        // be empty.
        if (i + kListAhead < count) m_Dict.At(i + kListAhead).second->Prefetch();
        if (i > 0) aSB += ',';
        if (indented) {
            aSB += '\n';
            WriteIndent(aSB, aIndent + aIndentInc);
        }
        aSB += '"';
        Escape(aSB, key);
        aSB += '"';
        if (indented) aSB += " : ";
        else aSB += ':';
        value->WriteToStringBuilder(aSB, aIndent + aIndentInc, aIndentInc, aMode);
    }
    // The closing brace returns to the object's own indent: with aIndent 0 and aIndentInc 2, keys
    // sit at 2 and the brace at 0. An empty object also gets this line break.
    if (indented) {
        aSB += '\n';
        WriteIndent(aSB, aIndent);
    }
    aSB += '}';
}

} // namespace Vorbex::Libs::JSON
