/*
 * Turns floats into text with std::to_chars, which ignores the locale. ToString formats in
 * scientific form first and reads the decimal exponent from that text, then either formats again
 * in fixed form or reuses the mantissa, with StripZeros trimming both results. ToWholeText rounds
 * as a double and prints no decimals.
 */
#include "foundation/extensions/SingleText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace Vorbex::Tools::Extensions {

namespace {

constexpr int kDigits = 7;

// Text without a point is left alone, or the whole number 100 would shrink to 1.
void StripZeros(std::string& digits) {
    if (digits.find('.') == std::string::npos) return;
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
}

} // namespace

std::string SingleText::ToString(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";

    // Rounding to seven digits first decides the exponent (9999999.5 becomes 1E+07).
    char buffer[64];
    const auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                          kDigits - 1);
    const std::string text(buffer, scientific.ptr);
    const auto e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);

    if (exponent > -5 && exponent < kDigits) {
        // The precision leaves seven significant digits in total: 123.456 has exponent 2, so four
        // decimals give 123.4560, stripped to 123.456.
        const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                         kDigits - 1 - exponent);
        std::string out(buffer, fixed.ptr);
        StripZeros(out);
        return out;
    }
    std::string mantissa = text.substr(0, e);
    StripZeros(mantissa);
    const int magnitude = std::abs(exponent);
    std::string out = mantissa + (exponent < 0 ? "E-" : "E+");
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

std::string SingleText::ToWholeText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Every float is exact as a double, so the rounding sees the value itself.
    const double rounded = std::round(static_cast<double>(value));
    // The largest float has 39 digits before the point, so 64 characters hold it with its sign.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 0);
    std::string text(buffer, written.ptr);
    // -0.4 rounds to negative zero and keeps its sign; the test of the first character prevents a
    // second one.
    if (std::signbit(value) && text.front() != '-') text.insert(text.begin(), '-');
    return text;
}

} // namespace Vorbex::Tools::Extensions
