// Frame-loop cost per frame: idle behaviours with an Update, behaviours without per-frame callbacks, and routines
// that wait one frame; beside them, a bare loop of virtual calls over objects of the same size (the floor the
// frame loop can approach). per_item is the time per behaviour (or routine) per frame.

#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

void PerItem(benchmark::State& state, std::int64_t items) {
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.iterations() * items),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Steps frames with `count` objects, each carrying one T.
template <class T>
void StepWith(benchmark::State& state) {
    Engine::FrameLoop::ResetForTests();
    const auto count = state.range(0);
    for (std::int64_t i = 0; i < count; ++i) Engine::GameObject::Create("object")->AddComponent<T>();
    Engine::FrameLoop::Step(kFrame); // their Start
    for (auto _ : state) Engine::FrameLoop::Step(kFrame);
    PerItem(state, count);
    Engine::FrameLoop::ResetForTests();
}

class Idle : public Engine::Behaviour {
public:
    void Update() override { ++ticks_; }

private:
    int ticks_ = 0;
};

class EmptyUpdate : public Engine::Behaviour {
public:
    void Update() override {}
};

// Overrides nothing per frame: must cost nothing per frame.
class Silent : public Engine::Behaviour {};

void BM_IdleBehaviours(benchmark::State& state) { StepWith<Idle>(state); }
BENCHMARK(BM_IdleBehaviours)->Arg(1000)->Arg(10000);

void BM_EmptyUpdates(benchmark::State& state) { StepWith<EmptyUpdate>(state); }
BENCHMARK(BM_EmptyUpdates)->Arg(1000)->Arg(10000);

void BM_SilentBehaviours(benchmark::State& state) { StepWith<Silent>(state); }
BENCHMARK(BM_SilentBehaviours)->Arg(10000);

void BM_EmptyFrame(benchmark::State& state) {
    Engine::FrameLoop::ResetForTests();
    for (auto _ : state) Engine::FrameLoop::Step(kFrame);
}
BENCHMARK(BM_EmptyFrame);

// The reference: one virtual call per object, nothing else.
struct Base {
    virtual ~Base() = default;
    virtual void Update() = 0;
};
struct Ticker : Base {
    void Update() override { ++ticks; }
    int ticks = 0;
    char payload[88] = {}; // the size of a behaviour, so that as much memory is walked
};

void BM_VirtualCallBaseline(benchmark::State& state) {
    const auto count = state.range(0);
    std::vector<std::shared_ptr<Base>> owners;
    std::vector<Base*> items;
    for (std::int64_t i = 0; i < count; ++i) {
        owners.push_back(std::make_shared<Ticker>());
        items.push_back(owners.back().get());
    }
    for (auto _ : state) {
        for (Base* item : items) item->Update();
        benchmark::ClobberMemory();
    }
    PerItem(state, count);
}
BENCHMARK(BM_VirtualCallBaseline)->Arg(1000)->Arg(10000);

Engine::Routine EveryFrame() {
    for (;;) co_await Engine::NextFrame{};
}

void BM_RoutinesWaitingOneFrame(benchmark::State& state) {
    Engine::FrameLoop::ResetForTests();
    const auto count = state.range(0);
    auto host = Engine::GameObject::Create("host")->AddComponent<Silent>();
    for (std::int64_t i = 0; i < count; ++i) host->StartCoroutine(EveryFrame());
    Engine::FrameLoop::Step(kFrame);
    for (auto _ : state) Engine::FrameLoop::Step(kFrame);
    PerItem(state, count);
    Engine::FrameLoop::ResetForTests();
}
BENCHMARK(BM_RoutinesWaitingOneFrame)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
