#pragma once

#include "foundation/json/OrderedMap.h"
#include "monetization/ads/AD_TYPE.h"
#include "monetization/analytics/AnalyticsValue.h"
#include "monetization/analytics/INIT_STATE.h"
#include "monetization/crosspromotion/CROSSPROMOTION_FORMAT.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Vorbex::Services::MetaGame::CrossPromotion {
class CrossPromotionModel;
}

namespace Vorbex::Services::ExternalServices::Ads {

// The ad funnel's analytics events. Each funnel event goes to the game-play providers but AMPLITUDE under the
// base key, a blank and the lower-cased ad type ("start load rewarded"), with "location" first when one is given
// and then the caller's parameters (which cannot replace it); the row's own parameters ("error", "index",
// "response time") are set in the caller's map, or in a new one. The counts of displayed ads are saved after every
// funnel event; only the rewarded and interstitial counts are restored in a later run.
class AdsEvents {
public:
    using AD_TYPE = Monetization::AdType::AD_TYPE;
    using Parameters = Analytics::AnalyticsParameters;
    using ParametersPtr = std::shared_ptr<Parameters>;

    static constexpr std::string_view CACHE_KEY = "ADS_EVENTS_DATA";

    // Restores the saved counts once per run.
    static void Init();

    // "initialize ad provider" with "state" (its name) and "provider name", to the whole game-play list; saves
    // nothing.
    static void InitializeAdProvider(INIT_STATE state, const std::string& providerName,
                                     ParametersPtr parameters = nullptr);
    static void ButtonClickedAd(AD_TYPE type, const std::string& location = {}, ParametersPtr parameters = nullptr);
    static void StartDisplayAd(AD_TYPE type, const std::string& location = {}, ParametersPtr parameters = nullptr);
    static void NoFillAd(AD_TYPE type, const std::string& location);
    // Counts the display; the new count is the event's value and the user property lower-cased type + " count".
    static void SuccessDisplayAd(AD_TYPE type, const std::string& location = {}, ParametersPtr parameters = nullptr);
    static void FailedDisplayAd(AD_TYPE type, const std::string& error, const std::string& location = {},
                                ParametersPtr parameters = nullptr);
    static void SkippedAd(AD_TYPE type, const std::string& location = {}, ParametersPtr parameters = nullptr);
    static void StartLoadAd(AD_TYPE type, ParametersPtr parameters = nullptr);
    static void RetryLoadAd(AD_TYPE type, std::int32_t index, ParametersPtr parameters = nullptr);
    // `time` in seconds; reported as whole milliseconds ("response time").
    static void FailedLoadAd(AD_TYPE type, const std::string& error, float time, ParametersPtr parameters = nullptr);
    static void SuccessLoadAd(AD_TYPE type, float time, ParametersPtr parameters = nullptr);
    static void TimeoutLoadAd(AD_TYPE type, ParametersPtr parameters = nullptr);
    // "print CP " + the lower-cased format name of the model, with "name" (and "location" when given).
    static void PrintCrossPromotion(const MetaGame::CrossPromotion::CrossPromotionModel& crossPromoModel,
                                    const std::string& location);

    // The funnel's common path: baseKey + " " + the lower-cased type, then the counts saved.
    static void AdsEvent(const std::string& baseKey, AD_TYPE adType, float value = 1.0f,
                         const std::string& location = {}, ParametersPtr parameters = nullptr);
    static void AdsEvent(const std::string& baseKey, const std::string& adType, float value = 1.0f,
                         const std::string& location = {}, ParametersPtr parameters = nullptr);
    // The same with a cross-promotion format in place of the ad type.
    static void AdsCrossPromoEvent(const std::string& baseKey, MetaGame::CrossPromotion::CROSSPROMOTION_FORMAT format,
                                   float value = 1.0f, const std::string& location = {},
                                   ParametersPtr parameters = nullptr);

    static bool initialized();
    // Successful displays per type; a type not displayed yet (and not restored) has no entry.
    static const Libs::JSON::OrderedMap<AD_TYPE, std::int32_t>& AD_COUNTS();

    static void ResetForTests();
};

} // namespace Vorbex::Services::ExternalServices::Ads
