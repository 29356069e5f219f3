// The event bus, reactive values and random pools. The engine's plain Event (a snapshot of std::function handlers)
// is the baseline for delivery: the bus adds the name lookup, the listener check and the value conversion.
#include "engine/core/Event.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/ListenerRef.h"
#include "foundation/random/Shuffler.h"
#include "foundation/random/WeightedRandomizer.h"
#include "foundation/reactive/ReactiveProperty.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Vorbex::Services::DevTools::Event;
using Vorbex::Services::DevTools::EventListener::ReactiveProperty;

// Times delivery of one value to many handlers, through a plain event, the named bus and a
// reactive property, and then single draws from two random pools. Each delivery run subscribes its
// handlers first and times only the raise, trigger or set. The handlers add into a local sum,
// which is passed to DoNotOptimize afterwards so the additions cannot be dropped, and items are
// counted per handler rather than per delivery.
struct Model {
    // A virtual destructor makes Model polymorphic, so the real class of a Wallet can be found at
    // run time through a Model pointer.
    virtual ~Model() = default;
    int coins = 0;
};
struct Wallet : Model {};

void BM_EngineEventRaise(benchmark::State& state) {
    Engine::Event<int> event;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i) event.Subscribe([&sum](int v) { sum += v; });
    for (auto _ : state) event.Raise(1);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineEventRaise)->Arg(1)->Arg(10)->Arg(100);

void BM_BusTriggerInteger(benchmark::State& state) {
    // The bus is static and this function may be run several times with different iteration
    // counts. Without a reset first, handlers of an earlier run would stay subscribed and write to
    // that run's sum, which no longer exists.
    EventDispatcher::ResetForTests();
    long sum = 0;
    auto listener = std::make_shared<ListenerRef>();
    for (int i = 0; i < state.range(0); ++i)
        EventDispatcher::Listen<int>(listener, "buy", [&sum](int v) { sum += v; });
    for (auto _ : state) EventDispatcher::Trigger("buy", 1);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BusTriggerInteger)->Arg(1)->Arg(10)->Arg(100);

void BM_BusTriggerTextToInteger(benchmark::State& state) {
    EventDispatcher::ResetForTests();
    long sum = 0;
    for (int i = 0; i < 10; ++i) EventDispatcher::Listen<int>(nullptr, "buy", [&sum](int v) { sum += v; });
    // Built once outside the loop, so the time covers delivery and the text-to-int conversion, not
    // the making of the string.
    const EventValue text = std::string("12345");
    for (auto _ : state) EventDispatcher::Trigger("buy", text);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_BusTriggerTextToInteger);

// Exact class, then a base-class listener (the run-time derived-to-base test).
void BM_BusTriggerObject(benchmark::State& state) {
    EventDispatcher::ResetForTests();
    long sum = 0;
    const bool toBase = state.range(0) != 0;
    for (int i = 0; i < 10; ++i) {
        if (toBase) {
            EventDispatcher::Listen<std::shared_ptr<Model>>(nullptr, "wallet",
                                                            [&sum](std::shared_ptr<Model> m) { sum += m->coins; });
        } else {
            EventDispatcher::Listen<std::shared_ptr<Wallet>>(nullptr, "wallet",
                                                             [&sum](std::shared_ptr<Wallet> w) { sum += w->coins; });
        }
    }
    // The value is a shared_ptr to Wallet in both variants; only the type the handlers ask for
    // changes with the argument.
    const EventValue wallet = std::make_shared<Wallet>();
    for (auto _ : state) EventDispatcher::Trigger("wallet", wallet);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_BusTriggerObject)->Arg(0)->Arg(1);

void BM_ReactiveNotify(benchmark::State& state) {
    ReactiveProperty<int> property;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i) property.Subscribe([&sum](const int& v) { sum += v; });
    int value = 0;
    for (auto _ : state) property.SetValueAndForceNotify(++value);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReactiveNotify)->Arg(1)->Arg(10)->Arg(100);

void BM_ShufflerGetNext(benchmark::State& state) {
    std::vector<int> items(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = static_cast<int>(i);
    Vorbex::Tools::Extensions::Shuffler<int> shuffler(items, std::make_shared<Engine::RandomGenerator>(1));
    for (auto _ : state) benchmark::DoNotOptimize(shuffler.GetNext());
}
BENCHMARK(BM_ShufflerGetNext)->Arg(8)->Arg(256);

void BM_WeightedRandomElement(benchmark::State& state) {
    Vorbex::Tools::Extensions::WeightedRandomizer<int> randomizer;
    // Weights cycle through 1, 2 and 3: items 0, 1, 2, 3 get 1.0, 2.0, 3.0, 1.0, so 8 items add up
    // to 15.
    for (int i = 0; i < state.range(0); ++i) randomizer.Add(1.0 + i % 3, i);
    Engine::RandomGenerator generator(1);
    // The generator is passed by address and lives outside the loop, so successive draws continue
    // one seeded sequence.
    for (auto _ : state) benchmark::DoNotOptimize(randomizer.RandomElement(&generator));
}
BENCHMARK(BM_WeightedRandomElement)->Arg(8)->Arg(256);

} // namespace

BENCHMARK_MAIN();
