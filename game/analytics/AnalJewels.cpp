/*
 * Turns game moments into analytics events and keeps two saved counters, total game time and store
 * upgrades, that some events carry. Awake sets the ad pacing, starts the monetization services and
 * takes the first time mark, from which Update accumulates play time. Phase events depend on
 * order: StartGameplayPhase stores an index and start time in shared static state, and
 * EndGameplayPhase reads them back. Most custom events go through Send, while game start and end
 * use the ready-made hyper-casual events.
 */
#include "game/analytics/AnalJewels.h"

#include "backend/save/DataSave.h"
#include "engine/log/Log.h"
#include "engine/scene/Time.h"
#include "foundation/json/JSONNumberFormat.h"
#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/analytics/HyperCasualGameEvents.h"
#include "monetization/facade/MonetizationManager.h"
#include "monetization/settings/MonetizationConfig.h"

#include <memory>
#include <utility>

namespace Tirvane {

namespace {

using Vorbex::Services::CustomUserData::DataSave;
namespace Analytics = Vorbex::Services::ExternalServices::Analytics;

using Parameters = Analytics::AnalyticsParameters;

void Send(const std::string& key, Parameters parameters) {
    Analytics::AnalyticsCenter::SendGamePlayEvent(key, 1.0f, std::make_shared<Parameters>(std::move(parameters)));
}

// The parameters common to all booking events; the time is the saved total over all sessions, not
// the time of this one.
Parameters BookParameters(const std::string& page_name) {
    return Parameters{{"time", AnalJewels::TotalGameTime()}, {"page name", page_name}};
}

// Extends the page parameters with the ring, so ring and page events share the same first two
// keys.
Parameters BookParameters(const std::string& page_name, std::int32_t ring_index) {
    Parameters parameters = BookParameters(page_name);
    parameters.InsertOrAssign("ring index", ring_index);
    return parameters;
}

} // namespace

void AnalJewels::Awake() {
    // Written before Init, so the pacing is already in the configuration when the services start.
    Vorbex::Services::Monetization::MonetizationConfig::Instance()->Ads()->minimumTime = kInterstitialPacing;
    // The ads controller waits for the outcome; the chain never rejects.
    Vorbex::Services::Monetization::MonetizationManager::Instance()->Init();
    // Without this mark the first Update would measure from the field's initial value instead of
    // from now.
    _lastTime = Engine::Time::GameTime();
}

void AnalJewels::Update() {
    const float now = Engine::Time::GameTime();
    // Saves at most once per game second rather than each frame. The mark stays put on an early
    // return, so no time is lost: with a mark of 10.0, 10.6 does nothing and 11.1 adds 1.1.
    if (now - _lastTime < 1.0f) return;
    SetTotalGameTime(TotalGameTime() + (now - _lastTime));
    _lastTime = now;
}

float AnalJewels::TotalGameTime() { return DataSave::Get<float>(kTotalGameTimeKey, 0.0f); }
void AnalJewels::SetTotalGameTime(float value) { DataSave::Set<float>(kTotalGameTimeKey, value); }
std::int32_t AnalJewels::StoreUpgradeCount() { return DataSave::Get<std::int32_t>(kStoreUpgradeCountKey, 0); }
void AnalJewels::SetStoreUpgradeCount(std::int32_t value) { DataSave::Set<std::int32_t>(kStoreUpgradeCountKey, value); }

// One phase for the whole program, created at first use. Starting a phase overwrites it, so phases
// cannot nest or overlap.
AnalJewels::Phase& AnalJewels::CurrentPhase() {
    static Phase phase;
    return phase;
}

void AnalJewels::StartGame(std::int32_t level) { Analytics::HyperCasualGameEvents::StartGame("classic", level); }

void AnalJewels::StartGameplayPhase(std::int32_t index) {
    CurrentPhase() = Phase{index, Engine::Time::GameTime()};
}

// Reads the phase without clearing it. A phase started at 30.0 and ended at 42.5 reports a
// duration of 12.5.
void AnalJewels::EndGameplayPhase(bool success) {
    const Phase& phase = CurrentPhase();
    Send("gameplay phase", Parameters{{"phase index", phase._currentPhaseIndex},
                                      {"success", success},
                                      {"duration", Engine::Time::GameTime() - phase._startTime}});
}

void AnalJewels::EndGame(std::int32_t current_order_completion_count) {
    using Analytics::COMPLETION_STATUS;
    // Five completed orders count as a finished game, and each order is worth 20 in the completion
    // sent below: 5 gives COMPLETE with 100, 3 gives FAIL with 60.
    const COMPLETION_STATUS status =
        current_order_completion_count == 5 ? COMPLETION_STATUS::COMPLETE : COMPLETION_STATUS::FAIL;
    Engine::Log::Info("completion_status:" + Analytics::CompletionStatusName(status));
    // Multiplied in 64 bits because a large count times 20 could overflow 32 bits; the cast back
    // then clamps to the int32 range.
    const auto completion = Vorbex::Libs::JSON::SaturatingCast<std::int32_t>(
        static_cast<double>(static_cast<std::int64_t>(current_order_completion_count) * 20));
    Analytics::HyperCasualGameEvents::EndGame(status, 0.0f, std::string(), completion);
}

void AnalJewels::UnlockRing(const std::string& page_name, std::int32_t ring_index) {
    Send("BOOKING_RING_UNLOCK", BookParameters(page_name, ring_index));
}

void AnalJewels::CollectRing(const std::string& page_name, std::int32_t ring_index) {
    Send("BOOKING_RING_COLLECT", BookParameters(page_name, ring_index));
}

void AnalJewels::CanCollectPage(const std::string& page_name) { Send("BOOKING_PAGE_UNLOCK", BookParameters(page_name)); }

void AnalJewels::CollectPage(const std::string& page_name) { Send("BOOKING_PAGE_COLLECT", BookParameters(page_name)); }

void AnalJewels::BuyStoreUpgrade(const std::string& module_name, Currency currency) {
    // Counted before the event is built, so the number sent includes this purchase: a saved 2 is
    // reported as 3.
    SetStoreUpgradeCount(StoreUpgradeCount() + 1);
    const char* currencyName = Workshop::DisplayUnits::DisplayUnit::Level::CurrencyName(currency);
    Send("Upgrade store module", Parameters{{"time", TotalGameTime()},
                                            {"name", module_name},
                                            {"currency", Analytics::AnalyticsValue::Enum(currency, currencyName)},
                                            {"upgrade count", StoreUpgradeCount()}});
}

void AnalJewels::OpenShop(bool is_any_upgrade_available) {
    Send("open store", Parameters{{"upgrade available", is_any_upgrade_available}});
}

void AnalJewels::CloseShop(float closing_time) { Send("close store", Parameters{{"duration", closing_time}}); }

// The static phase outlives any one object, so it has to be reset explicitly; the saved counters
// are left alone.
void AnalJewels::ResetForTests() { CurrentPhase() = Phase{}; }

} // namespace Tirvane
