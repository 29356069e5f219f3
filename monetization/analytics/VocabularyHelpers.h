#pragma once

#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/analytics/AnalyticsValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// What the event vocabularies share: how their parameters are put together, their two provider lists, and their
// user properties.
namespace Vorbex::Services::ExternalServices::Analytics::Vocabulary {

using ParametersPtr = std::shared_ptr<AnalyticsParameters>;

// A new map: the fixed entries first, then the caller's entries whose keys are not taken, so a caller can add
// to an event but never change what it fixes.
ParametersPtr FixedFirst(AnalyticsParameters fixed, const ParametersPtr& custom);

// The caller's map with `key` set to `value` (a new map when there is none).
ParametersPtr AddTo(ParametersPtr parameters, std::string_view key, AnalyticsValue value);

// The game-play list, and its copy without AMPLITUDE.
AnalyticsCenter::ProviderList GamePlay();
AnalyticsCenter::ProviderList GamePlayWithoutAmplitude();

std::string Lower(std::string_view text);

// Sets an int user property with no provider list, so it reaches no provider. The last value set under each name
// in this run is kept, so the (few, fixed) properties can be checked.
void SetUserProperty(const std::string& name, std::int32_t value);
std::optional<std::int32_t> LastUserProperty(const std::string& name);
void ResetForTests();

} // namespace Vorbex::Services::ExternalServices::Analytics::Vocabulary
