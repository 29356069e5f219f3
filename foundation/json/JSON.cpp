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

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vorbex::Libs::JSON {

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
        char* values = nullptr;
        owner_ = std::allocate_shared<Header>(TailAllocator<Header>(ValueBytes(texts, numbers, flags), &values), texts, numbers, flags);
        header_ = owner_.get();
        header_->values = values;
        texts_ = reinterpret_cast<JSONString*>(values);
        numbers_ = reinterpret_cast<JSONNumber*>(values + texts * sizeof(JSONString));
        flags_ = reinterpret_cast<JSONBool*>(values + texts * sizeof(JSONString) + numbers * sizeof(JSONNumber));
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
    // Sits in the block's control block; the values follow in the same allocation.
    struct Header {
        Header(uint32_t t, uint32_t n, uint32_t f) : texts(t), numbers(n), flags(f) {}
        Header(const Header&) = delete;
        Header& operator=(const Header&) = delete;
        // Destroys only the values built (a text that failed to build is raw).
        ~Header() {
            auto* textNodes = reinterpret_cast<JSONString*>(values);
            auto* numberNodes = reinterpret_cast<JSONNumber*>(textNodes + texts);
            auto* flagNodes = reinterpret_cast<JSONBool*>(numberNodes + numbers);
            for (uint32_t k = 0; k < builtTexts; ++k) textNodes[k].JSONString::~JSONString();
            for (uint32_t k = 0; k < builtNumbers; ++k) numberNodes[k].JSONNumber::~JSONNumber();
            for (uint32_t k = 0; k < builtFlags; ++k) flagNodes[k].JSONBool::~JSONBool();
        }
        char* values = nullptr;
        uint32_t texts, numbers, flags;
        uint32_t builtTexts = 0, builtNumbers = 0, builtFlags = 0;
    };
    static_assert(sizeof(JSONString) % alignof(JSONNumber) == 0 && sizeof(JSONNumber) % alignof(JSONBool) == 0);

    static size_t ValueBytes(uint32_t texts, uint32_t numbers, uint32_t flags) {
        return texts * sizeof(JSONString) + numbers * sizeof(JSONNumber) + flags * sizeof(JSONBool);
    }

    // Pooled storage for the control block with room for the values behind it; the one
    // allocation it makes reports where that room starts.
    template <class T>
    struct TailAllocator {
        using value_type = T;
        TailAllocator(size_t tail, char** tailAt) noexcept : tailBytes(tail), tailOut(tailAt) {}
        template <class U>
        TailAllocator(const TailAllocator<U>& other) noexcept : tailBytes(other.tailBytes), tailOut(other.tailOut) {}
        T* allocate(size_t n) {
            static_assert(alignof(T) <= 8 && alignof(JSONString) <= 8, "pooled blocks are 8-byte aligned");
            const size_t head = (n * sizeof(T) + 7) & ~size_t{7};
            char* block = static_cast<char*>(JSONNodePool::Allocate(head + tailBytes));
            *tailOut = block + head;
            return reinterpret_cast<T*>(block);
        }
        void deallocate(T* block, size_t n) noexcept {
            JSONNodePool::Deallocate(block, ((n * sizeof(T) + 7) & ~size_t{7}) + tailBytes);
        }
        template <class U>
        bool operator==(const TailAllocator<U>& other) const noexcept { return tailBytes == other.tailBytes; }

        size_t tailBytes;
        char** tailOut;  // only read by allocate, during the block's making
    };

    JSONNodePtr Share(JSONNode* node) { return JSONNodePtr(owner_, node); }

    Header* header_ = nullptr;
    std::shared_ptr<Header> owner_;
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
        for (size_t k = stack_.size(); k-- > 0;) Fill(stack_[k], false);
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
    // Where a text lies: an offset into the input, or (top bit set) into the arena.
    struct Text {
        size_t offset;
        size_t length;
    };
    static constexpr size_t kInArena = size_t{1} << (sizeof(size_t) * 8 - 1);
    // Plain data, so the waiting list is written and dropped as bytes; a finished node waits
    // in a list of its own and is named here by its place there.
    struct Pending {
        Text key;
        union {
            Text text;
            double number;
            bool flag;
            size_t node;
        };
        Kind kind;
    };

    Text Place(std::string_view text) {
        if (std::greater_equal<const char*>()(text.data(), s_.data()) && std::less_equal<const char*>()(text.data(), s_.data() + s_.size()))
            return Text{static_cast<size_t>(text.data() - s_.data()), text.size()};
        const size_t offset = arena_.size();
        arena_.append(text);
        return Text{offset | kInArena, text.size()};
    }
    std::string_view View(const Text& text) const {
        const char* const base = (text.offset & kInArena) != 0 ? arena_.data() : s_.data();
        return std::string_view(base + (text.offset & ~kInArena), text.length);
    }

    // The elements of an open container wait on one scratch stack and are built into it when it
    // closes, so a small container gets its exact size and one block for its plain values. A
    // container that holds kBatch waiting elements takes them at once and goes on, so the
    // scratch stays small and the cost per element the same however large a container grows.
    static constexpr size_t kBatch = 128;
    // The keys of an object taken in batches: every key is appended at once, and a key that may
    // repeat an earlier one (its bit in a small filter was set) is settled when the object
    // closes, in one pass. A table of all keys, looked up per key, would be far apart in memory.
    struct BatchKeys {
        std::vector<uint64_t> hashes;  // of every entry, in order
        std::vector<uint64_t> filter;  // two bits of one word per hash, some sixteen bits per key
        std::vector<size_t> suspects;  // entries whose bits were both set already

        bool Note(uint64_t hash) {
            if ((hashes.size() + 1) * 16 > filter.size() * 64) {
                filter.assign(std::max<size_t>(filter.size() * 2, 64), 0);
                for (const uint64_t earlier : hashes) Mark(filter, earlier);
            }
            hashes.push_back(hash);
            return Mark(filter, hash);
        }
        // Sets the hash's bits in a filter of a power-of-two size; true when both were set.
        static bool Mark(std::vector<uint64_t>& filter, uint64_t hash) {
            uint64_t& word = filter[(hash >> 12) & (filter.size() - 1)];
            const uint64_t bits = (uint64_t{1} << (hash & 63)) | (uint64_t{1} << ((hash >> 6) & 63));
            const bool seen = (word & bits) == bits;
            word |= bits;
            return seen;
        }
        static bool Holds(const std::vector<uint64_t>& filter, uint64_t hash) {
            const uint64_t bits = (uint64_t{1} << (hash & 63)) | (uint64_t{1} << ((hash >> 6) & 63));
            return (filter[(hash >> 12) & (filter.size() - 1)] & bits) == bits;
        }
    };

    struct Frame {
        JSONNodePtr node;
        size_t scratchStart;
        size_t nodesStart;
        size_t arenaStart;
        bool isObject;
        uint32_t texts = 0, numbers = 0, flags = 0;
        size_t waiting = 0;  // elements in the scratch
        std::unique_ptr<BatchKeys> batchKeys;  // once an object is taken in batches
    };

    // A repeated key keeps its first place and takes the last value: the suspects and the
    // entries of the same hashes are compared, and the repeats dropped.
    static void SettleRepeats(JSONObject& object, BatchKeys& keys) {
        if (keys.suspects.empty()) return;
        // The entries that share a hash with a suspect, found through a filter of the suspects'
        // hashes (some 64 bits each), then grouped by hash in order of place.
        size_t words = 1;
        while (words < keys.suspects.size()) words *= 2;
        std::vector<uint64_t> filter(words, 0);
        for (const size_t k : keys.suspects) BatchKeys::Mark(filter, keys.hashes[k]);
        std::vector<std::pair<uint64_t, size_t>> involved;
        for (size_t k = 0; k < keys.hashes.size(); ++k)
            if (BatchKeys::Holds(filter, keys.hashes[k])) involved.emplace_back(keys.hashes[k], k);
        std::sort(involved.begin(), involved.end());

        std::vector<bool> repeats(keys.hashes.size(), false);
        bool any = false;
        for (size_t run = 0; run < involved.size();) {
            size_t runEnd = run + 1;
            while (runEnd < involved.size() && involved[runEnd].first == involved[run].first) ++runEnd;
            for (size_t i = run + 1; i < runEnd; ++i) {
                auto& entry = object.m_Dict.At(involved[i].second);
                for (size_t j = run; j < i; ++j) {
                    auto& earlier = object.m_Dict.At(involved[j].second);
                    if (repeats[involved[j].second] || earlier.first != entry.first) continue;
                    earlier.second = std::move(entry.second);
                    repeats[involved[i].second] = any = true;
                    break;
                }
            }
            run = runEnd;
        }
        if (any) object.m_Dict.EraseMarked(repeats);
    }

    void OpenContainer(bool isObject) {
        if (stack_.size() >= static_cast<size_t>(JSON::MaxDepth)) throw JSONParseError(kTooDeep);
        JSONNodePtr container;
        if (isObject) container = MakeNode<JSONObject>();
        else container = MakeNode<JSONArray>();
        if (current_ != nullptr) AddNode(JSONNodePtr(container));
        current_ = container.get();
        currentIsObject_ = isObject;
        Frame& frame = stack_.emplace_back();
        frame.node = std::move(container);
        frame.scratchStart = pending_.size();
        frame.nodesStart = pendingNodes_.size();
        frame.arenaStart = arena_.size();
        frame.isObject = isObject;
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
        Fill(closed, false);
        if (!stack_.empty()) {
            current_ = stack_.back().node.get();
            currentIsObject_ = stack_.back().isObject;
        } else {
            lastClosed_ = std::move(closed.node);  // stays current
        }
    }

    // Builds the frame's waiting elements into its container and lets go of their scratch (the
    // arena past the frame's start holds only texts of the frame and of containers inside it).
    // More is true when the container stays open for further elements.
    void Fill(Frame& open, bool more) {
        const size_t begin = open.scratchStart;
        const size_t end = pending_.size();
        ScalarBlock block(open.texts, open.numbers, open.flags);
        if (open.isObject) {
            auto& object = static_cast<JSONObject&>(*open.node);
            if (more && !open.batchKeys) open.batchKeys = std::make_unique<BatchKeys>();
            if (open.batchKeys) {
                BatchKeys& keys = *open.batchKeys;
                if (object.m_Dict.empty()) object.m_Dict.Reserve(end - begin);
                for (size_t k = begin; k < end; ++k) {
                    const std::string_view key = View(pending_[k].key);
                    if (keys.Note(std::hash<std::string_view>{}(key))) keys.suspects.push_back(object.m_Dict.size());
                    object.m_Dict.Append(key, Build(pending_[k], block));
                }
                if (!more) SettleRepeats(object, keys);
            } else {
                object.m_Dict.Reserve(end - begin);
                // A repeated key keeps its first place and takes the last value. Keys are rarely
                // repeated: one whose length and ends no earlier key shares is appended unsearched.
                uint64_t seen = 0;
                for (size_t k = begin; k < end; ++k) {
                    const std::string_view key = View(pending_[k].key);
                    const uint64_t bit = uint64_t{1} << ((key.size() * 7 + static_cast<unsigned char>(key.front()) * 3 +
                                                          static_cast<unsigned char>(key.back())) & 63);
                    if ((seen & bit) == 0) {
                        seen |= bit;
                        object.m_Dict.Append(key, Build(pending_[k], block));
                    } else {
                        object.m_Dict.InsertOrAssign(key, Build(pending_[k], block));
                    }
                }
            }
            ++object.version_;
        } else {
            auto& array = static_cast<JSONArray&>(*open.node);
            // Later batches let the list grow by doubling.
            if (array.m_List.empty()) array.m_List.reserve(end - begin);
            for (size_t k = begin; k < end; ++k) array.m_List.push_back(Build(pending_[k], block));
            ++array.version_;
        }
        pending_.resize(begin);
        pendingNodes_.resize(open.nodesStart);
        arena_.resize(open.arenaStart);
        open.texts = open.numbers = open.flags = 0;
        open.waiting = 0;
    }

    [[gnu::always_inline]] JSONNodePtr Build(const Pending& element, ScalarBlock& block) {
        switch (element.kind) {
        case Kind::Text: {
            const std::string_view text = View(element.text);
            return block.Text(text.data(), text.size());
        }
        case Kind::Number: return block.Number(element.number);
        case Kind::Flag: return block.Flag(element.flag);
        case Kind::Node: break;
        }
        return std::move(pendingNodes_[element.node]);
    }

    // Elements go into the current container by that container's Add rules (an object drops an
    // element without a key). Once the outermost container has closed it takes elements directly.
    bool Takes() const { return !currentIsObject_ || !key_.empty(); }
    // A new waiting element of the current container, built in its place (a copy through the
    // stack would stall on the halves just written), its key placed; Added follows once it is
    // filled in.
    Pending& NewPending(Kind kind) {
        Pending& element = pending_.emplace_back();
        element.kind = kind;
        if (currentIsObject_) element.key = Place(key_);
        return element;
    }
    void Added() {
        Frame& open = stack_.back();
        if (++open.waiting >= kBatch) Fill(open, true);
    }
    void AddNode(JSONNodePtr node) {
        if (!Takes()) return;
        if (stack_.empty()) return AddNow(std::move(node));
        NewPending(Kind::Node).node = pendingNodes_.size();
        pendingNodes_.push_back(std::move(node));
        Added();
    }
    void AddNow(JSONNodePtr node) {
        if (currentIsObject_) static_cast<JSONObject*>(current_)->Put(key_, std::move(node));
        else static_cast<JSONArray*>(current_)->Append(std::move(node));
    }
    void AddText() {
        if (stack_.empty()) {
            if (useBuffer_) return AddNow(MakeNode<JSONString>(std::move(buffer_)));
            return AddNow(MakeNode<JSONString>(s_.data() + sliceBegin_, sliceLength_));
        }
        ++stack_.back().texts;
        Pending& element = NewPending(Kind::Text);
        element.text = Place(Token());
        Added();
    }
    void AddNumber(double number) {
        if (stack_.empty()) return AddNow(MakeNode<JSONNumber>(number));
        ++stack_.back().numbers;
        NewPending(Kind::Number).number = number;
        Added();
    }
    void AddFlag(bool flag) {
        if (stack_.empty()) return AddNow(MakeNode<JSONBool>(flag));
        ++stack_.back().flags;
        NewPending(Kind::Flag).flag = flag;
        Added();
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
    std::vector<JSONNodePtr> pendingNodes_;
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

JSONNodePtr JSON::Parse(std::string_view aJSON) {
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

} // namespace Vorbex::Libs::JSON
