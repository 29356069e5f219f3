// Writes and reads of small values through the data cache (CacheJSONObject / GetJSONObject) and the saved-data
// store (DataSave::Set / Get), next to the preferences store's raw SetString / GetString, in one run, on one
// SQLite file (WAL, synchronous=NORMAL). The cache's own work (entry text, key list, memory copy) is measured
// apart on the in-memory store. Prints the ratios at the end.
#include "backend/cache/DataCache.h"
#include "backend/save/DataSave.h"
#include "bench/BenchSupport.h"
#include "engine/core/MainThread.h"
#include "engine/prefs/MemoryPreferencesStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferencesStore.h"
#include "foundation/json/JSONObject.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vorbex::Services::CustomUserData::DataSave;
using Vorbex::Services::DevTools::Cache::DataCache;

constexpr int kKeys = 64;
// About the size of a small entry's text: {"data":[{"value":12345}],"lifetime":-1,"date":1700000000000}.
const std::string kEntryText(50, 'x');

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = Bench::MakeKeys("BENCH_KEY_", kKeys);
    return keys;
}

std::filesystem::path Folder() {
    static const Bench::TempFolder folder("jewel-bench-cache");
    return folder.Path();
}

std::shared_ptr<Engine::IPreferencesStore> SqliteStore() {
    static auto store = std::make_shared<Engine::SqlitePreferencesStore>(Folder() / "prefs.sqlite");
    return store;
}

// Each benchmark starts from empty memory copies on the store it names.
void Use(const std::shared_ptr<Engine::IPreferencesStore>& store) {
    Engine::Preferences::Use(store);
    DataCache::ResetForTests();
    DataSave::ResetForTests();
}

std::shared_ptr<Vorbex::Libs::JSON::JSONObject> SmallObject(int value) {
    auto json = std::make_shared<Vorbex::Libs::JSON::JSONObject>();
    json->Set("value", value);
    return json;
}

// Each write a new text, as the cache's writes are (their value and date change): SQLite writes a row that
// does not change much faster.
void BM_PrefsSet(benchmark::State& state) {
    Use(SqliteStore());
    std::vector<std::string> texts;
    for (int t = 0; t < 1000; ++t) texts.push_back(kEntryText + std::to_string(1000000000000 + t));
    std::size_t i = 0;
    for (auto _ : state) {
        Engine::Preferences::SetString(Keys()[i % kKeys], texts[i % texts.size()]);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PrefsGet(benchmark::State& state) {
    Use(SqliteStore());
    for (const auto& key : Keys()) Engine::Preferences::SetString(key, kEntryText + "1700000000000");
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Preferences::GetString(Keys()[i++ % kKeys]));
    state.SetItemsProcessed(state.iterations());
}

void CacheWrite(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        DataCache::CacheJSONObject(Keys()[static_cast<std::size_t>(i) % kKeys], SmallObject(i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CacheWrite(benchmark::State& state) {
    Use(SqliteStore());
    CacheWrite(state);
}

// Everything a write does but the durable store write.
void BM_CacheWriteOwnWork(benchmark::State& state) {
    Use(std::make_shared<Engine::MemoryPreferencesStore>());
    CacheWrite(state);
}

void BM_CacheRead(benchmark::State& state) {
    Use(SqliteStore());
    for (int k = 0; k < kKeys; ++k) DataCache::CacheJSONObject(Keys()[static_cast<std::size_t>(k)], SmallObject(k));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(DataCache::GetJSONObject(Keys()[i++ % kKeys]));
    state.SetItemsProcessed(state.iterations());
}

// The first read of a key in a run: the stored text is read and parsed.
void BM_CacheFirstRead(benchmark::State& state) {
    Use(SqliteStore());
    for (int k = 0; k < kKeys; ++k) DataCache::CacheJSONObject(Keys()[static_cast<std::size_t>(k)], SmallObject(k));
    std::size_t i = 0;
    for (auto _ : state) {
        if (i % kKeys == 0) DataCache::ClearLists();
        benchmark::DoNotOptimize(DataCache::GetJSONObject(Keys()[i++ % kKeys]));
    }
    state.SetItemsProcessed(state.iterations());
}

void SaveSet(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        DataSave::Set(Keys()[static_cast<std::size_t>(i) % kKeys], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SaveSet(benchmark::State& state) {
    Use(SqliteStore());
    SaveSet(state);
}

void BM_SaveSetOwnWork(benchmark::State& state) {
    Use(std::make_shared<Engine::MemoryPreferencesStore>());
    SaveSet(state);
}

void BM_SaveGet(benchmark::State& state) {
    Use(SqliteStore());
    for (int k = 0; k < kKeys; ++k) DataSave::Set(Keys()[static_cast<std::size_t>(k)], k);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(DataSave::Get<int>(Keys()[i++ % kKeys]));
    state.SetItemsProcessed(state.iterations());
}

// WAL checkpoints (with their fsync) land at random moments, so every benchmark runs several times, interleaved
// at random, and the medians are compared.
BENCHMARK(BM_PrefsSet)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_PrefsGet)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_CacheWrite)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_CacheWriteOwnWork)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_CacheRead)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_CacheFirstRead)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_SaveSet)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_SaveSetOwnWork)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_SaveGet)->MinTime(0.5)->Repetitions(5);

void PrintRatios(const Bench::MedianReporter& reporter) {
    const auto line = [&reporter](const char* what, const char* name, const char* base) {
        const auto a = reporter.PerSecond(name);
        const auto b = reporter.PerSecond(base);
        if (!a || !b) return;
        std::printf("%-44s %10.0f/s vs %-12s %10.0f/s  ratio %.3f\n", what, *a, base + 3, *b, *a / *b);
    };
    std::printf("\nMedians, operations per second (ratio = ours / the store's):\n");
    line("CacheJSONObject (SQLite)", "BM_CacheWrite", "BM_PrefsSet");
    line("GetJSONObject, in memory", "BM_CacheRead", "BM_PrefsGet");
    line("GetJSONObject, first read of the run", "BM_CacheFirstRead", "BM_PrefsGet");
    line("DataSave::Set (SQLite)", "BM_SaveSet", "BM_PrefsSet");
    line("DataSave::Get", "BM_SaveGet", "BM_PrefsGet");
    // Goal: the cache's own work per write takes less time than the store's write (ratio above 1).
    line("CacheJSONObject own work (memory store)", "BM_CacheWriteOwnWork", "BM_PrefsSet");
    line("DataSave::Set own work (memory store)", "BM_SaveSetOwnWork", "BM_PrefsSet");
}

} // namespace

int main(int argc, char** argv) { return Bench::RunAndPrintRatios(argc, argv, PrintRatios); }
