#include "backend/account/DeviceCulture.h"

#include <cstdio>

namespace Vorbex::Services::MetaGame {
namespace {

using namespace std::chrono;

// Reads between minDigits and maxDigits decimal digits at text[pos].
std::optional<int> Digits(std::string_view text, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits) {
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
    if (value < kMin) value = kMin;
    if (value > kMax) value = kMax;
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
    if (*y < 1 || !date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    return DateTime{local_days{date} + hours{*h} + minutes{*mi} + seconds{*s}};
}

} // namespace Vorbex::Services::MetaGame
