#include "foundation/json/JSON.h"

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONBool.h"
#include "foundation/json/JSONErrors.h"
#include "foundation/json/JSONNodePool.h"
#include "foundation/json/JSONNumber.h"
#include "foundation/json/JSONNumberFormat.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/JSONString.h"

#include <cstring>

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

size_t AppendUtf8(char* out, uint32_t cp) {
    if (cp < 0x80) { out[0] = static_cast<char>(cp); return 1; }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

// Decodes the escape whose backslash is at text[i] (inside quotes) into out; returns the units
// consumed. A \u pair of surrogates becomes one character; a lone surrogate has no UTF-8 form
// and becomes U+FFFD.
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
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 7 < text.size() && text[i + 6] == '\\' && text[i + 7] == 'u') {
            const int32_t low = ReadHex4(text, i + 8);
            if (low < 0) throw JSONFormatError(kBadUnicodeEscape);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                const uint32_t cp = 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) + (static_cast<uint32_t>(low) - 0xDC00);
                outLength = AppendUtf8(out, cp);
                return 12;
            }
        }
        const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
        outLength = AppendUtf8(out, surrogate ? 0xFFFD : static_cast<uint32_t>(unit));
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

} // namespace

class JSONParser {
public:
    explicit JSONParser(std::string_view text) : s_(text) {}

    JSONNodePtr Run() {
        const char* const data = s_.data();
        const size_t n = s_.size();
        size_t i = 0;
        bool inQuote = false;
        while (i < n) {
            if (!inQuote) {
                switch (kUnits.outside[static_cast<unsigned char>(data[i])]) {
                case Plain: {
                    size_t j = i + 1;
                    while (j < n && kUnits.outside[static_cast<unsigned char>(data[j])] == Plain) ++j;
                    AppendSlice(i, j);
                    i = j;
                    break;
                }
                case Quote:
                    inQuote = true;
                    quoted_ = true;
                    ++i;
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
            } else {
                size_t j = i;
                while (j < n && kUnits.inside[static_cast<unsigned char>(data[j])] == Plain) ++j;
                if (j > i) AppendSlice(i, j);
                i = j;
                if (i >= n) break;
                switch (kUnits.inside[static_cast<unsigned char>(data[i])]) {
                case Quote:
                    inQuote = false;
                    ++i;
                    break;
                case Drop:
                    ++i;
                    break;
                default: {
                    char decoded[4];
                    size_t length = 0;
                    i += DecodeEscape(s_, i, decoded, length);
                    AppendBytes(decoded, length);
                    break;
                }
                }
            }
        }
        if (inQuote) throw JSONParseError(kQuotesMessedUp);
        if (stack_.empty()) return std::move(lastClosed_);
        // Containers still open are returned as they are.
        for (size_t k = stack_.size(); k-- > 0;) Fill(stack_[k]);
        return std::move(stack_.back().node);
    }

private:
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
    std::string TakeTokenText() {
        if (!useBuffer_) return std::string(s_.data() + sliceBegin_, sliceLength_);
        std::string text = std::move(buffer_);
        buffer_ = std::string();
        return text;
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

    // --- containers ----------------------------------------------------------------------------
    // The elements of open containers wait on scratch stacks and move into their container, at
    // its exact size, when it closes.
    struct Frame {
        JSONNodePtr node;
        size_t scratchStart;
        bool isObject;
    };

    void OpenContainer(bool isObject) {
        if (stack_.size() >= static_cast<size_t>(JSON::MaxDepth)) throw JSONParseError(kTooDeep);
        JSONNodePtr container;
        if (isObject) container = MakeNode<JSONObject>();
        else container = MakeNode<JSONArray>();
        if (current_ != nullptr) AddElement(JSONNodePtr(container));
        current_ = container.get();
        currentIsObject_ = isObject;
        stack_.push_back(Frame{std::move(container), isObject ? entries_.size() : elements_.size(), isObject});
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
        }
    }

    void Fill(const Frame& open) {
        if (open.isObject) {
            auto& object = static_cast<JSONObject&>(*open.node);
            object.m_Dict.Reserve(entries_.size() - open.scratchStart);
            // A repeated key keeps its first place and takes the last value.
            for (size_t k = open.scratchStart; k < entries_.size(); ++k) {
                PendingEntry& entry = entries_[k];
                const char* base = entry.inArena ? keyArena_.data() : s_.data();
                object.m_Dict.InsertOrAssign(std::string_view(base + entry.keyOffset, entry.keyLength), std::move(entry.node));
            }
            entries_.resize(open.scratchStart);
            ++object.version_;
        } else {
            auto& array = static_cast<JSONArray&>(*open.node);
            array.m_List.assign(std::make_move_iterator(elements_.begin() + static_cast<std::ptrdiff_t>(open.scratchStart)),
                                std::make_move_iterator(elements_.end()));
            elements_.resize(open.scratchStart);
            ++array.version_;
        }
    }

    // Keys wait as positions in the input (or, when they held escapes, in an arena), so each is
    // copied once, into its object.
    struct PendingEntry {
        size_t keyOffset;
        size_t keyLength;
        bool inArena;
        JSONNodePtr node;
    };
    bool KeyIsInInput() const { return key_.data() >= s_.data() && key_.data() <= s_.data() + s_.size(); }
    size_t KeyOffset() {
        if (KeyIsInInput()) return static_cast<size_t>(key_.data() - s_.data());
        const size_t offset = keyArena_.size();
        keyArena_.append(key_);
        return offset;
    }

    // A node goes into the current container by that container's Add rules (an object drops an
    // element without a key). Once the outermost container has closed it takes elements directly.
    void AddElement(JSONNodePtr node) {
        if (currentIsObject_) {
            if (key_.empty()) return;
            if (stack_.empty()) static_cast<JSONObject*>(current_)->Put(key_, std::move(node));
            else entries_.push_back(PendingEntry{KeyOffset(), key_.size(), !KeyIsInInput(), std::move(node)});
        } else {
            if (stack_.empty()) static_cast<JSONArray*>(current_)->Append(std::move(node));
            else elements_.push_back(std::move(node));
        }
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
        if (current_ == nullptr || (token.empty() && !quoted_)) return;
        if (currentIsObject_ && key_.empty()) return;
        JSONNodePtr node;
        if (quoted_) {
            if (currentIsObject_ && token.empty()) return;
            node = MakeNode<JSONString>(TakeTokenText());
        } else if (IsWord(token, "true")) {
            node = MakeNode<JSONBool>(true);
        } else if (IsWord(token, "false")) {
            node = MakeNode<JSONBool>(false);
        } else if (IsWord(token, "null")) {
            return;
        } else if (const auto number = JSONNumberFormat::Read(token)) {
            node = MakeNode<JSONNumber>(*number);
        } else {
            node = MakeNode<JSONString>(TakeTokenText());
        }
        AddElement(std::move(node));
    }

    std::string_view s_;
    std::vector<Frame> stack_;
    std::vector<PendingEntry> entries_;
    std::vector<JSONNodePtr> elements_;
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
    std::string keyArena_;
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
