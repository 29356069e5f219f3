/*
 * Gives the current time in milliseconds since the Unix epoch and the local offset from UTC,
 * either of which a test can replace. A pinned time stands in for the system clock, and a zone
 * parsed from POSIX TZ text stands in for the system's zone; they are set separately but reset
 * together. The parsed zone works out its two daylight-saving changes afresh for the year of the
 * instant asked about.
 */
#include "engine/settings/Clock.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

using namespace std::chrono;

// Rounds down where C++ division rounds toward zero, for a positive divisor: -1 over 1000 gives
// -1, not 0, so an instant just before 1970 falls in the right second.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t q = value / divisor;
    return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

// One daylight-saving change of a POSIX zone: the day in a year and the local time of day it happens at.
struct ChangeRule {
    enum class Kind { Julian, ZeroBased, MonthWeekDay } kind = Kind::MonthWeekDay;
    int month = 0; // Julian: day 1..365 (no Feb 29); ZeroBased: day 0..365
    int week = 0;
    int dayOfWeek = 0; // 0 is Sunday
    std::int64_t timeSeconds = 2 * 3600;

    sys_days Day(year y) const {
        switch (kind) {
        case Kind::Julian: {
            // Feb 29 is never counted: day 60 is March 1 in every year.
            const int n = month;
            const sys_days first = sys_days{y / January / 1};
            return first + days{n - 1 + ((y.is_leap() && n >= 60) ? 1 : 0)};
        }
        case Kind::ZeroBased:
            // Feb 29 is counted here: day 59 is Feb 29 in a leap year and March 1 in others.
            return sys_days{y / January / 1} + days{month};
        case Kind::MonthWeekDay:
        default: {
            const sys_days first = sys_days{y / static_cast<unsigned>(month) / 1};
            const int firstWeekday = static_cast<int>(std::chrono::weekday{first}.c_encoding());
            // Goes to the first such weekday, then on by whole weeks. For the second Sunday of
            // March 2024, the 1st is a Friday (5), so (0 + 7 - 5) % 7 + 7 = 9 days lead to March
            // 10.
            sys_days day = first + days{(dayOfWeek + 7 - firstWeekday) % 7 + (week - 1) * 7};
            // Week 5 is the last such weekday of the month.
            const sys_days next = sys_days{(y / static_cast<unsigned>(month) / 1) + months{1}};
            while (day >= next) day -= days{7};
            return day;
        }
        }
    }
};

// A zone read from its POSIX TZ text. Offsets are in seconds east of Greenwich.
struct Zone {
    std::int64_t standardOffset = 0;
    bool hasDaylight = false;
    std::int64_t daylightOffset = 0;
    ChangeRule start;
    ChangeRule end;

    std::int64_t OffsetSecondsAt(std::int64_t utcSeconds) const {
        if (!hasDaylight) return standardOffset;
        const year y = year_month_day{floor<days>(sys_seconds{seconds{utcSeconds + standardOffset}})}.year();
        // The start is written in standard time and the end in daylight time, so each is brought
        // to UTC with the offset in force just before it. With offsets of -5 and -4 hours, 02:00
        // is 07:00 UTC at the start and 06:00 UTC at the end.
        const std::int64_t startUtc =
            sys_seconds{start.Day(y)}.time_since_epoch().count() + start.timeSeconds - standardOffset;
        const std::int64_t endUtc = sys_seconds{end.Day(y)}.time_since_epoch().count() + end.timeSeconds - daylightOffset;
        // Where daylight time runs over the new year, the start comes after the end in a calendar
        // year, and daylight is whatever lies outside the span from end to start. The start
        // instant already counts as daylight, the end instant as standard.
        const bool daylight = startUtc < endUtc ? (utcSeconds >= startUtc && utcSeconds < endUtc)
                                                : !(utcSeconds >= endUtc && utcSeconds < startUtc);
        return daylight ? daylightOffset : standardOffset;
    }
};

// Reads the text once from left to right, so a parser serves for one Parse(). It keeps only a
// view, and the text must outlive it.
class ZoneParser {
public:
    explicit ZoneParser(std::string_view text) : text_(text) {}

    Zone Parse() {
        Zone zone;
        Name();
        // POSIX counts hours west of Greenwich, hence the minus: "EST5EDT" gives -18000, and
        // daylight time, with no offset of its own, is an hour ahead at -14400.
        zone.standardOffset = -Offset(24);
        if (AtEnd()) return zone;
        Name();
        zone.hasDaylight = true;
        zone.daylightOffset = zone.standardOffset + 3600;
        if (!AtEnd() && Peek() != ',') zone.daylightOffset = -Offset(24);
        if (AtEnd()) {
            // With no rules given, daylight time runs from the second Sunday of March to the first
            // Sunday of November.
            zone.start = ChangeRule{ChangeRule::Kind::MonthWeekDay, 3, 2, 0, 2 * 3600};
            zone.end = ChangeRule{ChangeRule::Kind::MonthWeekDay, 11, 1, 0, 2 * 3600};
            return zone;
        }
        Expect(',');
        zone.start = Rule();
        Expect(',');
        zone.end = Rule();
        if (!AtEnd()) Fail();
        return zone;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end is no digit, letter or expected character, so most callers need no end
    // check.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    [[noreturn]] void Fail() const {
        throw std::invalid_argument("Not a POSIX time zone: \"" + std::string(text_) + "\"");
    }
    void Expect(char c) {
        if (Peek() != c) Fail();
        ++pos_;
    }

