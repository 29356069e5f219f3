/*
 * Turns bytes into dash-joined hexadecimal text and back. The text is the only state, so bytes are
 * parsed again on each request.
 */
#include "foundation/json/JSONBinary.h"

namespace Vorbex::Libs::JSON {

JSONBinary::JSONBinary(const JSONBytes& bytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    // n bytes take 3n - 1 characters, so this fits without regrowth.
    _value.reserve(bytes.size() * 3);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) _value += '-';
        _value += hex[bytes[i] >> 4];
        _value += hex[bytes[i] & 15];
    }
}

std::optional<JSONBytes> JSONBinary::Bytes() const {
    JSONBytes bytes;
    if (_value.empty()) return bytes;
    size_t start = 0;
    while (true) {
        const size_t dash = _value.find('-', start);
        const std::string_view piece = std::string_view(_value).substr(start, dash == std::string::npos ? std::string::npos : dash - start);
        // An empty piece comes from a leading, trailing or doubled dash, as in "0A-", and rejects
        // the whole text. A single digit passes: "A" reads as 10.
        if (piece.empty() || piece.size() > 2) return std::nullopt;
        unsigned value = 0;
        for (const char c : piece) {
            unsigned digit;
            if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
            else return std::nullopt;
            // "FF" gives 15, then 15 * 16 + 15 = 255, so two digits always fit a byte.
            value = value * 16 + digit;
        }
        bytes.push_back(static_cast<uint8_t>(value));
        if (dash == std::string::npos) return bytes;
        start = dash + 1;
    }
}

void JSONBinary::WriteToStringBuilder(std::string& aSB, int, int, JSON_TEXTMODE) const { aSB += _value; }

} // namespace Vorbex::Libs::JSON
