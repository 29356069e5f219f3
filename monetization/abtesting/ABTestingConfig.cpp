/*
 * Gives a group its letter name from its position in the test.
 */
#include "monetization/abtesting/ABTestingConfig.h"

#include <string_view>

namespace Vorbex::VPM::ABTesting {

namespace {
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

ABTestingConfig::Group::Group(std::int32_t abTestingConfigGroupsIndex, std::int32_t probability)
    : groupName(GetGroupKey(abTestingConfigGroupsIndex)), probability(probability) {}

std::string ABTestingConfig::Group::GetGroupKey(std::int32_t index) {
    // Runs before the cast below, where a negative index would become a huge one.
    if (index < 0) index = 0;
    if (index >= static_cast<std::int32_t>(kLetters.size())) return "OTHER";
    return std::string(1, kLetters[static_cast<std::size_t>(index)]);
}

} // namespace Vorbex::VPM::ABTesting
