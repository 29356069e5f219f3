// The JSON parser as it stood before huge containers were taken in batches, kept only as the
// reference of the differential fuzz target: both must give the same trees and the same errors.
// It builds its containers through their public calls (same rules) instead of their insides.
#include "fuzz/json/LandedParser.h"

#include "foundation/json/JSON.h"

#include "engine/core/Utf8.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONBool.h"
#include "foundation/json/JSONErrors.h"
#include "foundation/json/JSONNodePool.h"
#include "foundation/json/JSONNumber.h"
#include "foundation/json/JSONNumberFormat.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/JSONString.h"

#include <cstring>
#include <functional>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace JsonLanded {

using namespace Vorbex::Libs::JSON;

namespace {

constexpr const char* kTooManyClosing = "JSON Parse: Too many closing brackets";
constexpr const char* kQuotesMessedUp = "JSON Parse: Quotation marks seems to be messed up.";
constexpr const char* kTooDeep = "JSON Parse: Nesting is too deep";
constexpr const char* kTrailingBackslash = "JSON Parse: Backslash at the end of the text";
constexpr const char* kBadUnicodeEscape = "JSON Parse: Malformed \\u escape";

// What a unit does outside and inside quotes; "plain" units are gathered in runs.
enum UnitClass : uint8_t { Plain, Quote, Open, Close, Colon, Comma, Drop, Backslash };

struct UnitTables {
    uint8_t outside[256] = {};
    uint8_t inside[256] = {};
    constexpr UnitTables() {
        outside[static_cast<unsigned char>('"')] = Quote;
        outside[static_cast<unsigned char>('{')] = Open;
        outside[static_cast<unsigned char>('[')] = Open;
        outside[static_cast<unsigned char>('}')] = Close;
        outside[static_cast<unsigned char>(']')] = Close;
        outside[static_cast<unsigned char>(':')] = Colon;
        outside[static_cast<unsigned char>(',')] = Comma;
        outside[static_cast<unsigned char>('\n')] = Drop;
        outside[static_cast<unsigned char>('\r')] = Drop;
        outside[static_cast<unsigned char>(' ')] = Drop;
        outside[static_cast<unsigned char>('\t')] = Drop;
        outside[static_cast<unsigned char>('\\')] = Backslash;
        inside[static_cast<unsigned char>('"')] = Quote;
        inside[static_cast<unsigned char>('\n')] = Drop;
        inside[static_cast<unsigned char>('\r')] = Drop;
        inside[static_cast<unsigned char>('\\')] = Backslash;
    }
};
constexpr UnitTables kUnits;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Four hexadecimal digits at text[at], or -1.
int32_t ReadHex4(std::string_view text, size_t at) {
    if (at + 4 > text.size()) return -1;
    int32_t value = 0;
    for (size_t k = 0; k < 4; ++k) {
        const int digit = HexDigit(text[at + k]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Decodes the escape whose backslash is at text[i] (inside quotes) into out; returns the units
// consumed. A \u pair of surrogates becomes one character; a lone surrogate becomes U+FFFD.
size_t DecodeEscape(std::string_view text, size_t i, char* out, size_t& outLength) {
    if (i + 1 >= text.size()) throw JSONParseError(kTrailingBackslash);
    const char c = text[i + 1];
    switch (c) {
    case 'b': out[0] = '\b'; outLength = 1; return 2;
    case 'f': out[0] = '\f'; outLength = 1; return 2;
    case 'n': out[0] = '\n'; outLength = 1; return 2;
    case 'r': out[0] = '\r'; outLength = 1; return 2;
    case 't': out[0] = '\t'; outLength = 1; return 2;
    case 'u': {
        const int32_t unit = ReadHex4(text, i + 2);
        if (unit < 0) throw JSONFormatError(kBadUnicodeEscape);
        const auto high = static_cast<char32_t>(unit);
        if (Engine::Utf8::IsHighSurrogate(high) && i + 7 < text.size() && text[i + 6] == '\\' && text[i + 7] == 'u') {
            const int32_t low = ReadHex4(text, i + 8);
            if (low < 0) throw JSONFormatError(kBadUnicodeEscape);
            if (Engine::Utf8::IsLowSurrogate(static_cast<char32_t>(low))) {
                outLength = Engine::Utf8::Encode(Engine::Utf8::CombineSurrogates(high, static_cast<char32_t>(low)), out);
                return 12;
            }
        }
        // A lone surrogate has no UTF-8 form: Encode writes U+FFFD.
        outLength = Engine::Utf8::Encode(high, out);
        return 6;
    }
    default: {
        // The unit after the backslash is kept as itself (a multi-byte character stays whole:
        // its continuation bytes follow as plain units).
        out[0] = c;
        outLength = 1;
        return 2;
    }
    }
}

// The first unit at or after i that is not plain inside quotes (a quote, a backslash, a line
// break), or n. Texts run long; sixteen units are looked at in one step where the machine can.
size_t SkipPlainInside(const char* data, size_t i, size_t n) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    for (; i + 16 <= n; i += 16) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(units, quote), _mm_cmpeq_epi8(units, backslash)),
                                             _mm_or_si128(_mm_cmpeq_epi8(units, lineFeed), _mm_cmpeq_epi8(units, carriageReturn)));
        if (const int mask = _mm_movemask_epi8(special)) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    while (i < n && kUnits.inside[static_cast<unsigned char>(data[i])] == Plain) ++i;
    return i;
}

// True when text (which starts and ends with a quote) is exactly one string literal.
bool IsOneLiteral(std::string_view text) {
    size_t i = 1;
    while (i < text.size() - 1) {
        if (text[i] == '\\') i += 2;
        else if (text[i] == '"') return false;
        else ++i;
    }
    return i == text.size() - 1;
}

// The text of a string literal's inside, read with the in-quote rules.
std::string DecodeLiteral(std::string_view inside) {
    std::string out;
    out.reserve(inside.size());
    size_t i = 0;
    while (i < inside.size()) {
        const char c = inside[i];
        if (c == '\n' || c == '\r') { ++i; continue; }
        if (c != '\\') { out += c; ++i; continue; }
        char decoded[4];
        size_t length = 0;
        i += DecodeEscape(inside, i, decoded, length);
        out.append(decoded, length);
    }
    return out;
}

// The plain values of one container (texts, numbers, flags) share one block: one allocation in
// place of one per value, laid out side by side in the order they are read. Each value is still a
// node of its own to every caller: its pointer shares the block's ownership (an aliasing
// shared_ptr), so a value outlives its container while anyone holds it, and the block goes once
// the last of its values is let go. Two values or fewer are cheaper as nodes of their own.
class ScalarBlock {
public:
    ScalarBlock(uint32_t texts, uint32_t numbers, uint32_t flags) {
        if (texts + numbers + flags < 3) return;
        void* storage = JSONNodePool::Allocate(Bytes(texts, numbers, flags));
        header_ = ::new (storage) Header{texts, numbers, flags, 0, 0, 0};
        // Should the owner not be made, it runs Release on the storage (nothing built yet).
        owner_ = std::shared_ptr<void>(storage, Release{}, JSONNodeAllocator<char>());
        char* cursor = static_cast<char*>(storage) + sizeof(Header);
        texts_ = reinterpret_cast<JSONString*>(cursor);
        numbers_ = reinterpret_cast<JSONNumber*>(cursor + texts * sizeof(JSONString));
        flags_ = reinterpret_cast<JSONBool*>(cursor + texts * sizeof(JSONString) + numbers * sizeof(JSONNumber));
    }

