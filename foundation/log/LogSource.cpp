/*
 * Converts log sources to names and tags, and names back to sources, through one table indexed by
 * the source's number.
 */
#include "foundation/log/LogSource.h"

#include <string>

namespace Vorbex::Services::UI::Orlacon {
namespace {

// The order must match the enum: LogSource::Ads is 2, so "Ads" stands at index 2.
constexpr std::array<std::string_view, 15> kNames = {
    "ABTesting", "Achievements", "Ads", "Analytics", "ChestRoom", "CrossPromotion", "GDPR", "IAP",
    "Notifications", "PatternManager", "PopupsManager", "Sequence", "Dovix", "Shop", "Web",
};

} // namespace

std::string_view LogSourceName(LogSource source) {
    const auto index = static_cast<std::int32_t>(source);
    // A source can be cast from any number, so the index is checked first.
    if (index < 0 || index >= static_cast<std::int32_t>(kNames.size())) return {};
    return kNames[static_cast<std::size_t>(index)];
}

std::string LogSourceTag(LogSource source) {
    std::string_view name = LogSourceName(source);
    // For example, 99 becomes the tag "99".
    if (name.empty()) return std::to_string(static_cast<std::int32_t>(source));
    std::string tag(name);
    for (char& c : tag) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return tag;
}

std::optional<LogSource> ParseLogSource(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<LogSource>(i);
    }
    return std::nullopt;
}

} // namespace Vorbex::Services::UI::Orlacon
