// The analytics centre's cost per report: game-play events queued through the centre, and queued then delivered
// by the frames, next to calling the game-analytics provider directly over its recording stand-in; and the cost
// of a frame while reports wait for a provider that never becomes ready.

#include "backend/account/UserDataInfos.h"
#include "backend/cache/DataCache.h"
#include "engine/core/MainThread.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/FrameLoop.h"
#include "engine/settings/Application.h"
#include "engine/settings/Settings.h"
#include "foundation/facebook/FbWraper.h"
#include "foundation/threading/MainThreadExecutor.h"
#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/analytics/AnalyticsProviderConfig.h"
#include "monetization/analytics/GameAnalyticsProvider.h"
#include "monetization/analytics/TenjinProvider.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/gamemetrics/GameMetricsSdk.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Vorbex::Services::ExternalServices::Analytics;
using Platform::GameMetrics::GameMetricsSdk;
using PROVIDERS = AnalyticsCenter::PROVIDERS;

constexpr double kFrame = 1.0 / 60.0;

// A started centre whose game-play events go to GameAnalytics alone.
void FreshCentre() {
    Engine::FrameLoop::ResetForTests();
    Vorbex::Tools::Plexa::MainThreadExecutor::ResetForTests();
    Engine::Log::SetSinks({});
    Engine::MainThread::MarkCurrent();
    Engine::Application::SetIsPlaying(true);
    Engine::Preferences::UseMemoryStore();
    Vorbex::Services::DevTools::Cache::DataCache::ResetForTests();
    Vorbex::Services::MetaGame::UserDataInfos::UserDataInfos::ResetForTests();
    Vorbex::Tools::Facebook::FbWraper::ResetForTests();
    Platform::Facebook::FacebookSdk::ResetForTests();
    Platform::Attribution::AttributionSdk::ResetForTests();
    GameMetricsSdk::ResetForTests();
    TenjinProvider::ResetForTests();
    Engine::Settings::Set(std::string(TenjinProvider::kApiKeySetting), "BENCHKEY0BENCHKEY1BENCHKEY2BENCH");
    AnalyticsProviderConfig::ResetForTests();
    AnalyticsProviderConfig::Instance()->gamePlayProvidersConfig = {PROVIDERS::GAME_ANALYTICS};
    AnalyticsCenter::ResetForTests();
    AnalyticsCenter::Init();
    for (int i = 0; i < 3; ++i) Engine::FrameLoop::Step(kFrame);
}

std::shared_ptr<AnalyticsParameters> SomeParameters() {
    auto parameters = std::make_shared<AnalyticsParameters>();
    (*parameters)["level"] = 12;
    (*parameters)["mode"] = "classic";
    return parameters;
}

// Steps frames until `expected` design events have been recorded.
void DeliverAll(std::size_t expected) {
    while (GameMetricsSdk::DesignEvents().size() < expected) Engine::FrameLoop::Step(kFrame);
}

void BM_Centre_Queued(benchmark::State& state) {
    FreshCentre();
    const auto parameters = SomeParameters();
    std::int64_t queued = 0;
    for (auto _ : state) {
        AnalyticsCenter::SendGamePlayEvent("level_start", 1.0f, parameters);
        if (++queued % 4096 == 0) {
            state.PauseTiming();
            DeliverAll(4096);
            GameMetricsSdk::ResetForTests();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Centre_Queued);

// A batch of calls and the frames that deliver it.
void BM_Centre_Delivered(benchmark::State& state) {
    FreshCentre();
    const auto parameters = SomeParameters();
    const auto batch = state.range(0);
    for (auto _ : state) {
        for (std::int64_t i = 0; i < batch; ++i) AnalyticsCenter::SendGamePlayEvent("level_start", 1.0f, parameters);
        DeliverAll(static_cast<std::size_t>(batch));
        state.PauseTiming();
        GameMetricsSdk::ResetForTests();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_Centre_Delivered)->Arg(1)->Arg(1000);

void BM_Provider_Direct(benchmark::State& state) {
    FreshCentre();
    GameAnalyticsProvider provider;
    const auto parameters = SomeParameters();
    std::int64_t sent = 0;
    for (auto _ : state) {
        // The centre hands each provider its own copy; the direct call does not need one.
        provider.SendEvent("level_start", 1.0f, parameters);
        if (++sent % 4096 == 0) {
            state.PauseTiming();
            GameMetricsSdk::ResetForTests();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Provider_Direct);

// Frames while reports wait for the social network, whose SDK never finishes starting.
void BM_FrameWhileReportsWait(benchmark::State& state) {
    FreshCentre();
    const auto waiting = state.range(0);
    const AnalyticsCenter::ProviderList facebook{PROVIDERS::FACEBOOK};
    for (std::int64_t i = 0; i < waiting; ++i) AnalyticsCenter::SendEvent("waiting", 1.0f, nullptr, facebook);
    for (int i = 0; i < 30; ++i) Engine::FrameLoop::Step(kFrame);
    for (auto _ : state) Engine::FrameLoop::Step(kFrame);
    state.counters["waiting"] = static_cast<double>(waiting);
    Engine::FrameLoop::ResetForTests();
}
BENCHMARK(BM_FrameWhileReportsWait)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