    JSONNodePtr Text(const char* data, size_t length) {
        if (header_ == nullptr) return MakeNode<JSONString>(data, length);
        JSONString* node = ::new (texts_ + header_->builtTexts) JSONString(data, length);
        ++header_->builtTexts;
        return Share(node);
    }
    JSONNodePtr Number(double value) {
        if (header_ == nullptr) return MakeNode<JSONNumber>(value);
        return Share(::new (numbers_ + header_->builtNumbers++) JSONNumber(value));
    }
    JSONNodePtr Flag(bool value) {
        if (header_ == nullptr) return MakeNode<JSONBool>(value);
        return Share(::new (flags_ + header_->builtFlags++) JSONBool(value));
    }

private:
    struct Header {
        uint32_t texts, numbers, flags;
        // Built so far: the release destroys only these (a text that failed to build is raw).
        uint32_t builtTexts, builtNumbers, builtFlags;
    };
    static_assert(sizeof(Header) % alignof(JSONString) == 0 && sizeof(JSONString) % alignof(JSONNumber) == 0 &&
                  sizeof(JSONNumber) % alignof(JSONBool) == 0);

    static size_t Bytes(uint32_t texts, uint32_t numbers, uint32_t flags) {
        return sizeof(Header) + texts * sizeof(JSONString) + numbers * sizeof(JSONNumber) + flags * sizeof(JSONBool);
    }

