/*
 * Gives every node kind its fallback behaviour, plus the static conversions, equality and text
 * escaping. By default a node holds nothing: lookups return null, writes are ignored, and the
 * typed accessors work through the text of Value and SetValue, so a kind that overrides those two
 * gets the rest. The static conversions and node equality sort out null-likes before they call a
 * virtual method, because a typed read on a placeholder would change its parent. Escape copies
 * plain stretches whole and relies on SkipPlain to find the next unit that needs work.
 */
#include "foundation/json/JSONNode.h"

#include "foundation/json/JSON.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONBinary.h"
#include "foundation/json/JSONBool.h"
#include "foundation/json/JSONLazyCreator.h"
#include "foundation/json/JSONNodePool.h"
#include "foundation/json/JSONNull.h"
#include "foundation/json/JSONNumber.h"
#include "foundation/json/JSONNumberFormat.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/JSONString.h"

#include <cstring>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vorbex::Libs::JSON {

// These factories are out of line because ToNode in the header sees no concrete node types.
JSONNodePtr MakeNumberNode(double value) { return MakeNode<JSONNumber>(value); }
JSONNodePtr MakeFlagNode(bool value) { return MakeNode<JSONBool>(value); }
JSONNodePtr MakeTextNode(std::string text) { return MakeNode<JSONString>(std::move(text)); }
JSONNodePtr MakeBinaryNode(const JSONBytes& bytes) { return MakeNode<JSONBinary>(bytes); }

// Looks only at the tag, so testing a placeholder stores nothing in its parent.
bool IsNullLike(const JSONNode* node) {
    if (node == nullptr) return true;
    const auto tag = node->Tag();
    return tag == JSONNODE_TYPE::NullValue || tag == JSONNODE_TYPE::None;
}

// --- defaults of the base -------------------------------------------------------------------

bool JSONNode::Equals(const JSONNodePtr& other) const { return other.get() == this; }
bool JSONNode::EqualsText(std::string_view) const { return false; }
bool JSONNode::EqualsNumber(double) const { return false; }
bool JSONNode::EqualsFlag(bool) const { return false; }
// Hashes the address, in step with the default Equals, which compares identity; a kind that
// overrides one needs to override the other. The upper half is folded into the lower:
// 0x0000000500000003 gives 3 ^ 5 = 6.
int32_t JSONNode::GetHashCode() const {
    const auto h = std::hash<const void*>{}(this);
    return static_cast<int32_t>(static_cast<uint32_t>(h ^ (h >> 32)));
}

std::string JSONNode::ToString() const {
    std::string text;
    WriteToStringBuilder(text, 0, 0, JSON_TEXTMODE::Compact);
    return text;
}

// The argument is the indent increment; the starting indent is 0.
std::string JSONNode::ToString(int aIndent) const {
    std::string text;
    WriteToStringBuilder(text, 0, aIndent, JSON_TEXTMODE::Indent);
    return text;
}

JSONNodePtr JSONNode::Get(int) { return nullptr; }
void JSONNode::Set(int, JSONNodePtr) {}
JSONNodePtr JSONNode::Get(std::string_view) { return nullptr; }
void JSONNode::Set(std::string_view, JSONNodePtr) {}
std::string JSONNode::Value() const { return std::string(); }
void JSONNode::SetValue(std::string_view) {}
int JSONNode::Count() const { return 0; }
std::string JSONNode::Stringified() const { return Value(); }
bool JSONNode::IsNumber() const { return false; }
bool JSONNode::IsString() const { return false; }
bool JSONNode::IsBoolean() const { return false; }
bool JSONNode::IsNull() const { return false; }
bool JSONNode::IsArray() const { return false; }
bool JSONNode::IsObject() const { return false; }
bool JSONNode::IsBinary() const { return false; }

void JSONNode::Add(std::string_view, JSONNodePtr) {}
// Forwards with an empty key, so a kind that overrides only the keyed Add receives these items
// too. A placeholder overrides both, since a keyless item there has to make an array.
void JSONNode::Add(JSONNodePtr aItem) { Add(std::string_view(), std::move(aItem)); }
JSONNodePtr JSONNode::Accumulate(std::string_view aKey, JSONNodePtr aItem) {
    Add(aKey, std::move(aItem));
    return Self();
}
// Null-likes are skipped but chaining continues: the result is the same node either way.
JSONNodePtr JSONNode::SafeAccumulate(std::string_view aKey, JSONNodePtr aItem) {
    if (IsNullLike(aItem)) return Self();
    return Accumulate(aKey, std::move(aItem));
}
JSONNodePtr JSONNode::Remove(std::string_view) { return nullptr; }
JSONNodePtr JSONNode::Remove(int) { return nullptr; }
// Returns its argument although nothing was removed, unlike the key and index forms, which return
// null.
JSONNodePtr JSONNode::Remove(const JSONNodePtr& aNode) { return aNode; }
std::vector<JSONNodePtr> JSONNode::Children() const { return {}; }

