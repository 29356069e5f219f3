#pragma once

#include "foundation/json/OrderedMap.h"
#include "monetization/analytics/AnalyticsValue.h"
#include "monetization/analytics/IAnalyticsProvider.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorbex::Services::ExternalServices::Analytics {

// The one entry through which the system reports analytics. Callers never wait: each report is held by a
// main-thread routine until the centre exists (checked every 0.2 s of game time), then handed to each addressed
// provider by a routine of its own once that provider is ready (checked every 0.05 s), so delivery comes one frame
// after the call at the earliest. A provider call that throws ends only its own routine.
//
// Parameters reach the social network with enumeration values as their names and JSON nodes as their JSON text;
// the other providers drop parameters.
class AnalyticsCenter {
public:
    enum class PROVIDERS : std::int32_t {
        ALL = 0,
        FACEBOOK = 1,
        TENJIN = 2,
        WEB_GL = 3,
        GAME_ANALYTICS = 4,
        FIREBASE = 5,
        AMPLITUDE = 6,
        COUNTLY = 7,
        FLURRY = 8,
        ADJUST = 9,
    };
    static constexpr std::array<std::pair<PROVIDERS, std::string_view>, 10> kProviderNames = {{
        {PROVIDERS::ALL, "ALL"},
        {PROVIDERS::FACEBOOK, "FACEBOOK"},
        {PROVIDERS::TENJIN, "TENJIN"},
        {PROVIDERS::WEB_GL, "WEB_GL"},
        {PROVIDERS::GAME_ANALYTICS, "GAME_ANALYTICS"},
        {PROVIDERS::FIREBASE, "FIREBASE"},
        {PROVIDERS::AMPLITUDE, "AMPLITUDE"},
        {PROVIDERS::COUNTLY, "COUNTLY"},
        {PROVIDERS::FLURRY, "FLURRY"},
        {PROVIDERS::ADJUST, "ADJUST"},
    }};

    using ProviderList = std::vector<PROVIDERS>;
    using Parameters = AnalyticsParameters;

    // Writes "Init" to the engine's log on every call; creates the centre once.
    static void Init();

    // A null map is an empty one; a missing list is an empty one (a warning, and nothing is sent); `ALL` stands
    // for every provider. The map is copied per provider at delivery, so a change the caller makes before then
    // is delivered.
    static void SendEvent(const std::string& key, float value = 1.0f, std::shared_ptr<Parameters> parameters = nullptr,
                          std::optional<ProviderList> providers = std::nullopt);
    static void SendGamePlayEvent(const std::string& key, float value = 1.0f,
                                  std::shared_ptr<Parameters> parameters = nullptr);
    static void SendUAEvent(const std::string& key, float value = 1.0f,
                            std::shared_ptr<Parameters> parameters = nullptr);
    // Every provider, whatever the settings say.
    static void SendTransaction(const std::string& productId, const std::string& currencyCode, std::int32_t quantity,
                                double unitPrice, std::optional<std::string> transactionId = std::nullopt,
                                std::optional<std::string> receipt = std::nullopt,
                                std::optional<std::string> signature = std::nullopt);
    static void SetUserProperty(const std::string& key, std::int32_t value,
                                std::optional<ProviderList> providers = std::nullopt);
    static void SetUserProperty(const std::string& key, bool value,
                                std::optional<ProviderList> providers = std::nullopt);
    static void SetUserProperty(const std::string& key, float value,
                                std::optional<ProviderList> providers = std::nullopt);
    static void SetUserProperty(const std::string& key, const std::string& value,
                                std::optional<ProviderList> providers = std::nullopt);
    // A text literal is a text, not a flag.
    static void SetUserProperty(const std::string& key, const char* value,
                                std::optional<ProviderList> providers = std::nullopt) {
        SetUserProperty(key, std::string(value ? value : ""), std::move(providers));
    }
    static void SaveUserProperties(std::optional<ProviderList> providers = std::nullopt);

    // The settings asset's list itself.
    static ProviderList& GetGamePlayProviders();
    // A new copy of it without `exclude`.
    static ProviderList GetGamePlayProviders(PROVIDERS exclude);
    static ProviderList& GetUAProviders();
    // Every value but ALL, in declaration order.
    static ProviderList GetAllProviders();

    // The centre, or null before Init.
    static std::shared_ptr<AnalyticsCenter> _instance();

    virtual ~AnalyticsCenter() = default;

    // Filled by DefineProviders: FACEBOOK, TENJIN, GAME_ANALYTICS.
    Libs::JSON::OrderedMap<PROVIDERS, std::shared_ptr<IAnalyticsProvider>> _providers;

    // Forgets the centre (routines die with the frame loop's reset).
    static void ResetForTests();

protected:
    AnalyticsCenter();
    // Creates the providers, hands each the player's analytics consent (read once), then starts each.
    virtual void DefineProviders();
};

} // namespace Vorbex::Services::ExternalServices::Analytics
