#include "foundation/json/JSONNumberFormat.h"

#include <charconv>
#include <cstring>

namespace Vorbex::Libs::JSON {

namespace {

bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether an out-of-range canonical text overflows (rather than underflows).
bool IsHuge(std::string_view canonical) {
    size_t i = canonical[0] == '-' ? 1 : 0;
    int64_t integerDigits = 0;
    int64_t fractionZeros = 0;
    bool seenNonZero = false;
    bool inFraction = false;
    for (; i < canonical.size() && canonical[i] != 'e'; ++i) {
        const char c = canonical[i];
        if (c == '.') { inFraction = true; continue; }
        if (c != '0') seenNonZero = true;
        if (!inFraction && seenNonZero) ++integerDigits;
        if (inFraction && !seenNonZero) ++fractionZeros;
    }
    const int64_t lead = integerDigits > 0 ? integerDigits - 1 : -(fractionZeros + 1);
    int64_t exponent = 0;
    bool negative = false;
    if (i < canonical.size()) {
        ++i;
        if (canonical[i] == '-' || canonical[i] == '+') negative = canonical[i++] == '-';
        for (; i < canonical.size() && exponent < 1000000; ++i) exponent = exponent * 10 + (canonical[i] - '0');
    }
    return lead + (negative ? -exponent : exponent) > 0;
}

constexpr uint64_t kPow10[] = {1,
                               10,
                               100,
                               1000,
                               10000,
                               100000,
                               1000000,
                               10000000,
                               100000000,
                               1000000000,
                               10000000000,
                               100000000000,
                               1000000000000,
                               10000000000000,
                               100000000000000,
                               1000000000000000};

// The common prices and ratios ("12.5", "0.125"): a fraction written in fixed form whose shortest
// round-trip digits are at most 15. The smallest count of decimals k for which m / 10^k reads back
// as the value gives those digits: m and 10^k are exact doubles, so that division rounds as a
// reader of the text "m e-k" does, and below 10^15 the reading interval of the value is far
// narrower than one unit of m, so only the nearest m can read back. Anything else (more digits,
// the exponent form) is left to the general path.
bool AppendShortFraction(std::string& out, double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 2e-4 && magnitude < 1e14)) return false;
    for (size_t k = 1; k < 16; ++k) {
        const double scaled = magnitude * static_cast<double>(kPow10[k]);
        if (scaled >= 1e15) return false;
        const auto m = static_cast<uint64_t>(scaled + 0.5);
        // Only an m within a quarter of the scaled value can read back; the division decides.
        if (std::fabs(scaled - static_cast<double>(m)) > 0.25) continue;
        if (static_cast<double>(m) / static_cast<double>(kPow10[k]) != magnitude) continue;
        char buf[40];
        char* p = buf;
        if (value < 0) *p++ = '-';
        p = std::to_chars(p, buf + sizeof buf, m / kPow10[k]).ptr;
        *p++ = '.';
        uint64_t fraction = m % kPow10[k];
        for (size_t d = k; d-- > 0;) {
            p[d] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        out.append(buf, static_cast<size_t>(p + k - buf));
        return true;
    }
    return false;
}

} // namespace

std::optional<double> JSONNumberFormat::Read(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsNumberSpace(text[begin])) ++begin;
    while (end > begin && IsNumberSpace(text[end - 1])) --end;
    text = text.substr(begin, end - begin);
    if (text.empty()) return std::nullopt;

    if (double value = 0; TryReadExact(text, value)) return value;

    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();

    // Validate and copy into the canonical form from_chars accepts (no '+', no ',').
    char small[128];
    std::string large;
    char* out = small;
    if (text.size() + 1 > sizeof small) {
        large.resize(text.size() + 1);
        out = large.data();
    }
    char* const outBegin = out;
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-') {
        if (text[i] == '-') *out++ = '-';
        ++i;
    }
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) { *out++ = c; digits = true; }
        else if (c == ',' && digits) continue;
        else break;
    }
    if (i < text.size() && text[i] == '.') {
        *out++ = '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i) { *out++ = text[i]; digits = true; }
    }
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        *out++ = 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) *out++ = text[i++];
        const size_t expStart = i;
        for (; i < text.size() && IsDigit(text[i]); ++i) *out++ = text[i];
        if (i == expStart) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    double value = 0;
    const auto result = std::from_chars(outBegin, out, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        const std::string_view canonical(outBegin, static_cast<size_t>(out - outBegin));
        if (!IsHuge(canonical)) return *outBegin == '-' ? -0.0 : 0.0;
        // The largest double written with 15 digits (1.79769313486232E+308) lies just past it;
        // that text still means the largest double, so what is written reads back.
        long double wide = 0;
        const auto w = std::from_chars(outBegin, out, wide, std::chars_format::general);
        if (w.ec != std::errc() || std::fabs(wide) > 1.79769313486232e308L) return std::nullopt;
        return wide < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    if (result.ec != std::errc() || result.ptr != out) return std::nullopt;
    return value;
}

void JSONNumberFormat::Append(std::string& out, double value) {
    if (std::isnan(value)) { out += "NaN"; return; }
    if (std::isinf(value)) { out += value > 0 ? "Infinity" : "-Infinity"; return; }
    char buf[64];
    if (value == 0) { out += '0'; return; }
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(value));
        out.append(buf, r.ptr);
        return;
    }

    if (AppendShortFraction(out, value)) return;

    // For a normal double the shortest round-trip digits are its 15-digit rounding whenever they
    // are 15 digits or fewer (its precision is finer than that grid); subnormals are not.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const char* e = static_cast<const char*>(std::memchr(buf, 'e', static_cast<size_t>(r.ptr - buf)));
    const char* mantissaBegin = buf + (buf[0] == '-' ? 1 : 0);
    const size_t significant = static_cast<size_t>(e - mantissaBegin) - (e - mantissaBegin > 1 ? 1 : 0);
    if (significant > 15 || std::fabs(value) < std::numeric_limits<double>::min()) {
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
        e = static_cast<const char*>(std::memchr(buf, 'e', static_cast<size_t>(r.ptr - buf)));
    }

    char digits[24];
    size_t count = 0;
    for (const char* p = mantissaBegin; p < e; ++p)
        if (*p != '.') digits[count++] = *p;
    while (count > 1 && digits[count - 1] == '0') --count;
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), r.ptr, exponent);

    if (value < 0) out += '-';
    if (exponent >= 15 || exponent <= -5) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, count - 1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        const auto er = std::to_chars(buf, buf + sizeof buf, magnitude);
        out.append(buf, er.ptr);
        return;
    }
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out.append(digits, count);
        return;
    }
    const size_t integerDigits = static_cast<size_t>(exponent) + 1;
    if (count <= integerDigits) {
        out.append(digits, count);
        out.append(integerDigits - count, '0');
        return;
    }
    out.append(digits, integerDigits);
    out += '.';
    out.append(digits + integerDigits, count - integerDigits);
}

std::string JSONNumberFormat::ToText(double value) {
    std::string text;
    Append(text, value);
    return text;
}

} // namespace Vorbex::Libs::JSON
