#pragma once

#include "foundation/json/OrderedMap.h"
#include "monetization/analytics/AnalyticsValue.h"
#include "monetization/analytics/COMPLETION_STATUS.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Vorbex::Services::ExternalServices::Analytics {

// Games started and ended, with the attempts at the next new level of each mode, the replays of levels already
// cleared (keyed by the mode name followed directly by the level's digits) and the highest level cleared. The
// counters are saved at each game end and are not kept on logout.
//
// A start without a mode name is refused (a warning, nothing sent or counted), and so is an end when no game was
// started in this run: the counters are keyed by mode. An empty skin name or death item counts as none ("NONE").
class HyperCasualGameEvents {
public:
    using ParametersPtr = std::shared_ptr<AnalyticsParameters>;
    using Counters = Libs::JSON::OrderedMap<std::string, std::int32_t>;

    static constexpr std::string_view CACHE_KEY = "HC_GAME_EVENTS_CACHEKEY";
    static constexpr std::string_view PLAY_SKIN = "play skin";
    static constexpr std::string_view GAME_STARTED = "start game";
    static constexpr std::string_view GAME_ENDED = "end game";
    static constexpr std::string_view GAME_ATTEMPT = "game attempt";
    static constexpr std::string_view GAME_REACHED = "game reached";
    static constexpr std::string_view GAME_RETRY = "game retry";
    static constexpr std::string_view GAME_SCORE = "game score";
    static constexpr std::string_view GAME_TIME = "game time";

    // Restores the saved counters once per run.
    static void Init();

    static void StartGame(const std::string& modeName, std::int32_t level = -1, const std::string& skinName = {},
                          ParametersPtr customParameters = nullptr);
    // Reports on the last game started. "(" is removed from both ends of the death item.
    static void EndGame(COMPLETION_STATUS status, float score, const std::string& deathItem,
                        std::int32_t completion = 1, ParametersPtr customParameters = nullptr);

    // Mode -> highest level completed (-1 when none).
    static const Counters& lastStageCleared();
    // Mode -> attempts at the next new level.
    static const Counters& numberOfAttempt();
    // Mode name + level -> replays of a level already completed.
    static const Counters& numberOfRetry();

    static void ResetForTests();
};

} // namespace Vorbex::Services::ExternalServices::Analytics
