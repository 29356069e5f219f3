#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Services::MetaGame {

// A date and time on the device's local clock, to the millisecond.
using DateTime = std::chrono::local_time<std::chrono::milliseconds>;

// The device's culture for date-time texts. The device has one fixed, invariant culture, so its general text
// (short date, then long time) is always "MM/dd/yyyy HH:mm:ss", which reads back to the second.
class DeviceCulture {
public:
    // 0001-01-01 00:00:00, the value of "no date".
    static DateTime MinDateTime();

    // "01/01/0001 00:00:00" for MinDateTime(); milliseconds are dropped. Years run from 1 to 9999; a date
    // outside them is written clamped to that range.
    static std::string ToGeneralText(DateTime value);
    // The general text back: month/day/year (1 or 2 digits for month and day, 4 for the year), one space, then
    // hours:minutes:seconds (1 or 2 digits for the hours, 2 for the rest), surrounding spaces ignored. None for any
    // other text or a date that does not exist.
    static std::optional<DateTime> ParseGeneral(std::string_view text);

    // The number in the pattern "#.00": two decimals, no integer digit when the integer part is 0 (1 gives "1.00",
    // 0.5 gives ".50", -0.5 "-.50"). The float's shortest decimal form is rounded half away from zero, as a person
    // reading that number would ("0.125" gives ".13"). "NaN", "Infinity" and "-Infinity" otherwise.
    static std::string ToTwoDecimalsText(float value);
};

} // namespace Vorbex::Services::MetaGame
