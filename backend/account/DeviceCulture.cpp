/*
 * Formats and parses date-times in one fixed layout and writes floats with two decimals,
 * independent of the process locale. ParseGeneral walks the text with a shared position that
 * Digits and Expect move forward, and checks the ranges only after the whole layout has matched.
 * ToTwoDecimalsText rounds on the decimal digits themselves rather than with float arithmetic.
 */
#include "backend/account/DeviceCulture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Vorbex::Services::MetaGame {
namespace {

using namespace std::chrono;

// Reads between minDigits and maxDigits decimal digits at text[pos].
std::optional<int> Digits(std::string_view text, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits) {
    // Reading stops at maxDigits even if more digits follow; the extra one then fails the caller's
    // next Expect or its end-of-text check. With at most 4 digits asked for, value cannot
    // overflow.
    std::size_t count = 0;
    int value = 0;
    while (pos < text.size() && count < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    if (count < minDigits) return std::nullopt;
    return value;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

const DateTime kMin = local_days{year{1} / January / 1};
const DateTime kMax = local_days{year{9999} / December / 31} + hours{23} + minutes{59} + seconds{59};

} // namespace

DateTime DeviceCulture::MinDateTime() { return kMin; }

std::string DeviceCulture::ToGeneralText(DateTime value) {
    // Clamping keeps the year within the four digits that the layout and ParseGeneral expect.
    if (value < kMin) value = kMin;
    if (value > kMax) value = kMax;
    // floor rounds towards the past, so the time of day is never negative, even before 1970: one
    // second before the epoch gives 1969-12-31 and 23:59:59.
    const auto day = floor<days>(value);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> time{floor<milliseconds>(value - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<DateTime> DeviceCulture::ParseGeneral(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::size_t pos = 0;
    const auto m = Digits(text, pos, 1, 2);
    if (!m || !Expect(text, pos, '/')) return std::nullopt;
    const auto d = Digits(text, pos, 1, 2);
    if (!d || !Expect(text, pos, '/')) return std::nullopt;
    const auto y = Digits(text, pos, 4, 4);
    if (!y || !Expect(text, pos, ' ')) return std::nullopt;
    const auto h = Digits(text, pos, 1, 2);
    if (!h || !Expect(text, pos, ':')) return std::nullopt;
    const auto mi = Digits(text, pos, 2, 2);
    if (!mi || !Expect(text, pos, ':')) return std::nullopt;
    const auto s = Digits(text, pos, 2, 2);
    if (!s || pos != text.size()) return std::nullopt;

    const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
    // Digits limits only the digit count, so values are checked here: 02/30/2024 fails date.ok(),
    // and an hour of 24 or a second of 60 is refused.
    if (*y < 1 || !date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    return DateTime{local_days{date} + hours{*h} + minutes{*mi} + seconds{*s}};
}

std::string DeviceCulture::ToTwoDecimalsText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same float.
    // The sign is left off by fabs and put back at the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    std::string digits(buffer, result.ptr);
    const auto point = digits.find('.');
    std::string integer = point == std::string::npos ? digits : digits.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    // At least three decimals must exist, because the code below reads fraction[2] and takes the
    // first two: "1" gets the fraction "000".
    fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');
    // Integer and two decimals as one digit string, rounded up when the third decimal is 5 or more.
    std::string kept = integer + fraction.substr(0, 2);
    if (fraction[2] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        // Reached with i at 0 only when every kept digit was a 9: 9.995 keeps "999", which turns
        // into "000", then "1000", and is written as "10.00".
        if (i == 0) kept.insert(kept.begin(), '1');
        else ++kept[i - 1];
    }
    std::string whole = kept.substr(0, kept.size() - 2);
    while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
    if (whole == "0") whole.clear();
    std::string text = whole + "." + kept.substr(kept.size() - 2);
    // A value that rounds to nothing loses its sign: -0.001 keeps "000" and gives ".00", not
    // "-.00".
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    return value < 0 && !zero ? "-" + text : text;
}

} // namespace Vorbex::Services::MetaGame
