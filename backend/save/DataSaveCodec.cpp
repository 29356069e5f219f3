/*
 * Reads and writes the JSON text in which saved values are kept. DataSaveReader walks the text
 * with one position: Peek, Accept and Expect look at the next character after white space, and the
 * Read methods consume a whole value. Malformed input ends in Fail, which throws
 * DataSaveFormatError, so the readers need no error results. The codec's number methods build on
 * this reader, and floating values are written so that reading them back gives the same number.
 */
#include "backend/save/DataSaveCodec.h"

#include "engine/core/JsonQuote.h"
#include "engine/core/Utf8.h"


namespace Vorbex::Services::CustomUserData {
namespace {

// Bounds the recursion of SkipValue, so deeply nested text ends in an error instead of exhausting
// the stack. The outermost value has depth 0; depth 512 is still read and 513 is refused.
constexpr int kMaxDepth = 512;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
template <class F>
void WriteShortest(std::string& out, F value) {
    // Non-finite values have no JSON number: they are written as the texts the serializer reads back.
    if (std::isnan(value)) {
        out += "\"NaN\"";
    } else if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
        char buffer[64];
        // std::to_chars without a precision writes the shortest text that reads back to the same
        // value, whatever the locale; 64 characters are ample for a float or double.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, result.ptr);
    }
}

template <class F>
F ReadShortest(DataSaveReader& in) {
    // A quoted text is accepted for the three non-finite names that WriteShortest produces; other
    // texts fail.
    if (in.Peek() == '"') {
        const std::string text = in.ReadString();
        if (text == "NaN") return std::numeric_limits<F>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<F>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<F>::infinity();
        in.Fail("a number");
    }
    const std::string_view token = in.ReadNumberToken();
    F value{};
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token must be used up: "1-2" is gathered as one token, but parsing stops after the
    // 1 and it is refused. "1e999" is refused as out of range.
    if (result.ec != std::errc() || result.ptr != token.data() + token.size()) in.Fail("a number in range");
    return value;
}

} // namespace

void DataSaveReader::SkipSpace() {
    while (position_ < text_.size() && IsSpace(text_[position_])) ++position_;
}

bool DataSaveReader::AtEnd() {
    SkipSpace();
    return position_ >= text_.size();
}

char DataSaveReader::Peek() {
    SkipSpace();
    // '\0' stands for the end of the text, so callers can compare the result without checking the
    // length.
    return position_ < text_.size() ? text_[position_] : '\0';
}

void DataSaveReader::Expect(char c) {
    if (!Accept(c)) Fail(std::string("'") + c + "'");
}

bool DataSaveReader::Accept(char c) {
    // AtEnd tells a real '\0' in the text from the one Peek returns at the end. Nothing but white
    // space is consumed on a mismatch.
    if (Peek() != c || AtEnd()) return false;
    ++position_;
    return true;
}

bool DataSaveReader::AcceptNull() {
    // Peek has moved past white space, so the comparison starts at the word. Near the end substr
    // gives a shorter piece, which simply does not match.
    if (Peek() != 'n' || text_.substr(position_, 4) != "null") return false;
    position_ += 4;
    return true;
}

bool DataSaveReader::ReadBool() {
    SkipSpace();
    if (text_.substr(position_, 4) == "true") {
        position_ += 4;
        return true;
    }
    if (text_.substr(position_, 5) == "false") {
        position_ += 5;
        return false;
    }
    Fail("true or false");
}

// Gathers characters that can occur in a number without checking their order; the conversion done
// by the caller does that. At least one is required, so the token is not empty.
std::string_view DataSaveReader::ReadNumberToken() {
    SkipSpace();
    const std::size_t start = position_;
    while (position_ < text_.size() && IsNumberChar(text_[position_])) ++position_;
    if (position_ == start) Fail("a number");
    return text_.substr(start, position_ - start);
}

