// Main-thread executor, sequences and the tagged log front end. The executor's queues are measured against a
// plain locked queue (what a post-to-main-thread queue without an emptiness flag does every step).

#include "engine/core/MainThread.h"
#include "engine/log/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/settings/Application.h"
#include "foundation/log/DovixLog.h"
#include "foundation/sequence/Sequence.h"
#include "foundation/threading/MainThreadExecutor.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <mutex>
#include <vector>

namespace {

using Vorbex::Services::DevTools::Seconds;
using Vorbex::Services::DevTools::Sequence;
using Vorbex::Services::UI::Orlacon::DovixLog;
using Vorbex::Services::UI::Orlacon::LogSource;
using Vorbex::Tools::Plexa::MainThreadExecutor;

// Times idle steps and queue-then-drain rounds on the main-thread executor and on a locked queue,
// then whole frames with running sequences, then log calls that are hidden or written. The
// executor and sequence runs first rebuild the shared static state through FreshExecutor, while
// each queue run owns its LockedQueue. Paired runs do the same number of steps or actions, so
// their item rates can be compared directly.
constexpr double kFrame = 1.0 / 60.0;

// The order matters: old state is dropped first, then this thread is marked as the main one and
// the application as playing, and only then is the executor created. The reference belongs to that
// instance, so fetch it again after another reset.
MainThreadExecutor& FreshExecutor() {
    Engine::FrameLoop::ResetForTests();
    MainThreadExecutor::ResetForTests();
    Engine::MainThread::MarkCurrent();
    Engine::Application::SetIsPlaying(true);
    MainThreadExecutor::initPlexaThread(false);
    return *MainThreadExecutor::instance();
}

// The baseline: lock, swap, unlock on every step.
class LockedQueue {
public:
    void Push(std::function<void()> action) {
        std::lock_guard guard(lock_);
        actions_.push_back(std::move(action));
    }
    void Drain() {
        // Destroys the previous batch before taking the lock and leaves an empty vector to swap
        // in. Without this, actions that had already run would go back into actions_ and run again
        // two drains later.
        batch_.clear();
        {
            std::lock_guard guard(lock_);
            batch_.swap(actions_);
        }
        // Runs without the lock, so an action may call Push; what it adds waits for the next
        // Drain. An action must not call Drain, which would clear the batch being walked.
        for (auto& action : batch_) action();
    }

private:
    std::mutex lock_;
    std::vector<std::function<void()>> actions_;
    std::vector<std::function<void()>> batch_;
};

void BM_IdleStep_Executor(benchmark::State& state) {
    MainThreadExecutor& executor = FreshExecutor();
    for (auto _ : state) {
        executor.Update();
        executor.LateUpdate();
        executor.FixedUpdate();
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_IdleStep_Executor);

void BM_IdleStep_LockedQueue(benchmark::State& state) {
    // Three queues stand for the executor's Update, LateUpdate and FixedUpdate, hence the factor 3
    // in both item counts.
    LockedQueue queues[3];
    for (auto _ : state) {
        for (auto& queue : queues) queue.Drain();
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_IdleStep_LockedQueue);

void BM_QueueAndDrain_Executor(benchmark::State& state) {
    MainThreadExecutor& executor = FreshExecutor();
    const auto count = state.range(0);
    std::int64_t ran = 0;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < count; ++i) MainThreadExecutor::ExecuteInUpdate([&ran] { ++ran; });
        executor.Update();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_QueueAndDrain_Executor)->Arg(1)->Arg(100);

void BM_QueueAndDrain_LockedQueue(benchmark::State& state) {
    LockedQueue queue;
    const auto count = state.range(0);
    std::int64_t ran = 0;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < count; ++i) queue.Push([&ran] { ++ran; });
        queue.Drain();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_QueueAndDrain_LockedQueue)->Arg(1)->Arg(100);

// Frames with N endless one-action sequences: each pass is one action and one frame.
void BM_FrameWithRunningSequences(benchmark::State& state) {
    FreshExecutor();
    const auto count = state.range(0);
    std::int64_t ran = 0;
    std::vector<std::shared_ptr<Sequence>> sequences;
    for (std::int64_t i = 0; i < count; ++i) {
        auto sequence = Sequence::Create();
        sequence->AddAction([&ran] { ++ran; }).RunRepeat(-1, Seconds(0), Seconds(0));
        sequences.push_back(sequence);
    }
    for (auto _ : state) Engine::FrameLoop::Step(kFrame);
    benchmark::DoNotOptimize(ran);
    // Rate plus invert gives seconds per sequence per frame: 60 frames of 1000 sequences in 0.006
    // s give 0.006 / 60000, or 100 ns.
    state.counters["per_sequence"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The sequences never end by themselves and their actions refer to the local ran, so they must
    // not be stepped after this function returns.
    Engine::FrameLoop::ResetForTests();
}
BENCHMARK(BM_FrameWithRunningSequences)->Arg(100)->Arg(1000);

// The usual case: an information line of a source the filter hides.
void BM_DovixLog_FilteredInfo(benchmark::State& state) {
    DovixLog::ResetForTests();
    for (auto _ : state) DovixLog::Log(LogSource::Ads, "Ad loaded", 3, 0.5f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DovixLog_FilteredInfo);

void BM_DovixLog_WrittenWarning(benchmark::State& state) {
    DovixLog::ResetForTests();
    // With no sinks, the time covers the logging path without any output; the reset after the loop
    // undoes this for later benchmarks.
    Engine::Log::SetSinks({});
    for (auto _ : state) DovixLog::LogWarning(LogSource::Ads, "Ad failed", 3, 0.5f);
    state.SetItemsProcessed(state.iterations());
    Engine::Log::ResetForTests();
}
BENCHMARK(BM_DovixLog_WrittenWarning);

} // namespace

BENCHMARK_MAIN();