    struct Release {
        void operator()(void* storage) const noexcept {
            auto* header = static_cast<Header*>(storage);
            auto* texts = reinterpret_cast<JSONString*>(header + 1);
            auto* numbers = reinterpret_cast<JSONNumber*>(texts + header->texts);
            auto* flags = reinterpret_cast<JSONBool*>(numbers + header->numbers);
            for (uint32_t k = 0; k < header->builtTexts; ++k) texts[k].JSONString::~JSONString();
            for (uint32_t k = 0; k < header->builtNumbers; ++k) numbers[k].JSONNumber::~JSONNumber();
            for (uint32_t k = 0; k < header->builtFlags; ++k) flags[k].JSONBool::~JSONBool();
            const size_t bytes = Bytes(header->texts, header->numbers, header->flags);
            header->~Header();
            JSONNodePool::Deallocate(storage, bytes);
        }
    };

    JSONNodePtr Share(JSONNode* node) { return JSONNodePtr(owner_, node); }

    Header* header_ = nullptr;
    std::shared_ptr<void> owner_;
    JSONString* texts_ = nullptr;
    JSONNumber* numbers_ = nullptr;
    JSONBool* flags_ = nullptr;
};

} // namespace

class JSONParser {
public:
    explicit JSONParser(std::string_view text) : s_(text) {}

    JSONNodePtr Run() {
        const char* const data = s_.data();
        const size_t n = s_.size();
        size_t i = 0;
        while (i < n) {
            switch (kUnits.outside[static_cast<unsigned char>(data[i])]) {
            case Plain: {
                size_t j = i + 1;
                while (j < n && kUnits.outside[static_cast<unsigned char>(data[j])] == Plain) ++j;
                AppendSlice(i, j);
                i = j;
                break;
            }
            case Quote:
                quoted_ = true;
                i = ReadQuoted(i + 1);
                // Most quoted pieces are keys: take the colon here rather than on another turn.
                if (i < n && data[i] == ':') {
                    TakeKey();
                    ++i;
                }
                break;
            case Open:
                OpenContainer(data[i] == '{');
                ++i;
                break;
            case Close:
                CloseContainer();
                ++i;
                break;
            case Colon:
                TakeKey();
                ++i;
                break;
            case Comma:
                AddToken();
                ClearKey();
                ClearToken();
                ++i;
                break;
            case Drop:
                ++i;
                break;
            case Backslash: {
                // Outside quotes a backslash and the character after it are dropped.
                i += 1;
                if (i < n) {
                    const auto lead = static_cast<unsigned char>(data[i]);
                    i += 1;
                    if (lead >= 0xC0)
                        while (i < n && (static_cast<unsigned char>(data[i]) & 0xC0) == 0x80) ++i;
                }
                break;
            }
            }
        }
        if (stack_.empty()) return std::move(lastClosed_);
        // Containers still open are returned as they are.
        for (size_t k = stack_.size(); k-- > 0;) Fill(stack_[k]);
        return std::move(stack_.back().node);
    }

private:
    // The inside of a quoted piece, from i (just past the opening quote) to just past the closing one.
    size_t ReadQuoted(size_t i) {
        const char* const data = s_.data();
        const size_t n = s_.size();
        for (;;) {
            const size_t j = SkipPlainInside(data, i, n);
            if (j > i) AppendSlice(i, j);
            if (j >= n) throw JSONParseError(kQuotesMessedUp);
            switch (kUnits.inside[static_cast<unsigned char>(data[j])]) {
            case Quote: return j + 1;
            case Drop: i = j + 1; break;
            default: {
                char decoded[4];
                size_t length = 0;
                i = j + DecodeEscape(s_, j, decoded, length);
                AppendBytes(decoded, length);
                break;
            }
            }
        }
    }

    // --- the pending token: a slice of the input while it is contiguous, else a buffer -----
    void AppendSlice(size_t begin, size_t end) {
        if (useBuffer_) {
            buffer_.append(s_.data() + begin, end - begin);
        } else if (sliceLength_ == 0) {
            sliceBegin_ = begin;
            sliceLength_ = end - begin;
        } else if (sliceBegin_ + sliceLength_ == begin) {
            sliceLength_ += end - begin;
        } else {
            SpillToBuffer();
            buffer_.append(s_.data() + begin, end - begin);
        }
    }
    void AppendBytes(const char* bytes, size_t length) {
        if (!useBuffer_) SpillToBuffer();
        buffer_.append(bytes, length);
    }
    void SpillToBuffer() {
        useBuffer_ = true;
        buffer_.assign(s_.data() + sliceBegin_, sliceLength_);
    }
    std::string_view Token() const {
        return useBuffer_ ? std::string_view(buffer_) : std::string_view(s_.data() + sliceBegin_, sliceLength_);
    }
    void ClearToken() {
        sliceLength_ = 0;
        useBuffer_ = false;
        buffer_.clear();
        quoted_ = false;
    }

