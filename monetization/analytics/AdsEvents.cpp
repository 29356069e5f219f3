/*
 * Builds the analytics events of the ad funnel and keeps a count of successful displays per ad
 * type, stored in the data cache between runs. The reporting methods make sure the counts are
 * loaded, add their own parameters and end in the string overload of AdsEvent, which names the
 * event, sends it and writes the counts back; InitializeAdProvider sends its event directly
 * instead. Loading must come before the first write, since saving replaces what is stored. The
 * static methods share one function-local state object.
 */
#include "monetization/analytics/AdsEvents.h"

#include "backend/cache/DataCache.h"
#include "foundation/json/JSONNumberFormat.h"
#include "foundation/json/JSONObject.h"
#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/analytics/VocabularyHelpers.h"
#include "monetization/crosspromotion/CrossPromotionModel.h"

#include <utility>

namespace Vorbex::Services::ExternalServices::Ads {
namespace {

using Analytics::AnalyticsCenter;
using Analytics::AnalyticsValue;
using DevTools::Cache::DataCache;
using Monetization::AdType::AdTypeName;
namespace Vocabulary = Analytics::Vocabulary;

// The flag tells that the cache has been read, not that it held anything; the counts are then the
// working copy that SaveCounts writes out.
struct State {
    bool initialized = false;
    Libs::JSON::OrderedMap<AdsEvents::AD_TYPE, std::int32_t> counts;
};

State& GetState() {
    // Created on first use, so an event sent during static initialization would still find it
    // constructed.
    static State state;
    return state;
}

// Used for both saving and loading. Changing this text would orphan the stored counts, and they
// would start again from 0.
std::string CountName(AdsEvents::AD_TYPE type) { return AdTypeName(type) + " count"; }

void SaveCounts() {
    auto saved = std::make_shared<Libs::JSON::JSONObject>();
    for (const auto& [type, count] : GetState().counts) saved->Set(CountName(type), count);
    DataCache::CacheJSONObject(std::string(AdsEvents::CACHE_KEY), saved, -1, DevTools::Cache::TIME_UNIT::Milliseconds,
                               true);
}

// Seconds to whole milliseconds, cut toward zero.
std::int32_t Milliseconds(float seconds) { return Libs::JSON::SaturatingCast<std::int32_t>(seconds * 1000.0f); }

} // namespace

// Every reporting method calls this first, so callers need no start-up step of their own; after
// the first call it returns at once.
void AdsEvents::Init() {
    State& state = GetState();
    if (state.initialized) return;
    state.initialized = true;
    auto saved = DataCache::GetJSONObject(std::string(CACHE_KEY));
    // A first run has nothing stored. An empty object stands in, so that the loop below needs no
    // separate path and gives 0.
    if (!saved) saved = std::make_shared<Libs::JSON::JSONObject>();
    for (const AD_TYPE type : {AD_TYPE::REWARDED, AD_TYPE::INTERSTITIAL}) {
        const auto entry = saved->Get(CountName(type));
        // An absent or null entry counts as 0, and the type still gets its place in the map.
        state.counts.InsertOrAssign(type, Libs::JSON::IsNullLike(entry) ? 0 : entry->AsInt());
    }
}

void AdsEvents::InitializeAdProvider(INIT_STATE state, const std::string& providerName, ParametersPtr parameters) {
    Init();
    // AddTo may be given a null list, as PrintCrossPromotion does, so its return value has to be
    // taken over rather than relying on the pointer passed in.
    parameters = Vocabulary::AddTo(std::move(parameters), "state", InitStateName(state));
    parameters = Vocabulary::AddTo(std::move(parameters), "provider name", providerName);
    AnalyticsCenter::SendEvent("initialize ad provider", 1.0f, parameters, Vocabulary::GamePlay());
}

void AdsEvents::ButtonClickedAd(AD_TYPE type, const std::string& location, ParametersPtr parameters) {
    Init();
    AdsEvent("button clicked", type, 1.0f, location, std::move(parameters));
}

void AdsEvents::StartDisplayAd(AD_TYPE type, const std::string& location, ParametersPtr parameters) {
    Init();
    AdsEvent("start display", type, 1.0f, location, std::move(parameters));
}

void AdsEvents::NoFillAd(AD_TYPE type, const std::string& location) {
    Init();
    AdsEvent("no fill", type, 1.0f, location);
}

// The count goes up before the event is sent, so the event reports the new total. With 4 stored,
// the count becomes 5, the user property is set to 5, the event goes out with value 5 and the save
// inside AdsEvent stores 5.
void AdsEvents::SuccessDisplayAd(AD_TYPE type, const std::string& location, ParametersPtr parameters) {
    Init();
    std::int32_t& count = GetState().counts[type];
    ++count;
    // Copied out so that the calls below do not depend on a reference into the map.
    const std::int32_t shown = count;
    Vocabulary::SetUserProperty(Vocabulary::Lower(AdTypeName(type)) + " count", shown);
    AdsEvent("success display", type, static_cast<float>(shown), location, std::move(parameters));
}

void AdsEvents::FailedDisplayAd(AD_TYPE type, const std::string& error, const std::string& location,
                                ParametersPtr parameters) {
    Init();
    AdsEvent("failed display", type, 1.0f, location, Vocabulary::AddTo(std::move(parameters), "error", error));
}

void AdsEvents::SkippedAd(AD_TYPE type, const std::string& location, ParametersPtr parameters) {
    Init();
    AdsEvent("skipped", type, 1.0f, location, std::move(parameters));
}

void AdsEvents::StartLoadAd(AD_TYPE type, ParametersPtr parameters) {
    Init();
    AdsEvent("start load", type, 1.0f, {}, std::move(parameters));
}

void AdsEvents::RetryLoadAd(AD_TYPE type, std::int32_t index, ParametersPtr parameters) {
    Init();
    AdsEvent("retry load", type, 1.0f, {}, Vocabulary::AddTo(std::move(parameters), "index", index));
}

void AdsEvents::FailedLoadAd(AD_TYPE type, const std::string& error, float time, ParametersPtr parameters) {
    Init();
    parameters = Vocabulary::AddTo(std::move(parameters), "error", error);
    // A load that took 1.25 seconds is reported as 1250; one of half a millisecond is cut to 0.
    parameters = Vocabulary::AddTo(std::move(parameters), "response time", Milliseconds(time));
    AdsEvent("failed load", type, 1.0f, {}, std::move(parameters));
}

void AdsEvents::SuccessLoadAd(AD_TYPE type, float time, ParametersPtr parameters) {
    Init();
    AdsEvent("success load", type, 1.0f, {},
             Vocabulary::AddTo(std::move(parameters), "response time", Milliseconds(time)));
}

void AdsEvents::TimeoutLoadAd(AD_TYPE type, ParametersPtr parameters) {
    Init();
    AdsEvent("timeout load", type, 1.0f, {}, std::move(parameters));
}

void AdsEvents::PrintCrossPromotion(const MetaGame::CrossPromotion::CrossPromotionModel& crossPromoModel,
                                    const std::string& location) {
    Init();
    // A model without a name still sends the "name" parameter, with an empty value, instead of
    // dereferencing null.
    AnalyticsValue name = crossPromoModel.Name ? AnalyticsValue(*crossPromoModel.Name) : AnalyticsValue();
    AdsCrossPromoEvent("print CP", crossPromoModel.AdsFormatEnum, 1.0f, location,
                       Vocabulary::AddTo(nullptr, "name", std::move(name)));
}

void AdsEvents::AdsCrossPromoEvent(const std::string& baseKey, MetaGame::CrossPromotion::CROSSPROMOTION_FORMAT format,
                                   float value, const std::string& location, ParametersPtr parameters) {
    // The format's name takes the place of the ad type's name, so cross-promotion events share the
    // naming, parameter order and saving of the other ad events.
    AdsEvent(baseKey, MetaGame::CrossPromotion::CrossPromotionFormatName(format), value, location,
             std::move(parameters));
}

void AdsEvents::AdsEvent(const std::string& baseKey, AD_TYPE adType, float value, const std::string& location,
                         ParametersPtr parameters) {
    AdsEvent(baseKey, AdTypeName(adType), value, location, std::move(parameters));
}

void AdsEvents::AdsEvent(const std::string& baseKey, const std::string& adType, float value,
                         const std::string& location, ParametersPtr parameters) {
    // Called straight, before any other funnel event of the run, the save below would otherwise wipe the counts
    // saved by earlier runs.
    Init();
    Parameters fixed;
    // Load events pass no location; leaving the parameter out keeps an empty one from being sent.
    if (!location.empty()) fixed.InsertOrAssign(std::string("location"), AnalyticsValue(location));
    // With baseKey "no fill" and adType "BANNER" the event is named "no fill banner". The location
    // is passed as a fixed parameter, ahead of the caller's own.
    AnalyticsCenter::SendEvent(baseKey + " " + Vocabulary::Lower(adType), value,
                               Vocabulary::FixedFirst(std::move(fixed), parameters),
                               Vocabulary::GamePlayWithoutAmplitude());
    // Done after every event sent here, also those that change no count, so a new total is stored
    // as soon as its event has been handed over.
    SaveCounts();
}

bool AdsEvents::initialized() { return GetState().initialized; }

const Libs::JSON::OrderedMap<AdsEvents::AD_TYPE, std::int32_t>& AdsEvents::AD_COUNTS() { return GetState().counts; }

// Clears the memory but not the cache: the next event loads the stored counts again.
void AdsEvents::ResetForTests() { GetState() = State(); }

} // namespace Vorbex::Services::ExternalServices::Ads
