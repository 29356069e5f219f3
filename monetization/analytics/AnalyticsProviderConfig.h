#pragma once

#include "monetization/analytics/AnalyticsCenter.h"

#include <memory>
#include <string_view>

namespace Vorbex::Services::ExternalServices::Analytics {

// Which providers receive game-play and user-acquisition events: the settings asset at filePath + "/" + fileName
// (JSON {"gamePlayProvidersConfig": [...], "uaProvidersConfig": [...]}, providers by name or number), loaded once;
// without it, or for a list it lacks, the defaults below.
class AnalyticsProviderConfig {
public:
    static constexpr std::string_view filePath = "Analytics";
    static constexpr std::string_view fileName = "AnalyticsConfig";

    static std::shared_ptr<AnalyticsProviderConfig> Instance();
    static std::shared_ptr<AnalyticsProviderConfig> FromAssetText(std::string_view text, std::string_view assetPath);

    AnalyticsCenter::ProviderList gamePlayProvidersConfig = {
        AnalyticsCenter::PROVIDERS::FACEBOOK, AnalyticsCenter::PROVIDERS::GAME_ANALYTICS,
        AnalyticsCenter::PROVIDERS::COUNTLY, AnalyticsCenter::PROVIDERS::FLURRY};
    AnalyticsCenter::ProviderList uaProvidersConfig;

    static void ResetForTests();
};

} // namespace Vorbex::Services::ExternalServices::Analytics