    // --- the pending key ---------------------------------------------------------------------
    void TakeKey() {
        if (useBuffer_) {
            keyBuffer_.swap(buffer_);
            key_ = keyBuffer_;
        } else {
            key_ = std::string_view(s_.data() + sliceBegin_, sliceLength_);
        }
        ClearToken();
    }
    void ClearKey() { key_ = std::string_view(); }

    // --- elements waiting for their container to close -----------------------------------------
    // An element is a finished node (a container) or a plain value still to be built; texts are
    // positions in the input, or in the arena when they were pieced together, so each text is
    // copied once, into its node. Keys wait the same way.
    enum class Kind : uint8_t { Node, Text, Number, Flag };
    struct Text {
        size_t offset;
        size_t length;
        bool inArena;
    };
    struct Pending {
        Text key;
        Kind kind;
        bool flag;
        double number;
        Text text;
        JSONNodePtr node;
    };

    Text Place(std::string_view text) {
        if (std::greater_equal<const char*>()(text.data(), s_.data()) && std::less_equal<const char*>()(text.data(), s_.data() + s_.size()))
            return Text{static_cast<size_t>(text.data() - s_.data()), text.size(), false};
        const size_t offset = arena_.size();
        arena_.append(text);
        return Text{offset, text.size(), true};
    }
    std::string_view View(const Text& text) const {
        return std::string_view((text.inArena ? arena_.data() : s_.data()) + text.offset, text.length);
    }

    // The elements of open containers wait on one scratch stack and are built into their
    // container, at its exact size, when it closes.
    struct Frame {
        JSONNodePtr node;
        size_t scratchStart;
        bool isObject;
        uint32_t texts = 0, numbers = 0, flags = 0;
    };

    void OpenContainer(bool isObject) {
        if (stack_.size() >= static_cast<size_t>(JSON::MaxDepth)) throw JSONParseError(kTooDeep);
        JSONNodePtr container;
        if (isObject) container = MakeNode<JSONObject>();
        else container = MakeNode<JSONArray>();
        if (current_ != nullptr) AddNode(JSONNodePtr(container));
        current_ = container.get();
        currentIsObject_ = isObject;
        stack_.push_back(Frame{std::move(container), pending_.size(), isObject});
        ClearKey();
        ClearToken();
    }

    void CloseContainer() {
        if (stack_.empty()) throw JSONParseError(kTooManyClosing);
        AddToken();
        ClearKey();
        ClearToken();
        Frame closed = std::move(stack_.back());
        stack_.pop_back();
        Fill(closed);
        if (!stack_.empty()) {
            current_ = stack_.back().node.get();
            currentIsObject_ = stack_.back().isObject;
        } else {
            lastClosed_ = std::move(closed.node);  // stays current
            arena_.clear();
        }
    }

    void Fill(const Frame& open) {
        const size_t begin = open.scratchStart;
        const size_t end = pending_.size();
        ScalarBlock block(open.texts, open.numbers, open.flags);
        if (open.isObject) {
            auto& object = static_cast<JSONObject&>(*open.node);
            // A repeated key keeps its first place and takes the last value. Keys are rarely
            // repeated: one whose length and ends no earlier key shares is appended unsearched.
            uint64_t seen = 0;
            for (size_t k = begin; k < end; ++k) {
                const std::string_view key = View(pending_[k].key);
                const uint64_t bit = uint64_t{1} << ((key.size() * 7 + static_cast<unsigned char>(key.front()) * 3 +
                                                      static_cast<unsigned char>(key.back())) & 63);
                if ((seen & bit) == 0) {
                    seen |= bit;
                    object.Set(key, Build(pending_[k], block));
                } else {
                    object.Set(key, Build(pending_[k], block));
                }
            }
        } else {
            auto& array = static_cast<JSONArray&>(*open.node);
            for (size_t k = begin; k < end; ++k) array.Add(Build(pending_[k], block));
        }
        pending_.resize(begin);
    }

