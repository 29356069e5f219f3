/*
 * Turns game starts and ends into analytics events and keeps counters per mode that tell a first
 * clear from a replay. A start restores the saved counters, remembers the mode, level and time,
 * and raises either the attempt or the retry counter. The end takes mode, level and duration from
 * that remembered start, sends its events, updates the counters and saves them. All of it shares
 * one static state without locking, so calls must not overlap between threads.
 */
#include "monetization/analytics/HyperCasualGameEvents.h"

#include "backend/cache/DataCache.h"
#include "foundation/json/JSONObject.h"
#include "foundation/log/DovixLog.h"
#include "foundation/tools/GameTimer.h"
#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/analytics/VocabularyHelpers.h"

#include <optional>
#include <utility>

namespace Vorbex::Services::ExternalServices::Analytics {
namespace {

using DevTools::Cache::DataCache;
using Libs::JSON::JSONObject;
using Services::UI::Orlacon::DovixLog;
using Services::UI::Orlacon::LogSource;
using Counters = HyperCasualGameEvents::Counters;

constexpr std::string_view kRetries = "numberOfRetries";
constexpr std::string_view kCleared = "lastStageCleared";
constexpr std::string_view kAttempts = "numberOfAttempt";

// The counters are restored from the cache; the remembered start lives only in memory, so an end
// in a new run needs a new start first.
struct State {
    // Set once the counters are restored.
    bool loaded = false;
    // Set by the first start of this run.
    bool gameStarted = false;
    float timeGameStarted = 0.0f;
    std::int32_t lastLevelStarted = 0;
    std::string lastModeNameStarted;
    Counters lastStageCleared;
    Counters numberOfAttempt;
    Counters numberOfRetry;
};

State& GetState() {
    static State state;
    return state;
}

// Copies one saved counter map into the state. A part that is missing, null or not an object
// leaves the counters as they are, and a null entry counts as 0.
void Load(const std::shared_ptr<JSONObject>& saved, std::string_view part, Counters& into) {
    const auto node = saved->Get(part);
    if (Libs::JSON::IsNullLike(node) || !node->IsObject()) return;
    for (const auto& [key, value] : *node->AsObject()) into.InsertOrAssign(key, value ? value->AsInt() : 0);
}

std::shared_ptr<JSONObject> ToJSON(const Counters& counters) {
    auto json = std::make_shared<JSONObject>();
    for (const auto& [key, value] : counters) json->Set(key, value);
    return json;
}

// Mode "arcade" at level 3 gives "arcade3". These keys are saved, so changing their form would
// detach the retry counts already stored.
std::string RetryKey(const std::string& modeName, std::int32_t level) { return modeName + std::to_string(level); }

// {"mode", "level"} of the last game: the parameters of the follow-up events of an end.
std::shared_ptr<AnalyticsParameters> LastGame() {
    // A new map is built on each call, so adding to one event's parameters does not alter
    // another's.
    const State& state = GetState();
    return std::make_shared<AnalyticsParameters>(
        AnalyticsParameters{{"mode", state.lastModeNameStarted}, {"level", state.lastLevelStarted}});
}

} // namespace

void HyperCasualGameEvents::Init() {
    State& state = GetState();
    if (state.loaded) return;
    // Set before the read, so an empty cache is not asked again and a later call cannot overwrite
    // counters that have changed since.
    state.loaded = true;
    const auto saved = DataCache::GetJSONObject(std::string(CACHE_KEY));
    if (!saved) return;
    Load(saved, kRetries, state.numberOfRetry);
    Load(saved, kCleared, state.lastStageCleared);
    Load(saved, kAttempts, state.numberOfAttempt);
}

void HyperCasualGameEvents::StartGame(const std::string& modeName, std::int32_t level, const std::string& skinName,
                                      ParametersPtr customParameters) {
    if (modeName.empty()) {
        DovixLog::LogWarning(LogSource::Analytics, "A game cannot start without a mode name; nothing is reported.");
        return;
    }
    // Must come before the counters are touched, or restoring would replace the new counts with
    // the saved ones.
    Init();
    State& state = GetState();
    state.gameStarted = true;
    state.timeGameStarted = Tools::Plexa::GameTimer::GetTime();
    state.lastLevelStarted = level;
    state.lastModeNameStarted = modeName;

    const std::string retryKey = RetryKey(modeName, level);
    // TryAdd leaves existing counts alone and makes sure the Find calls below have an entry to
    // dereference. The -1 for a new mode lets level 0 count as not yet cleared.
    state.numberOfAttempt.TryAdd(modeName, 0);
    state.numberOfRetry.TryAdd(retryKey, 0);
    state.lastStageCleared.TryAdd(modeName, -1);
    // With level 4 cleared, starting level 5 raises the mode's attempts, while starting level 4 or
    // lower raises the retry count of that mode and level. The default level of -1 is not above
    // the initial -1, so it counts as a retry.
    if (*state.lastStageCleared.Find(modeName) < level) ++*state.numberOfAttempt.Find(modeName);
    else ++*state.numberOfRetry.Find(retryKey);

    // The separate skin event is sent only for a named skin, while the start event below carries
    // "NONE" in its place.
    if (!skinName.empty()) {
        AnalyticsCenter::SendEvent(std::string(PLAY_SKIN), 1.0f,
                                   std::make_shared<AnalyticsParameters>(AnalyticsParameters{{"name", skinName}}),
                                   Vocabulary::GamePlayWithoutAmplitude());
    }
    AnalyticsCenter::SendEvent(std::string(GAME_STARTED), 1.0f,
                               Vocabulary::FixedFirst({{"mode", modeName},
                                                       {"level", level},
                                                       {"skin name", skinName.empty() ? "NONE" : skinName},
                                                       {"attempt", *state.numberOfAttempt.Find(modeName)},
                                                       {"retry", *state.numberOfRetry.Find(retryKey)}},
                                                      customParameters),
                               Vocabulary::GamePlay());
}

// Sends the events of the last started game in a fixed order: end, score, then attempt and reached
// or else retry, and after saving, the time.
void HyperCasualGameEvents::EndGame(COMPLETION_STATUS status, float score, const std::string& deathItem,
                                    std::int32_t completion, ParametersPtr customParameters) {
    Init();
    State& state = GetState();
    if (!state.gameStarted) {
        DovixLog::LogWarning(LogSource::Analytics, "No game was started; its end is not reported.");
        return;
    }
    // Taken before anything is sent, so that reporting does not lengthen the measured time.
    const float duration = Tools::Plexa::GameTimer::GetTime() - state.timeGameStarted;
    std::string item = "NONE";
    if (!deathItem.empty()) {
        // "((Saw(" has its first other character at 2 and its last at 4, so substr(2, 3) gives
        // "Saw". An item made only of "(" has no such character and becomes an empty text, not
        // "NONE".
        const auto first = deathItem.find_first_not_of('(');
        item = first == std::string::npos ? std::string() : deathItem.substr(first, deathItem.find_last_not_of('(') - first + 1);
    }
    const std::string& mode = state.lastModeNameStarted;
    const std::int32_t level = state.lastLevelStarted;
    const auto withoutAmplitude = Vocabulary::GamePlayWithoutAmplitude();

    AnalyticsCenter::SendEvent(std::string(GAME_ENDED), 1.0f,
                               Vocabulary::FixedFirst({{"mode", mode},
                                                       {"score", score},
                                                       {"status", CompletionStatusName(status)},
                                                       {"level", level},
                                                       {"death item", item},
                                                       {"completion", completion},
                                                       {"time", duration}},
                                                      customParameters),
                               Vocabulary::GamePlay());
    auto scoreParameters = LastGame();
    scoreParameters->InsertOrAssign(std::string("score"), AnalyticsValue(score));
    AnalyticsCenter::SendEvent(std::string(GAME_SCORE), 1.0f, scoreParameters, withoutAmplitude);

    // StartGame gave the mode its entries.
    std::int32_t& cleared = state.lastStageCleared[mode];
    // The same test as in StartGame, so a game counted there as an attempt is reported here as
    // one. The references allow the counters to be changed in place.
    if (cleared < level) {
        std::int32_t& attempts = state.numberOfAttempt[mode];
        // Sent before the reset below, so the value is the number of tries including this one: two
        // failures and then a clear report 1, 2 and 3.
        AnalyticsCenter::SendEvent(std::string(GAME_ATTEMPT), static_cast<float>(attempts), LastGame(),
                                   withoutAmplitude);
        if (status == COMPLETION_STATUS::COMPLETE) {
            AnalyticsCenter::SendEvent(std::string(GAME_REACHED), 1.0f, LastGame(), withoutAmplitude);
            // Clearing moves the mark to this level, even if levels were skipped, and the next new
            // level starts again from 0 attempts. Any other status leaves both counters, so the
            // tries keep adding up.
            cleared = level;
            attempts = 0;
            Vocabulary::SetUserProperty(std::string(GAME_REACHED), level);
        }
    } else {
        AnalyticsCenter::SendEvent(std::string(GAME_RETRY), 1.0f, LastGame(), withoutAmplitude);
    }

    // Saved after the updates above, so the stored copy already holds the new mark and the reset
    // attempts. Retries and attempts counted at a start are stored only here, so a game left
    // without an end is not saved.
    auto saved = std::make_shared<JSONObject>();
    saved->Set(kRetries, ToJSON(state.numberOfRetry));
    saved->Set(kCleared, ToJSON(state.lastStageCleared));
    saved->Set(kAttempts, ToJSON(state.numberOfAttempt));
    DataCache::CacheJSONObject(std::string(CACHE_KEY), saved, -1, DevTools::Cache::TIME_UNIT::Milliseconds, false);

    AnalyticsCenter::SendEvent(std::string(GAME_TIME), duration, LastGame(), withoutAmplitude);
}

// The getters return the live maps and do not restore them, so before Init or the first start they
// are empty.
const Counters& HyperCasualGameEvents::lastStageCleared() { return GetState().lastStageCleared; }
const Counters& HyperCasualGameEvents::numberOfAttempt() { return GetState().numberOfAttempt; }
const Counters& HyperCasualGameEvents::numberOfRetry() { return GetState().numberOfRetry; }

// Clears the loaded flag too, so the next Init reads the cache again.
void HyperCasualGameEvents::ResetForTests() { GetState() = State(); }

} // namespace Vorbex::Services::ExternalServices::Analytics
