/*
 * Builds the provider lists from the settings asset on first use and keeps the result for later
 * calls. A new object starts with its default lists, and each list is replaced only when the asset
 * has its key, so text that cannot be parsed leaves both defaults in place.
 */
#include "monetization/analytics/AnalyticsProviderConfig.h"

#include "monetization/settings/SettingsAsset.h"

#include <string>

namespace Vorbex::Services::ExternalServices::Analytics {
namespace {

using Monetization::SettingsAsset;

std::shared_ptr<AnalyticsProviderConfig>& Held() {
    static std::shared_ptr<AnalyticsProviderConfig> instance;
    return instance;
}

void ReadList(const SettingsAsset& asset, std::string_view key, AnalyticsCenter::ProviderList& out) {
    AnalyticsCenter::ProviderList list;
    const bool present =
        asset.ForEach(key, [&](const Libs::JSON::JSONNodePtr& node, const SettingsAsset&, const std::string& field) {
            // An unusable entry is reported and dropped while the others count: ["FACEBOOK",
            // "NOPE"] yields just FACEBOOK.
            if (auto provider = SettingsAsset::EnumOf(node, AnalyticsCenter::kProviderNames)) list.push_back(*provider);
            else asset.Unusable(field);
        });
    // The list read replaces the default as a whole and is not merged with it, so that one-entry
    // list removes the four game-play defaults.
    if (present) out = std::move(list);
}

} // namespace

std::shared_ptr<AnalyticsProviderConfig> AnalyticsProviderConfig::Instance() {
    auto& held = Held();
    if (!held) held = SettingsAsset::Load<AnalyticsProviderConfig>(std::string(filePath) + "/" + std::string(fileName));
    return held;
}

std::shared_ptr<AnalyticsProviderConfig> AnalyticsProviderConfig::FromAssetText(std::string_view text,
                                                                                std::string_view assetPath) {
    auto config = std::make_shared<AnalyticsProviderConfig>();
    auto root = SettingsAsset::Parse(text, assetPath);
    if (!root) return config;
    const SettingsAsset asset(assetPath, root);
    ReadList(asset, "gamePlayProvidersConfig", config->gamePlayProvidersConfig);
    ReadList(asset, "uaProvidersConfig", config->uaProvidersConfig);
    return config;
}

void AnalyticsProviderConfig::ResetForTests() { Held().reset(); }

} // namespace Vorbex::Services::ExternalServices::Analytics