// Text that does not read as a number counts as 0.
double JSONNode::AsDouble() { return JSONNumberFormat::Read(Value()).value_or(0.0); }
void JSONNode::SetAsDouble(double value) { SetValue(JSONNumberFormat::ToText(value)); }
std::optional<JSONBytes> JSONNode::AsBytes() const { return std::nullopt; }
int32_t JSONNode::AsInt() { return SaturatingCast<int32_t>(AsDouble()); }
void JSONNode::SetAsInt(int32_t value) { SetAsDouble(value); }
int64_t JSONNode::AsLong() { return SaturatingCast<int64_t>(AsDouble()); }
// Goes through a double, so integers beyond 2^53 may be rounded: 9007199254740993 becomes
// 9007199254740992.
void JSONNode::SetAsLong(int64_t value) { SetAsDouble(static_cast<double>(value)); }
float JSONNode::AsFloat() { return static_cast<float>(AsDouble()); }
void JSONNode::SetAsFloat(float value) { SetAsDouble(value); }
std::string JSONNode::AsString() { return Value(); }
void JSONNode::SetAsString(std::string_view value) { SetValue(value); }
// Text that ReadFlag does not recognise is true unless it is empty.
bool JSONNode::AsBool() {
    const std::string text = Value();
    if (const auto flag = JSONBool::ReadFlag(text)) return *flag;
    return !text.empty();
}
void JSONNode::SetAsBool(bool value) { SetValue(value ? "true" : "false"); }
// Other kinds give null without reaching the cast. A placeholder overrides this, since its tag is
// None.
std::shared_ptr<JSONArray> JSONNode::AsArray() {
    return Tag() == JSONNODE_TYPE::Array ? std::dynamic_pointer_cast<JSONArray>(Self()) : nullptr;
}
std::shared_ptr<JSONObject> JSONNode::AsObject() {
    return Tag() == JSONNODE_TYPE::Object ? std::dynamic_pointer_cast<JSONObject>(Self()) : nullptr;
}

// --- implicit conversions out of a node -----------------------------------------------------

std::optional<std::string> JSONNode::ToText(const JSONNodePtr& node) {
    // Null-likes give no text at all, which callers can tell apart from an empty string.
    // Containers give their compact JSON, and the tag test is what makes the static_cast to
    // JSONString valid.
    if (IsNullLike(node)) return std::nullopt;
    const auto tag = node->Tag();
    if (tag == JSONNODE_TYPE::String) return static_cast<const JSONString&>(*node).Text();
    if (tag == JSONNODE_TYPE::Object || tag == JSONNODE_TYPE::Array) return node->ToString();
    return node->Value();
}
// The null-like test must come first in these conversions: AsDouble on a placeholder would store a
// 0 in its parent.
double JSONNode::ToDouble(const JSONNodePtr& node) { return IsNullLike(node) ? 0.0 : node->AsDouble(); }
float JSONNode::ToFloat(const JSONNodePtr& node) { return IsNullLike(node) ? 0.0f : node->AsFloat(); }
int32_t JSONNode::ToInt(const JSONNodePtr& node) { return IsNullLike(node) ? 0 : node->AsInt(); }
int64_t JSONNode::ToLong(const JSONNodePtr& node) { return IsNullLike(node) ? 0 : node->AsLong(); }
bool JSONNode::ToBool(const JSONNodePtr& node) { return IsNullLike(node) ? false : node->AsBool(); }
// Needs only the null test, as AsBytes is const and a placeholder keeps the base version, which
// returns nothing.
std::optional<JSONBytes> JSONNode::ToBytes(const JSONNodePtr& node) { return node ? node->AsBytes() : std::nullopt; }

// --- equality operator ----------------------------------------------------------------------

bool JSONNode::AreEqual(const JSONNodePtr& node, const JSONNodePtr& other) {
    if (node == other) return true;
    const bool nodeNull = IsNullLike(node);
    const bool otherNull = IsNullLike(other);
    if (nodeNull && otherNull) return true;
    // A null node here faces a real value, since two null-likes were settled above.
    if (!node) return false;
    return node->Equals(other);
}
// A null node equals no text, not even an empty one, and likewise no number or flag.
bool JSONNode::AreEqual(const JSONNodePtr& node, std::string_view text) { return node && node->EqualsText(text); }
bool JSONNode::AreEqual(const JSONNodePtr& node, double number) { return node && node->EqualsNumber(number); }
// Has its own name because a bool overload of AreEqual would capture string literals: pointer to
// bool is a standard conversion and beats the one to string_view.
bool JSONNode::AreEqualFlag(const JSONNodePtr& node, bool flag) { return node && node->EqualsFlag(flag); }