    JSONNodePtr Build(Pending& element, ScalarBlock& block) {
        switch (element.kind) {
        case Kind::Text: {
            const std::string_view text = View(element.text);
            return block.Text(text.data(), text.size());
        }
        case Kind::Number: return block.Number(element.number);
        case Kind::Flag: return block.Flag(element.flag);
        case Kind::Node: break;
        }
        return std::move(element.node);
    }

    // Elements go into the current container by that container's Add rules (an object drops an
    // element without a key). Once the outermost container has closed it takes elements directly.
    bool Takes() const { return !currentIsObject_ || !key_.empty(); }
    void AddPending(Pending&& element) {
        if (currentIsObject_) element.key = Place(key_);
        pending_.push_back(std::move(element));
    }
    void AddNode(JSONNodePtr node) {
        if (!Takes()) return;
        if (stack_.empty()) return AddNow(std::move(node));
        AddPending(Pending{{}, Kind::Node, false, 0, {}, std::move(node)});
    }
    void AddNow(JSONNodePtr node) {
        if (currentIsObject_) static_cast<JSONObject*>(current_)->Set(key_, std::move(node));
        else static_cast<JSONArray*>(current_)->Add(std::move(node));
    }
    void AddText() {
        if (stack_.empty()) {
            if (useBuffer_) return AddNow(MakeNode<JSONString>(std::move(buffer_)));
            return AddNow(MakeNode<JSONString>(s_.data() + sliceBegin_, sliceLength_));
        }
        ++stack_.back().texts;
        AddPending(Pending{{}, Kind::Text, false, 0, Place(Token()), nullptr});
    }
    void AddNumber(double number) {
        if (stack_.empty()) return AddNow(MakeNode<JSONNumber>(number));
        ++stack_.back().numbers;
        AddPending(Pending{{}, Kind::Number, false, number, {}, nullptr});
    }
    void AddFlag(bool flag) {
        if (stack_.empty()) return AddNow(MakeNode<JSONBool>(flag));
        ++stack_.back().flags;
        AddPending(Pending{{}, Kind::Flag, flag, 0, {}, nullptr});
    }

    static bool IsWord(std::string_view token, const char* lower) {
        const size_t length = std::strlen(lower);
        if (token.size() != length) return false;
        for (size_t k = 0; k < length; ++k) {
            char c = token[k];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
            if (c != lower[k]) return false;
        }
        return true;
    }

    // The pending token as an element of the current container, by that container's Add rules:
    // objects drop empty keys, empty texts and nulls; arrays drop nulls only.
    void AddToken() {
        const std::string_view token = Token();
        if (current_ == nullptr || (token.empty() && !quoted_) || !Takes()) return;
        double number = 0;
        if (quoted_) {
            if (currentIsObject_ && token.empty()) return;
            AddText();
        } else if (JSONNumberFormat::TryReadExact(token, number)) {
            // Most numbers; words and the rarer number forms follow.
            AddNumber(number);
        } else if (IsWord(token, "true")) {
            AddFlag(true);
        } else if (IsWord(token, "false")) {
            AddFlag(false);
        } else if (IsWord(token, "null")) {
            return;
        } else if (const auto read = JSONNumberFormat::Read(token)) {
            AddNumber(*read);
        } else {
            AddText();
        }
    }

    std::string_view s_;
    std::vector<Frame> stack_;
    std::vector<Pending> pending_;
    JSONNode* current_ = nullptr;
    bool currentIsObject_ = false;
    JSONNodePtr lastClosed_;

    size_t sliceBegin_ = 0;
    size_t sliceLength_ = 0;
    bool useBuffer_ = false;
    bool quoted_ = false;
    std::string buffer_;

    std::string_view key_;
    std::string keyBuffer_;
    // Pieced-together texts and keys of the open containers.
    std::string arena_;
};

JSONNodePtr Parse(std::string_view aJSON) {
    if (aJSON.empty()) return nullptr;
    std::string unwrapped;
    if (aJSON.size() >= 2 && aJSON.front() == '"' && aJSON.back() == '"') {
        // A JSON text sent as a JSON string: read the literal with the in-quote rules, so its
        // texts keep their spaces and quotes, then read what it holds. Anything else wrapped in
        // quotes just loses them.
        if (IsOneLiteral(aJSON)) {
            unwrapped = DecodeLiteral(aJSON.substr(1, aJSON.size() - 2));
            return Parse(unwrapped);
        }
        aJSON = aJSON.substr(1, aJSON.size() - 2);
    }
    JSONParser parser(aJSON);
    return parser.Run();
}

} // namespace JsonLanded
