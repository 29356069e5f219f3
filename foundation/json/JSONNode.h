#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Vorbex::Libs::JSON {

enum class JSONNODE_TYPE { Array = 1, Object = 2, String = 3, Number = 4, NullValue = 5, Boolean = 6, None = 7, Binary = 8 };
enum class JSON_TEXTMODE { Compact = 0, Indent = 1 };

class JSONNode;
class JSONArray;
class JSONObject;
using JSONNodePtr = std::shared_ptr<JSONNode>;
using JSONBytes = std::vector<uint8_t>;

// Plain values that turn into a node implicitly (text, number, flag, bytes).
template <class T>
concept JSONScalarValue =
    !std::is_convertible_v<T, JSONNodePtr> &&
    (std::is_arithmetic_v<std::remove_cvref_t<T>> || std::is_convertible_v<T, std::string_view> ||
     std::is_same_v<std::remove_cvref_t<T>, std::optional<std::string>> ||
     std::is_same_v<std::remove_cvref_t<T>, JSONBytes>);

JSONNodePtr MakeNumberNode(double value);
JSONNodePtr MakeFlagNode(bool value);
JSONNodePtr MakeTextNode(std::string text);
JSONNodePtr MakeBinaryNode(const JSONBytes& bytes);

// The implicit conversions into a node: text -> string node, number -> number node (as a double),
// flag -> flag node, bytes -> binary node. No text (an empty optional) gives an empty string node.
template <JSONScalarValue T>
JSONNodePtr ToNode(T&& value) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, bool>) return MakeFlagNode(value);
    else if constexpr (std::is_arithmetic_v<D>) return MakeNumberNode(static_cast<double>(value));
    else if constexpr (std::is_same_v<D, std::optional<std::string>>) return MakeTextNode(value.value_or(std::string()));
    else if constexpr (std::is_same_v<D, JSONBytes>) return MakeBinaryNode(value);
    else return MakeTextNode(std::string(std::forward<T>(value)));
}

// No node, a JSON null or a placeholder.
bool IsNullLike(const JSONNode* node);
inline bool IsNullLike(const JSONNodePtr& node) { return IsNullLike(node.get()); }

// Abstract node of the JSON tree. Nodes are shared (std::make_shared, or MakeNode for pooled
// storage): the same node may sit in several containers and be held by callers at once; nothing
// is copied on insertion. A tree is for one thread at a time.
class JSONNode {
public:
    JSONNode() = default;
    JSONNode(const JSONNode&) = delete;
    JSONNode& operator=(const JSONNode&) = delete;
    virtual ~JSONNode() = default;

    // Equality against another node, a text, a number or a flag (see JSONNode::AreEqual for the
    // operator, which handles null-likes first).
    virtual bool Equals(const JSONNodePtr& other) const;
    virtual bool EqualsText(std::string_view text) const;
    virtual bool EqualsNumber(double number) const;
    virtual bool EqualsFlag(bool flag) const;
    virtual int32_t GetHashCode() const;
    virtual std::string ToString() const;

    // Indexers: a null reference is "no node".
    virtual JSONNodePtr Get(int aIndex);
    virtual void Set(int aIndex, JSONNodePtr aValue);
    virtual JSONNodePtr Get(std::string_view aKey);
    virtual void Set(std::string_view aKey, JSONNodePtr aValue);

    virtual std::string Value() const;
    virtual void SetValue(std::string_view aValue);
    virtual int Count() const;
    virtual std::string Stringified() const;
    virtual bool IsNumber() const;
    virtual bool IsString() const;
    virtual bool IsBoolean() const;
    virtual bool IsNull() const;
    virtual bool IsArray() const;
    virtual bool IsObject() const;
    virtual bool IsBinary() const;

    virtual void Add(std::string_view aKey, JSONNodePtr aItem);
    virtual void Add(JSONNodePtr aItem);
    // Add, then this node for chaining (a value node, which adds nothing, gives no node).
    virtual JSONNodePtr Accumulate(std::string_view aKey, JSONNodePtr aItem);
    virtual JSONNodePtr SafeAccumulate(std::string_view aKey, JSONNodePtr aItem);
    virtual JSONNodePtr Remove(std::string_view aKey);
    virtual JSONNodePtr Remove(int aIndex);
    virtual JSONNodePtr Remove(const JSONNodePtr& aNode);
    // A snapshot: changing the node afterwards does not disturb it.
    virtual std::vector<JSONNodePtr> Children() const;

    virtual std::string ToString(int aIndent) const;
    virtual void WriteToStringBuilder(std::string& aSB, int aIndent, int aIndentInc, JSON_TEXTMODE aMode) const = 0;
    virtual JSONNODE_TYPE Tag() const = 0;

