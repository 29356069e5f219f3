#include "foundation/json/JSONArray.h"

#include "foundation/json/JSONLazyCreator.h"
#include "foundation/json/JSONNodePool.h"

namespace Vorbex::Libs::JSON {

namespace {

// How many children ahead a walk asks the memory system for a child, and then for its list of
// children (by which time the child itself has arrived).
constexpr size_t kAhead = 8;
constexpr size_t kListAhead = 4;

} // namespace

JSONArray::~JSONArray() {
    // From the back, each element released and dropped in one step.
    WalkBackAhead(m_List.size(), [this](size_t i) -> const JSONNodePtr& { return m_List[i]; }, [this](size_t) { m_List.pop_back(); });
}

JSONNodePtr JSONArray::Get(int aIndex) {
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= m_List.size()) return MakeNode<JSONLazyCreator>(Self());
    return m_List[static_cast<size_t>(aIndex)];
}

void JSONArray::Set(int aIndex, JSONNodePtr aValue) {
    if (IsNullLike(aValue)) return;
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= m_List.size()) {
        m_List.push_back(std::move(aValue));
        ++version_;
        return;
    }
    m_List[static_cast<size_t>(aIndex)] = std::move(aValue);
}

JSONNodePtr JSONArray::Get(std::string_view) { return MakeNode<JSONLazyCreator>(Self()); }

void JSONArray::Set(std::string_view, JSONNodePtr aValue) { Add(std::move(aValue)); }

void JSONArray::Add(std::string_view, JSONNodePtr aItem) { Add(std::move(aItem)); }

void JSONArray::Add(JSONNodePtr aItem) {
    if (IsNullLike(aItem)) return;
    m_List.push_back(std::move(aItem));
    ++version_;
}

JSONNodePtr JSONArray::Remove(int aIndex) {
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= m_List.size()) return nullptr;
    JSONNodePtr removed = std::move(m_List[static_cast<size_t>(aIndex)]);
    m_List.erase(m_List.begin() + aIndex);
    ++version_;
    return removed;
}

JSONNodePtr JSONArray::Remove(const JSONNodePtr& aNode) {
    const JSONNodePtr result = aNode;  // aNode may be the stored reference itself
    for (size_t i = 0; i < m_List.size(); ++i) {
        if (m_List[i]->Equals(aNode)) {
            Remove(static_cast<int>(i));
            break;
        }
    }
    return result;
}

bool JSONArray::Contains(const JSONNodePtr& node) const {
    for (const auto& element : m_List)
        if (element->Equals(node)) return true;
    return false;
}

std::string JSONArray::Value() const { return ToString(); }

void JSONArray::WriteToStringBuilder(std::string& aSB, int aIndent, int aIndentInc, JSON_TEXTMODE aMode) const {
    if (inline_) aMode = JSON_TEXTMODE::Compact;
    const bool indented = aMode == JSON_TEXTMODE::Indent;
    aSB += '[';
    const size_t count = m_List.size();
    for (size_t i = 0; i < count && i < kAhead; ++i) __builtin_prefetch(m_List[i].get());
    for (size_t i = 0; i < count && i < kListAhead; ++i) m_List[i]->Prefetch();
    for (size_t i = 0; i < count; ++i) {
        const auto& element = m_List[i];
        // Nodes sit apart in memory; asking for them a few ahead hides most of the wait.
        if (i + kAhead < count) __builtin_prefetch(m_List[i + kAhead].get());
        if (i + kListAhead < count) m_List[i + kListAhead]->Prefetch();
        if (i > 0) aSB += ',';
        if (indented) {
            aSB += '\n';
            WriteIndent(aSB, aIndent + aIndentInc);
        }
        element->WriteToStringBuilder(aSB, aIndent + aIndentInc, aIndentInc, aMode);
    }
    if (indented) {
        aSB += '\n';
        WriteIndent(aSB, aIndent);
    }
    aSB += ']';
}

} // namespace Vorbex::Libs::JSON
