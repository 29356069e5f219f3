/*
 * Checks that the clock turns UTC into local time for zones written as POSIX TZ texts, such as
 * "CET-1CEST,M3.5.0,M10.5.0/3". Tests fix the zone and the current time, then compare offsets just
 * before and at each daylight saving change. Bad zone texts must throw and leave the zone in use
 * as it was. The fixture resets the clock afterwards, since zone and time would reach later tests.
 */
#include "engine/settings/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

using namespace std::chrono;

std::int64_t Utc(sys_seconds when) { return duration_cast<milliseconds>(when.time_since_epoch()).count(); }
// In milliseconds, like the clock's own values.
constexpr std::int64_t kHour = 3600000;

class ClockZoneTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::Clock::ResetForTests(); }
};

TEST_F(ClockZoneTest, OffsetsFollowTheZonesRulesOnBothSidesOfEachChange) {
    // The offset is local time minus UTC, the opposite sign to the zone text: "CET-1" means one
    // hour ahead, so +1 hour.
    struct Case {
        const char* zone;
        sys_seconds utc;
        std::int64_t offset;
    };
    const sys_days mar31{2024y / 3 / 31};
    const sys_days oct27{2024y / 10 / 27};
    // Change times in the rules are local, by the offset in force until then. The M form is month,
    // week, weekday, with week 5 for the last and 02:00 as the default time. So "M4.1.0/3" is
    // 03:00 on Sunday 7 April 2024 at +11, which is 16:00 UTC on the 6th. In the plain n form days
    // count from 0: January takes 0 to 30, so 59 is February 29.
    const Case cases[] = {
        // Europe: forward at 01:00 UTC on the last Sunday of March, back at 01:00 UTC on the last of October.
        {"CET-1CEST,M3.5.0,M10.5.0/3", mar31 + 59min + 59s, 1 * kHour},
        {"CET-1CEST,M3.5.0,M10.5.0/3", mar31 + 1h, 2 * kHour},
        {"CET-1CEST,M3.5.0,M10.5.0/3", oct27 + 59min + 59s, 2 * kHour},
        {"CET-1CEST,M3.5.0,M10.5.0/3", oct27 + 1h, 1 * kHour},
        // No rules: the US ones (second Sunday of March, first of November, 02:00 local).
        {"EST5EDT", sys_days{2024y / 3 / 10} + 6h + 59min + 59s, -5 * kHour},
        {"EST5EDT", sys_days{2024y / 3 / 10} + 7h, -4 * kHour},
        {"EST5EDT", sys_days{2024y / 11 / 3} + 5h + 59min + 59s, -4 * kHour},
        {"EST5EDT", sys_days{2024y / 11 / 3} + 6h, -5 * kHour},
        // Southern hemisphere: daylight saving runs across the new year.
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", sys_days{2024y / 1 / 15}, 11 * kHour},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", sys_days{2024y / 4 / 6} + 15h + 59min + 59s, 11 * kHour},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", sys_days{2024y / 4 / 6} + 16h, 10 * kHour},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", sys_days{2024y / 10 / 5} + 15h + 59min + 59s, 10 * kHour},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", sys_days{2024y / 10 / 5} + 16h, 11 * kHour},
        // Day 60 of a Jn rule is March 1, even in a leap year; the n form counts February 29.
        {"AAA0BBB,J60/0,J300/0", sys_days{2024y / 2 / 29} + 23h + 59min + 59s, 0},
        {"AAA0BBB,J60/0,J300/0", sys_days{2024y / 3 / 1}, kHour},
        {"AAA0BBB,59/0,300/0", sys_days{2024y / 2 / 29}, kHour},
        // Quoted names, minutes, no daylight saving.
        {"<+0530>-5:30", sys_days{2024y / 6 / 1}, 5 * kHour + 30 * 60000},
        {"<-03>3", sys_days{2024y / 6 / 1}, -3 * kHour},
        {"UTC0", sys_days{2024y / 6 / 1}, 0},
    };
    for (const Case& c : cases) {
        Engine::Clock::SetLocalZoneForTests(c.zone);
        // The extra 999 ms keep "now" within the same second, so 00:59:59.999 must still use the
        // old offset, and the local time must not lose its milliseconds.
        Engine::Clock::SetForTests(Utc(c.utc) + 999);
        EXPECT_EQ(Engine::Clock::LocalOffsetMilliseconds(Utc(c.utc)), c.offset) << c.zone << " " << Utc(c.utc);
        EXPECT_EQ(Engine::Clock::LocalNowMilliseconds(), Utc(c.utc) + 999 + c.offset) << c.zone;
    }
}

TEST_F(ClockZoneTest, TheLocalClockFollowsAZoneChangedMidRun) {
    const std::int64_t noon = Utc(sys_days{2024y / 6 / 1} + 12h);
    Engine::Clock::SetForTests(noon);
    Engine::Clock::SetLocalZoneForTests("<+13>-13");
    // Noon plus 13 hours falls on the next day, and the second zone brings the time back to 01:00
    // on the same day. The offset must therefore be worked out anew after a zone change.
    EXPECT_EQ(Engine::Clock::LocalNowMilliseconds(), noon + 13 * kHour);
    Engine::Clock::SetLocalZoneForTests("<-11>11");
    EXPECT_EQ(Engine::Clock::LocalNowMilliseconds(), noon - 11 * kHour);
}

TEST_F(ClockZoneTest, ATextThatIsNoZoneIsRefusedAndTheZoneInUseKept) {
    Engine::Clock::SetLocalZoneForTests("<+02>-2");
    // Each text breaks one part of the form: a name under three characters, a missing offset or
    // end rule, month 13, week 0, weekday 7, 25 hours, stray trailing letters, or J0 where the J
    // form starts at 1.
    for (const char* text : {"", "C1", "CET", "CET-1CEST,M3.5.0", "CET-1CEST,M13.1.0,M10.5.0",
                             "CET-1CEST,M3.0.0,M10.5.0", "CET-1CEST,M3.5.7,M10.5.0", "CET-25", "CET-1x",
                             "CET-1CEST,M3.5.0,M10.5.0/3x", "<+0>0", "AAA0BBB,J0,J300"}) {
        EXPECT_THROW(Engine::Clock::SetLocalZoneForTests(text), std::invalid_argument) << text;
    }
    // Still two hours, so a refused text did not replace the zone, not even in part.
    EXPECT_EQ(Engine::Clock::LocalOffsetMilliseconds(0), 2 * kHour);
}

} // namespace
