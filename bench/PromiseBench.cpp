// Cost of the engine's promises: a continuation attached to a pending promise and run at settlement, one attached
// to a settled promise, a replacing catch, All. std::promise / std::future is measured beside them as the
// standard library's one-shot shared state (it has no continuations: a set_value and a get per link).

#include "bench/AllocationCount.h"
#include "engine/promise/Promise.h"

#include <benchmark/benchmark.h>

#include <future>
#include <stdexcept>
#include <vector>

namespace {

using Engine::Promise;

void CountAllocations(benchmark::State& state, long before, long items) {
    state.counters["allocs/item"] =
        benchmark::Counter(static_cast<double>(Bench::allocations.load() - before) / static_cast<double>(items));
}

// A chain of `n` Then continuations built on a pending promise, then resolved.
void BM_PendingChain(benchmark::State& state) {
    const auto n = state.range(0);
    const long before = Bench::allocations.load();
    for (auto _ : state) {
        Promise<int> head;
        Promise<int> tail = head;
        for (int64_t i = 0; i < n; ++i) tail = tail.Then([](int v) { return v + 1; });
        head.Resolve(0);
        benchmark::DoNotOptimize(tail.Value());
    }
    state.SetItemsProcessed(state.iterations() * n);
    CountAllocations(state, before, state.iterations() * n);
}
BENCHMARK(BM_PendingChain)->Arg(1)->Arg(1000);

// Then on an already resolved promise (runs at once).
void BM_ThenOnResolved(benchmark::State& state) {
    const long before = Bench::allocations.load();
    auto resolved = Promise<int>::Resolved(1);
    for (auto _ : state) {
        auto next = resolved.Then([](int v) { return v + 1; });
        benchmark::DoNotOptimize(next.Value());
    }
    state.SetItemsProcessed(state.iterations());
    CountAllocations(state, before, state.iterations());
}
BENCHMARK(BM_ThenOnResolved);

// A rejection replaced by a fallback promise, as the loaders do.
void BM_ReplacingCatch(benchmark::State& state) {
    const auto error = std::make_exception_ptr(std::runtime_error("offline"));
    auto fallback = Promise<int>::Resolved(3);
    const long before = Bench::allocations.load();
    for (auto _ : state) {
        Promise<int> source;
        auto answer = source.Catch([&](const std::exception_ptr&) { return fallback; });
        source.Reject(error);
        benchmark::DoNotOptimize(answer.Value());
    }
    state.SetItemsProcessed(state.iterations());
    CountAllocations(state, before, state.iterations());
}
BENCHMARK(BM_ReplacingCatch);

void BM_All(benchmark::State& state) {
    const auto n = state.range(0);
    for (auto _ : state) {
        std::vector<Promise<int>> inputs(static_cast<std::size_t>(n));
        auto all = Promise<int>::All(inputs);
        for (int64_t i = 0; i < n; ++i) inputs[static_cast<std::size_t>(i)].Resolve(static_cast<int>(i));
        benchmark::DoNotOptimize(all.Value().size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_All)->Arg(1000);

// Reference: the standard library's one-shot shared state, `n` links of set_value then get.
void BM_StdPromiseChain(benchmark::State& state) {
    const auto n = state.range(0);
    const long before = Bench::allocations.load();
    for (auto _ : state) {
        int value = 0;
        for (int64_t i = 0; i < n; ++i) {
            std::promise<int> p;
            auto f = p.get_future();
            p.set_value(value + 1);
            value = f.get();
        }
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * n);
    CountAllocations(state, before, state.iterations() * n);
}
BENCHMARK(BM_StdPromiseChain)->Arg(1)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
