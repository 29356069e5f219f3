#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Services::UI::Orlacon {

// The feature a log line comes from; a line written with a source is tagged with its name in lower case.
enum class LogSource : std::int32_t {
    ABTesting = 0,
    Achievements = 1,
    Ads = 2,
    Analytics = 3,
    ChestRoom = 4,
    CrossPromotion = 5,
    GDPR = 6,
    IAP = 7,
    Notifications = 8,
    PatternManager = 9,
    PopupsManager = 10,
    Sequence = 11,
    Dovix = 12,
    Shop = 13,
    Web = 14,
};

// Every value, in value order.
inline constexpr std::array<LogSource, 15> kAllLogSources = {
    LogSource::ABTesting,     LogSource::Achievements,   LogSource::Ads,           LogSource::Analytics,
    LogSource::ChestRoom,     LogSource::CrossPromotion, LogSource::GDPR,          LogSource::IAP,
    LogSource::Notifications, LogSource::PatternManager, LogSource::PopupsManager, LogSource::Sequence,
    LogSource::Dovix,         LogSource::Shop,           LogSource::Web,
};

// The value's name ("ABTesting"); empty for a number that names no value.
std::string_view LogSourceName(LogSource source);
// The tag of a line written with this source: the name in lower case ("abtesting"); for a number that names no
// value, its decimal text.
std::string LogSourceTag(LogSource source);
// The value with this exact name.
std::optional<LogSource> ParseLogSource(std::string_view name);

} // namespace Vorbex::Services::UI::Orlacon