std::string DataSaveReader::ReadString() {
    Expect('"');
    std::string out;
    while (true) {
        if (position_ >= text_.size()) Fail("the end of a text");
        const char c = text_[position_++];
        if (c == '"') return out;
        if (c != '\\') {
            // Bytes outside escapes are copied as they are, so UTF-8 sequences pass through
            // unchanged.
            out += c;
            continue;
        }
        if (position_ >= text_.size()) Fail("an escape");
        const char e = text_[position_++];
        switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            auto unit = [this]() -> std::uint32_t {
                if (position_ + 4 > text_.size()) Fail("four hexadecimal digits");
                std::uint32_t value = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = HexValue(text_[position_++]);
                    if (digit < 0) Fail("four hexadecimal digits");
                    value = value * 16 + static_cast<std::uint32_t>(digit);
                }
                return value;
            };
            std::uint32_t code = unit();
            if (Engine::Utf8::IsHighSurrogate(code)) {
                if (text_.substr(position_, 2) != "\\u") Fail("a low surrogate");
                position_ += 2;
                const std::uint32_t low = unit();
                if (!Engine::Utf8::IsLowSurrogate(low)) Fail("a low surrogate");
                code = Engine::Utf8::CombineSurrogates(code, low);
            } else if (Engine::Utf8::IsLowSurrogate(code)) {
                Fail("a high surrogate first");
            }
            Engine::Utf8::Append(out, code);
            break;
        }
        default: Fail("an escape");
        }
    }
}

void DataSaveReader::SkipValue() { SkipValue(0); }

// Moves past one value of whatever kind without building it. Strings, words and brackets are still
// checked on the way, so the position ends right after the value.
void DataSaveReader::SkipValue(int depth) {
    if (depth > kMaxDepth) Fail("less nesting");
    const char c = Peek();
    if (c == '{') {
        ++position_;
        if (Accept('}')) return;
        do {
            ReadString();
            Expect(':');
            SkipValue(depth + 1);
        } while (Accept(','));
        Expect('}');
    } else if (c == '[') {
        ++position_;
        if (Accept(']')) return;
        // A comma calls for another value, so "[1,]" fails at the bracket, where a number is
        // expected.
        do SkipValue(depth + 1);
        while (Accept(','));
        Expect(']');
    } else if (c == '"') {
        ReadString();
    } else if (c == 't' || c == 'f') {
        ReadBool();
    } else if (!AcceptNull()) {
        ReadNumberToken();
    }
}

void DataSaveReader::Fail(std::string_view what) const {
    // The position is the byte offset reached so far, which may lie just after the offending
    // character, since some reads advance before checking.
    throw DataSaveFormatError("Cannot read the saved value at position " + std::to_string(position_) +
                              ": expected " + std::string(what));
}

void DataSaveCodec::WriteString(std::string& out, std::string_view text) { Engine::AppendJsonQuoted(out, text); }

void DataSaveCodec::WriteFloating(std::string& out, double value) { WriteShortest(out, value); }
// The float overload matters: 0.1f is written as 0.1, while widening it to double first would
// write 0.10000000149011612.
void DataSaveCodec::WriteFloating(std::string& out, float value) { WriteShortest(out, value); }

// Judges the value and not the spelling: "3.0" gives 3 and "1e3" gives 1000, while "2.5" gives
// nothing. Failure is returned and not thrown, which leaves the reaction to the caller. Beyond
// 2^53 a double cannot hold every whole number, so 9007199254740993 comes back as
// 9007199254740992.
std::optional<double> DataSaveCodec::ReadWholeNumber(std::string_view token) {
    double value = 0;
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    if (result.ec != std::errc() || result.ptr != token.data() + token.size()) return std::nullopt;
    if (!std::isfinite(value) || value != std::trunc(value)) return std::nullopt;
    return value;
}

double DataSaveCodec::ReadDouble(DataSaveReader& in) { return ReadShortest<double>(in); }
float DataSaveCodec::ReadFloat(DataSaveReader& in) { return ReadShortest<float>(in); }

} // namespace Vorbex::Services::CustomUserData