JSONNodePtr JSONNode::Parse(std::string_view aJSON) { return JSON::Parse(aJSON); }

// --- escaping -------------------------------------------------------------------------------

namespace {

// 0: written as is; 1: short escape; 2: \u00XX (other control units, which strict readers refuse raw).
struct EscapeTable {
    // Indexed by unsigned char. Units from 0x80 up stay 0, so UTF-8 sequences pass through
    // unchanged.
    uint8_t kind[256] = {};
    char shortForm[256] = {};
    constexpr EscapeTable() {
        // Must run before the short forms are set, as \b, \t, \n, \f and \r lie below 0x20 and
        // have to end up as kind 1.
        for (int c = 0; c < 0x20; ++c) kind[c] = 2;
        const auto set = [this](unsigned char c, char e) { kind[c] = 1; shortForm[c] = e; };
        set('"', '"');
        set('\\', '\\');
        set('\b', 'b');
        set('\t', 't');
        set('\n', 'n');
        set('\f', 'f');
        set('\r', 'r');
    }
};
constexpr EscapeTable kEscape;

// The first unit at or after p that needs an escape, or end. Sixteen units are looked at in one
// step where the machine can.
const char* SkipPlain(const char* p, const char* const end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    for (; end - p >= 16; p += 16) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // A control unit is one that the unsigned maximum with 0x1F leaves at 0x1F.
        const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(units, lastControl), lastControl);
        const __m128i special = _mm_or_si128(control, _mm_or_si128(_mm_cmpeq_epi8(units, quote), _mm_cmpeq_epi8(units, backslash)));
        // Bit i of the mask stands for unit i, so the lowest set bit is the first match: mask
        // 0b1000 returns p + 3.
        if (const int mask = _mm_movemask_epi8(special)) return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    // Eight at a time in a machine word: a flag on each unit that is a control unit, a quote or a
    // backslash. Each test flags its first match exactly (only higher units may be flagged
    // falsely), so the lowest flag of the three is the first unit to escape.
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHighs = 0x8080808080808080ULL;
    // XOR turns the sought unit into 0, and subtracting 1 from 0 sets its high bit. The control
    // test subtracts 0x20 instead: 0x0A becomes 0xEA and is flagged, 0x41 becomes 0x21 and is not.
    // The ~ terms drop units that had the high bit set already, such as UTF-8 bytes.
    const auto special = [](uint64_t w) {
        const uint64_t quote = w ^ (kOnes * '"');
        const uint64_t backslash = w ^ (kOnes * '\\');
        return ((w - kOnes * 0x20) & ~w) | ((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash);
    };
    // memcpy allows a load from any alignment.
    const auto load = [](const char* at) {
        uint64_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the lowest flag is the first unit");
    // The flag of unit i is bit 8 * i + 7, so 23 trailing zeros mean unit 2. Fewer than eight
    // units remain for the table loop below.
    for (; end - p >= 8; p += 8) {
        if (const uint64_t flags = special(load(p)) & kHighs) return p + __builtin_ctzll(flags) / 8;
    }
    while (p < end && kEscape.kind[static_cast<unsigned char>(*p)] == 0) ++p;
    return p;
}

} // namespace

// Appends to out without adding the surrounding quotes. text must not view out's own storage,
// since an append may move it. run marks the start of the plain stretch not yet copied: for a"b
// the appends are a, then \", then b.
void JSONNode::Escape(std::string& out, std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* run = p;
    while (p < end) {
        p = SkipPlain(p, end);
        // The last stretch is left to the append after the loop.
        if (p == end) break;
        const auto c = static_cast<unsigned char>(*p);
        const uint8_t kind = kEscape.kind[c];
        out.append(run, static_cast<size_t>(p - run));
        if (kind == 1) {
            const char pair[2] = {'\\', kEscape.shortForm[c]};
            out.append(pair, 2);
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            const char unit[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            out.append(unit, 6);
        }
        // Steps over the escaped unit so that it is not copied raw with the next stretch.
        run = ++p;
    }
    out.append(run, static_cast<size_t>(end - run));
}

} // namespace Vorbex::Libs::JSON