    // Names are checked and then dropped, as only offsets matter. The bracketed form admits digits
    // and signs, as in "<+03>-3", and its brackets do not count toward the three-character
    // minimum.
    void Name() {
        std::size_t length = 0;
        if (Peek() == '<') {
            ++pos_;
            while (!AtEnd() && Peek() != '>') {
                const char c = Peek();
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-') Fail();
                ++pos_;
                ++length;
            }
            Expect('>');
        } else {
            while (std::isalpha(static_cast<unsigned char>(Peek()))) {
                ++pos_;
                ++length;
            }
        }
        if (length < 3) Fail();
    }

    // The digit limit keeps value from overflowing; a digit beyond it stays unread for the next
    // step to refuse.
    int Number(int maxDigits, int maxValue) {
        int value = 0;
        int digits = 0;
        while (digits < maxDigits && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (Peek() - '0');
            ++pos_;
            ++digits;
        }
        if (digits == 0 || value > maxValue) Fail();
        return value;
    }

    // [+|-]hh[:mm[:ss]] in seconds, as written (positive west of Greenwich for a zone offset).
    std::int64_t Offset(int maxHours) {
        std::int64_t sign = 1;
        if (Peek() == '+' || Peek() == '-') {
            if (Peek() == '-') sign = -1;
            ++pos_;
        }
        std::int64_t seconds = std::int64_t{Number(3, maxHours)} * 3600;
        if (Peek() == ':') {
            ++pos_;
            seconds += std::int64_t{Number(2, 59)} * 60;
            if (Peek() == ':') {
                ++pos_;
                seconds += Number(2, 59);
            }
        }
        return sign * seconds;
    }

    ChangeRule Rule() {
        ChangeRule rule;
        if (Peek() == 'J') {
            ++pos_;
            rule.kind = ChangeRule::Kind::Julian;
            rule.month = Number(3, 365);
            if (rule.month < 1) Fail();
        } else if (Peek() == 'M') {
            ++pos_;
            rule.kind = ChangeRule::Kind::MonthWeekDay;
            rule.month = Number(2, 12);
            Expect('.');
            rule.week = Number(1, 5);
            Expect('.');
            rule.dayOfWeek = Number(1, 6);
            if (rule.month < 1 || rule.week < 1) Fail();
        } else {
            rule.kind = ChangeRule::Kind::ZeroBased;
            rule.month = Number(3, 365);
        }
        if (Peek() == '/') {
            ++pos_;
            // The time may be negative or pass 24 hours: "/-1" moves the change to 23:00 the day
            // before.
            rule.timeSeconds = Offset(167);
        }
        return rule;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

struct ClockState {
    std::atomic<bool> pinned{false};
    std::atomic<std::int64_t> pinnedMilliseconds{0};
    std::mutex zoneMutex;
    std::shared_ptr<const Zone> zone; // none: the system's
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Returns a share of the zone, so a reader can finish with it after another thread has set a new
// one.
std::shared_ptr<const Zone> CurrentZone() {
    auto& state = State();
    std::lock_guard lock(state.zoneMutex);
    return state.zone;
}

} // namespace

std::int64_t Clock::UtcNowMilliseconds() {
    auto& state = State();
    if (state.pinned.load(std::memory_order_acquire)) return state.pinnedMilliseconds.load(std::memory_order_acquire);
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::LocalOffsetMilliseconds(std::int64_t utcMilliseconds) {
    const std::int64_t utcSeconds = FloorDiv(utcMilliseconds, 1000);
    if (const auto zone = CurrentZone()) return zone->OffsetSecondsAt(utcSeconds) * 1000;
    const std::time_t seconds = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    // A time the C library cannot convert is treated as UTC.
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

std::int64_t Clock::LocalNowMilliseconds() {
    // One reading serves both terms, so the offset belongs to that very instant.
    const std::int64_t utc = UtcNowMilliseconds();
    return utc + LocalOffsetMilliseconds(utc);
}

void Clock::SetForTests(std::int64_t utcMilliseconds) {
    auto& state = State();
    // The value goes in before the flag: with release here and acquire in the reader, whoever sees
    // the flag up also sees a value that was set.
    state.pinnedMilliseconds.store(utcMilliseconds, std::memory_order_release);
    state.pinned.store(true, std::memory_order_release);
}

void Clock::AdvanceForTests(std::int64_t milliseconds) {
    // If the time is not pinned yet, this pins it at the system's present time plus the step.
    SetForTests(UtcNowMilliseconds() + milliseconds);
}

void Clock::SetLocalZoneForTests(std::string_view posixZone) {
    // Parsed before the lock is taken, so text that is not a zone throws and leaves the earlier
    // zone in place.
    auto zone = std::make_shared<const Zone>(ZoneParser(posixZone).Parse());
    auto& state = State();
    std::lock_guard lock(state.zoneMutex);
    state.zone = std::move(zone);
}

void Clock::ResetForTests() {
    auto& state = State();
    // The pinned milliseconds can stay, as they are ignored while the flag is down.
    state.pinned.store(false, std::memory_order_release);
    std::lock_guard lock(state.zoneMutex);
    state.zone.reset();
}

} // namespace Engine
