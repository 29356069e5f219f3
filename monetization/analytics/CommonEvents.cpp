/*
 * Counts sessions across runs and reports menu, network and session events through
 * AnalyticsCenter. Init runs its body once per run, and the menu methods call it first, so the
 * session events precede the first menu event. The shared State holds the count and the menu
 * opened last, whose time CloseMenu measures from.
 */
#include "monetization/analytics/CommonEvents.h"

#include "backend/cache/DataCache.h"
#include "engine/settings/Application.h"
#include "engine/settings/PlatformEnums.h"
#include "foundation/json/JSONObject.h"
#include "foundation/tools/GameTimer.h"
#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/analytics/VocabularyHelpers.h"

#include <memory>

namespace Vorbex::Services::ExternalServices::Analytics {
namespace {

using DevTools::Cache::DataCache;

// Used for both reading and writing the saved object; changing it would restart the count at 1.
constexpr std::string_view kSessionCount = "sessionCount";

struct State {
    bool alreadyInit = false;
    std::int32_t sessionCount = 0;
    std::string lastOpenedMenuName;
    float lastOpenedMenuTime = 0.0f;
};

State& GetState() {
    static State state;
    return state;
}

} // namespace

void CommonEvents::Init() {
    State& state = GetState();
    if (state.alreadyInit) return;
    state.alreadyInit = true;
    const auto saved = DataCache::GetJSONObject(std::string(CACHE_KEY));
    const auto stored = saved ? saved->Get(kSessionCount) : nullptr;
    // A missing object or value counts as 0, so the first run reports 1; a stored 4 becomes 5.
    state.sessionCount = Libs::JSON::IsNullLike(stored) ? 0 : stored->AsInt();
    ++state.sessionCount;
    auto updated = std::make_shared<Libs::JSON::JSONObject>();
    updated->Set(kSessionCount, state.sessionCount);
    DataCache::CacheJSONObject(std::string(CACHE_KEY), updated, -1, DevTools::Cache::TIME_UNIT::Milliseconds, true);
    Reachability();
    // Has to follow the increment, because the event takes its value from the state.
    SessionCountEvent();
    Vocabulary::SetUserProperty("session count", state.sessionCount);
}

void CommonEvents::OpenMenu(const std::string& menu) {
    Init();
    State& state = GetState();
    // The previous menu is closed before its name and time are overwritten, as CloseMenu needs the
    // old time. A menu opened at 12 s and followed by another at 20 s is reported with 8 seconds.
    if (!state.lastOpenedMenuName.empty()) CloseMenu(state.lastOpenedMenuName);
    state.lastOpenedMenuName = menu;
    state.lastOpenedMenuTime = Tools::Plexa::GameTimer::GetTime();
    AnalyticsCenter::SendEvent("open menu", 1.0f,
                               std::make_shared<AnalyticsParameters>(AnalyticsParameters{{"name", menu}}),
                               Vocabulary::GamePlay());
}

void CommonEvents::CloseMenu(const std::string& menu) {
    Init();
    const float seconds = Tools::Plexa::GameTimer::GetTime() - GetState().lastOpenedMenuTime;
    AnalyticsCenter::SendEvent("close menu", seconds,
                               std::make_shared<AnalyticsParameters>(
                                   AnalyticsParameters{{"name", menu}, {"time", seconds}}),
                               Vocabulary::GamePlay());
}

void CommonEvents::Reachability() {
    AnalyticsCenter::SendEvent(
        "reachability", 1.0f,
        std::make_shared<AnalyticsParameters>(AnalyticsParameters{
            {"status", std::string(Engine::ToString(Engine::Application::InternetReachability()))}}),
        Vocabulary::GamePlay());
}

void CommonEvents::SessionCountEvent() {
    AnalyticsCenter::SendEvent("session count", static_cast<float>(GetState().sessionCount), nullptr,
                               Vocabulary::GamePlayWithoutAmplitude());
}

void CommonEvents::SessionTimeEvent() {
    AnalyticsCenter::SendEvent("session time", Tools::Plexa::GameTimer::GetTime(), nullptr, Vocabulary::GamePlay());
}

// Gives 0 until Init has run.
std::int32_t CommonEvents::sessionCount() { return GetState().sessionCount; }

// Clears the state in memory but not the cached count, so the next Init continues from the saved
// number.
void CommonEvents::ResetForTests() { GetState() = State(); }

} // namespace Vorbex::Services::ExternalServices::Analytics
