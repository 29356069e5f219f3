/*
 * Parses JSON by recursive descent: ParseValue looks at the next character and hands over to the
 * function for that kind, and arrays and objects call it again for their contents. All of them
 * share one cursor, at_, which each leaves just past what it read. The first false travels
 * straight up to Parse, which then drops the partly filled value.
 */
#include "engine/core/JsonReader.h"

#include "engine/core/Utf8.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace Engine {
namespace {

// Bounds the recursion, so deeply nested text fails instead of exhausting the stack. The outermost
// value has depth 0, so depth 64 still parses and 65 does not.
constexpr int kMaxDepth = 64;

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    bool ParseDocument(JsonValue& out) {
        if (!ParseValue(out, 0)) return false;
        SkipSpace();
        // Only white space may follow the value: "1 2" fails here.
        return at_ == text_.size();
    }

private:
    void SkipSpace() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    bool Consume(char c) {
        SkipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool Literal(std::string_view word) {
        // substr stops at the end of the text, so a word cut short just fails to match.
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    bool ParseValue(JsonValue& out, int depth) {
        if (depth > kMaxDepth) return false;
        SkipSpace();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        if (c == '{') return ParseObject(out, depth);
        if (c == '[') return ParseArray(out, depth);
        if (c == '"') {
            out.kind = JsonValue::Kind::String;
            return ParseString(out.text);
        }
        if (Literal("true")) {
            out.kind = JsonValue::Kind::Bool;
            out.flag = true;
            return true;
        }
        if (Literal("false")) {
            out.kind = JsonValue::Kind::Bool;
            // The flag is not written, nor is the kind for null below: out must be a freshly made
            // value, as each caller here passes.
            return true;
        }
        if (Literal("null")) return true;
        return ParseNumber(out);
    }

    bool ParseNumber(JsonValue& out) {
        const std::size_t start = at_;
        // Gathers the whole run of number characters first; strtod must then use up all of it.
        // "1-2" is taken as one run, strtod stops after the 1, and the parse fails.
        while (at_ < text_.size() && std::string_view("+-0123456789.eE").find(text_[at_]) != std::string_view::npos)
            ++at_;
        if (start == at_) return false;
        // strtod needs a terminated string, which a view does not promise.
        const std::string digits(text_.substr(start, at_ - start));
        char* end = nullptr;
        out.number = std::strtod(digits.c_str(), &end);
        out.kind = JsonValue::Kind::Number;
        return end == digits.c_str() + digits.size();
    }

    bool ParseHex(std::uint32_t& code) {
        if (at_ + 4 > text_.size()) return false;
        auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
        // from_chars stops quietly at the first character that is not a hex digit, so "12G4" is
        // caught by the end check.
        if (error != std::errc() || end != text_.data() + at_ + 4) return false;
        at_ += 4;
        return true;
    }

    bool ParseString(std::string& out) {
        ++at_; // the opening quote
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char e = text_[at_++];
            switch (e) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                std::uint32_t code = 0;
                if (!ParseHex(code)) return false;
                if (Utf8::IsHighSurrogate(code) && Literal("\\u")) {
                    std::uint32_t low = 0;
                    if (!ParseHex(low) || !Utf8::IsLowSurrogate(low)) return false;
                    code = Utf8::CombineSurrogates(code, low);
                }
                Utf8::Append(out, code);
                break;
            }
            default: return false;
            }
        }
        return false;
    }

    bool ParseArray(JsonValue& out, int depth) {
        ++at_;
        out.kind = JsonValue::Kind::Array;
        // The empty array is settled here because the loop wants a value after each comma, which
        // also makes "[1,]" fail.
        if (Consume(']')) return true;
        do {
            out.items.emplace_back();
            if (!ParseValue(out.items.back(), depth + 1)) return false;
        } while (Consume(','));
        return Consume(']');
    }

    bool ParseObject(JsonValue& out, int depth) {
        ++at_;
        out.kind = JsonValue::Kind::Object;
        if (Consume('}')) return true;
        do {
            SkipSpace();
            if (at_ >= text_.size() || text_[at_] != '"') return false;
            std::string key;
            if (!ParseString(key) || !Consume(':')) return false;
            // Keys and values grow in step, so that Find can use a key's index for its value.
            out.keys.push_back(std::move(key));
            out.values.emplace_back();
            if (!ParseValue(out.values.back(), depth + 1)) return false;
        } while (Consume(','));
        return Consume('}');
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

const JsonValue* JsonValue::Find(std::string_view key) const {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // With a repeated key the first one wins: {"a":1,"a":2} gives 1. The pointer leads into
        // values, so it lasts only while that list is unchanged.
        if (keys[i] == key) return &values[i];
    }
    return nullptr;
}

std::optional<JsonValue> JsonReader::Parse(std::string_view text) {
    JsonValue value;
    if (!Parser(text).ParseDocument(value)) return std::nullopt;
    return value;
}

} // namespace Engine