    // Typed accessors. On a placeholder the numeric, flag, array and object reads store the
    // default into the parent, hence non-const.
    virtual double AsDouble();
    virtual void SetAsDouble(double value);
    virtual std::optional<JSONBytes> AsBytes() const;
    virtual int32_t AsInt();
    virtual void SetAsInt(int32_t value);
    virtual int64_t AsLong();
    virtual void SetAsLong(int64_t value);
    virtual float AsFloat();
    virtual void SetAsFloat(float value);
    virtual std::string AsString();
    virtual void SetAsString(std::string_view value);
    virtual bool AsBool();
    virtual void SetAsBool(bool value);
    virtual std::shared_ptr<JSONArray> AsArray();
    virtual std::shared_ptr<JSONObject> AsObject();

    // Plain values in place of nodes.
    template <JSONScalarValue T>
    void Set(std::string_view aKey, T&& aValue) { Set(aKey, ToNode(std::forward<T>(aValue))); }
    template <JSONScalarValue T>
    void Set(int aIndex, T&& aValue) { Set(aIndex, ToNode(std::forward<T>(aValue))); }
    template <JSONScalarValue T>
    void Add(std::string_view aKey, T&& aItem) { Add(aKey, ToNode(std::forward<T>(aItem))); }
    template <JSONScalarValue T>
    void Add(T&& aItem) { Add(ToNode(std::forward<T>(aItem))); }
    template <JSONScalarValue T>
    JSONNodePtr Accumulate(std::string_view aKey, T&& aItem) { return Accumulate(aKey, ToNode(std::forward<T>(aItem))); }
    template <JSONScalarValue T>
    JSONNodePtr SafeAccumulate(std::string_view aKey, T&& aItem) { return SafeAccumulate(aKey, ToNode(std::forward<T>(aItem))); }

    // The implicit conversions out of a node (never store into a parent).
    static std::optional<std::string> ToText(const JSONNodePtr& node);
    static double ToDouble(const JSONNodePtr& node);
    static float ToFloat(const JSONNodePtr& node);
    static int32_t ToInt(const JSONNodePtr& node);
    static int64_t ToLong(const JSONNodePtr& node);
    static bool ToBool(const JSONNodePtr& node);
    static std::optional<JSONBytes> ToBytes(const JSONNodePtr& node);

    // The equality operator: same reference, or both null-like, or the node's Equals.
    static bool AreEqual(const JSONNodePtr& node, const JSONNodePtr& other);
    static bool AreEqual(const JSONNodePtr& node, std::string_view text);
    static bool AreEqual(const JSONNodePtr& node, double number);
    static bool AreEqualFlag(const JSONNodePtr& node, bool flag);

    static JSONNodePtr Parse(std::string_view aJSON);

    // Appends text escaped for a quoted JSON string.
    static void Escape(std::string& out, std::string_view text);

protected:
    // A shared pointer to this node, for the kinds that hand themselves out (containers and
    // placeholders); value nodes do not keep one, which saves a weak reference per value.
    virtual JSONNodePtr Self() const { return nullptr; }

private:
    friend class JSONArray;
    friend class JSONObject;
    // Asks the memory system for what a walk over this node reads first (a container's list of
    // children), so a container can warm its children's lists a few children ahead.
    virtual void Prefetch() const {}
    // Walks children count-1 down to 0 (at(i) is the i-th child's pointer), calling visit(i) on
    // each, with children asked for a few ahead and then their own lists, since releasing a tree
    // is a walk over scattered nodes. Values built into one shared block (a parsed container's
    // texts, numbers, flags) sit side by side and hold no list: past the first of such a run
    // nothing is asked for.
    template <class At, class Visit>
    static void WalkBackAhead(size_t count, const At& at, const Visit& visit) {
        constexpr size_t kAhead = 8;      // children ahead for the child itself
        constexpr size_t kListAhead = 4;  // and for its list (by then the child has arrived)
        const auto child = [&](size_t k) -> const JSONNodePtr& { return at(count - 1 - k); };
        // Asks for the k-th child of the walk when it starts a run; says whether it does.
        const auto look = [&](size_t k) {
            const bool starts = k == 0 || child(k).owner_before(child(k - 1)) || child(k - 1).owner_before(child(k));
            if (starts) __builtin_prefetch(child(k).get());
            return starts;
        };
        uint32_t starts = 0;  // bit j: the (k + j)-th child of the walk starts a run
        for (size_t k = 0; k < count && k < kAhead; ++k)
            if (look(k)) starts |= uint32_t{1} << k;
        for (size_t k = 0; k < count && k < kListAhead; ++k)
            if ((starts >> k) & 1) child(k)->Prefetch();
        for (size_t k = 0; k < count; ++k) {
            if (k + kAhead < count && look(k + kAhead)) starts |= uint32_t{1} << kAhead;
            if (k + kListAhead < count && ((starts >> kListAhead) & 1)) child(k + kListAhead)->Prefetch();
            visit(count - 1 - k);
            starts >>= 1;
        }
    }
    static void WriteIndent(std::string& aSB, int count) { aSB.append(count > 0 ? static_cast<size_t>(count) : 0, ' '); }
};

} // namespace Vorbex::Libs::JSON
