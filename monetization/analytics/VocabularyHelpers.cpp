/*
 * Builds event parameter maps and forwards int user properties to AnalyticsCenter. The map helpers
 * hand back shared maps ready to send, while the property helpers share one function-local static
 * map that remembers what was set. SetUserProperty writes that map, LastUserProperty reads it and
 * ResetForTests empties it.
 */
#include "monetization/analytics/VocabularyHelpers.h"

#include "backend/language/TextCase.h"
#include "foundation/json/OrderedMap.h"

#include <utility>

namespace Vorbex::Services::ExternalServices::Analytics::Vocabulary {
namespace {

Libs::JSON::OrderedMap<std::string, std::int32_t>& UserProperties() {
    static Libs::JSON::OrderedMap<std::string, std::int32_t> properties;
    return properties;
}

} // namespace

// The result is a separate map, so the caller's custom map stays as it was and a null one is
// simply skipped.
ParametersPtr FixedFirst(AnalyticsParameters fixed, const ParametersPtr& custom) {
    auto parameters = std::make_shared<AnalyticsParameters>(std::move(fixed));
    if (custom) {
        // TryAdd leaves a taken key alone: fixed {TYPE: a} with custom {TYPE: b, LEVEL: 3} gives
        // {TYPE: a, LEVEL: 3}.
        for (const auto& [key, value] : *custom) parameters->TryAdd(key, value);
    }
    return parameters;
}

ParametersPtr AddTo(ParametersPtr parameters, std::string_view key, AnalyticsValue value) {
    if (!parameters) parameters = std::make_shared<AnalyticsParameters>();
    // Writes into the caller's own map, replacing an earlier value, so everyone holding that
    // pointer sees the change.
    parameters->InsertOrAssign(std::string(key), std::move(value));
    return parameters;
}

AnalyticsCenter::ProviderList GamePlay() { return AnalyticsCenter::GetGamePlayProviders(); }

AnalyticsCenter::ProviderList GamePlayWithoutAmplitude() {
    return AnalyticsCenter::GetGamePlayProviders(AnalyticsCenter::PROVIDERS::AMPLITUDE);
}

std::string Lower(std::string_view text) { return DevTools::Language::TextCase::ToLower(text); }

void SetUserProperty(const std::string& name, std::int32_t value) {
    UserProperties().InsertOrAssign(name, value);
    AnalyticsCenter::SetUserProperty(name, value);
}

std::optional<std::int32_t> LastUserProperty(const std::string& name) {
    const std::int32_t* value = UserProperties().Find(name);
    return value ? std::optional<std::int32_t>(*value) : std::nullopt;
}

void ResetForTests() { UserProperties().Clear(); }

} // namespace Vorbex::Services::ExternalServices::Analytics::Vocabulary
