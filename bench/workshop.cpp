// Frame cost of the workshop scene: the home view, a dig (the heaps' physics and the pointer's ray) and a cut in
// progress (the rock's body and the swipe being drawn), each next to a scene that holds only what starts the same
// services. The goal is a full frame under 2 ms, an eighth of a 60 fps frame.

#include "app/CompositionRoot.h"
#include "app/GameScene.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "foundation/threading/MainThreadExecutor.h"
#include "foundation/tools/GameTimer.h"
#include "game/analytics/AnalJewels.h"
#include "game/digging/DiggingScene.h"
#include "game/workshop/WorkshopUpgraderManager.h"
#include "monetization/facade/MonetizationManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

enum class View { None, Empty, Home, Digging, Cutting };

View current = View::None;
Jewel::App::WorkshopScene workshop;

void Step() { Engine::FrameLoop::Step(kFrame); }

bool StepUntil(const std::function<bool()>& done, int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

std::string Bubble() { return workshop.workshop->_orderBubble->GetCurrentAnimatorStateInfo(0).name; }

void Load(bool full) {
    workshop = {};
    Engine::SceneManager::LoadScene(full ? "Workshop" : "Empty");
    Step();
    StepUntil([] { return Vorbex::Services::Monetization::MonetizationManager::Instance()->IsCorrectlyInit(); });
}

// Presses the pointer over the heaps' blocks in turn, so the brush digs.
void DigStep(int tick) {
    const auto& anchors = workshop.digging.rockAnchors;
    const auto blocks = Tirvane::Digging::DiggingScene::BlockCentres(anchors[static_cast<std::size_t>(tick / 4) % anchors.size()]->Position());
    Engine::Vector3 at = blocks[static_cast<std::size_t>(tick) % blocks.size()];
    at.z = Tirvane::Digging::DiggingScene::kSurfaceFront;
    const Engine::Vector3 screen = workshop.camera->WorldToScreenPoint(at);
    if (Engine::Input::GetMouseButton(0)) Engine::Input::MovePointer({screen.x, screen.y});
    else Engine::Input::PressPointer({screen.x, screen.y});
}

// Brings the scene to the view, loading it when needed; the views follow one another in one craft.
bool Reach(View view) {
    if (current == view) return true;
    if (view == View::Empty) {
        Load(false);
        current = view;
        return true;
    }
    if (current == View::None || current == View::Empty || view < current) {
        Load(true);
        workshop.Press("CloseStoreButton");
        if (!StepUntil([] { return Bubble() == "Request"; })) return false;
        current = View::Home;
    }
    if (view == View::Home) return true;
    if (current == View::Home) {
        workshop.Press("CraftButton");
        if (!StepUntil([] { return workshop.digging.manager->_running; })) return false;
        // A button held off the heaps: the ray meets no dirt, so the dig stays in progress.
        Engine::Input::PressPointer({10.0f, 10.0f});
        current = View::Digging;
    }
    if (view == View::Digging) return true;
    Engine::Input::ReleasePointer();
    int tick = 0;
    if (!StepUntil([&tick] {
            if (workshop.digging.manager->DiscoveredObject == nullptr) DigStep(++tick);
            else Engine::Input::ReleasePointer();
            return workshop.cutting.cutButtons->ActiveSelf();
        })) {
        return false;
    }
    // A swipe begun across the rock and held: its dots are drawn every frame, the cut waits for the release.
    Engine::Input::PressPointer({100.0f, 1200.0f});
    Step();
    Engine::Input::MovePointer({980.0f, 1100.0f});
    current = View::Cutting;
    return true;
}

void Frames(benchmark::State& state, View view) {
    if (!Reach(view)) {
        state.SkipWithError("the scene did not reach the view");
        return;
    }
    for (auto _ : state) Step();
}

void BM_EmptyScene(benchmark::State& state) { Frames(state, View::Empty); }
void BM_WorkshopHome(benchmark::State& state) { Frames(state, View::Home); }
void BM_WorkshopDigging(benchmark::State& state) { Frames(state, View::Digging); }
void BM_WorkshopCutting(benchmark::State& state) { Frames(state, View::Cutting); }

BENCHMARK(BM_EmptyScene)->Unit(benchmark::kMicrosecond)->Repetitions(5)->MinTime(0.5);
BENCHMARK(BM_WorkshopHome)->Unit(benchmark::kMicrosecond)->Repetitions(5)->MinTime(0.5);
BENCHMARK(BM_WorkshopDigging)->Unit(benchmark::kMicrosecond)->Repetitions(5)->MinTime(0.5);
BENCHMARK(BM_WorkshopCutting)->Unit(benchmark::kMicrosecond)->Repetitions(5)->MinTime(0.5);

// The console report, plus each benchmark's median frame time.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv) {
    Engine::Settings::Init(argc, argv);
    Engine::Settings::Set("assets-path", std::string(JEWEL_SOURCE_DIR) + "/assets");
    Engine::Preferences::UseMemoryStore();
    Jewel::App::ComposeServices();
    Vorbex::Tools::Plexa::MainThreadExecutor::initPlexaThread(false);
    Vorbex::Tools::Plexa::GameTimer::Init();
    // The same services: the analytics component's wake starts them in both scenes.
    Engine::SceneManager::RegisterScene("Empty", [](Engine::Scene&) {
        Engine::GameObject::Create("Analytics")->AddComponent<Tirvane::AnalJewels>();
    });
    Engine::SceneManager::RegisterScene("Workshop", [](Engine::Scene&) { workshop = Jewel::App::BuildWorkshop(); });

    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto empty = reporter.medians.find("BM_EmptyScene");
    if (empty == reporter.medians.end() || empty->second <= 0) return 0;
    for (const char* name : {"BM_WorkshopHome", "BM_WorkshopDigging", "BM_WorkshopCutting"}) {
        const auto found = reporter.medians.find(name);
        if (found == reporter.medians.end()) continue;
        std::printf("%s: %.1f us a frame, %.1f times the empty scene's %.1f us\n", name, found->second,
                    found->second / empty->second, empty->second);
    }
    return 0;
}
