// Sets and gets of 100-byte texts through the engine's preferences store (Preferences over the SQLite store)
// against raw SQLite with the same table, statements and durability (WAL, synchronous=NORMAL), in one run.
// Prints the store / raw ratio of operations per second at the end.
#include "bench/BenchSupport.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferencesStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kKeys = 1000;
const std::string kValue(100, 'x');

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = Bench::MakeKeys("bench-key-", kKeys);
    return keys;
}

std::filesystem::path Folder() {
    static const Bench::TempFolder folder("jewel-bench");
    return folder.Path();
}

void Check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

// Raw SQLite, the way one would write it by hand with the same durability.
struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;

    explicit Raw(const std::filesystem::path& file) {
        Check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                              nullptr),
              db);
        Check(sqlite3_exec(db, Engine::SqlitePreferencesStore::kPragmas, nullptr, nullptr, nullptr), db);
        Check(sqlite3_exec(db, Engine::SqlitePreferencesStore::kCreateTable, nullptr, nullptr, nullptr), db);
        Check(sqlite3_prepare_v3(db, Engine::SqlitePreferencesStore::kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert,
                                 nullptr),
              db);
        Check(sqlite3_prepare_v3(db, Engine::SqlitePreferencesStore::kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select,
                                 nullptr),
              db);
    }
    ~Raw() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        sqlite3_close_v2(db);
    }
    void Set(const std::string& key, const std::string& value) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 1);
        sqlite3_bind_text(upsert, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        Check(sqlite3_step(upsert), db);
        sqlite3_reset(upsert);
    }
    std::string Get(const std::string& key) {
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::string result;
        if (sqlite3_step(select) == SQLITE_ROW && sqlite3_column_int(select, 0) == 1)
            result.assign(static_cast<const char*>(sqlite3_column_blob(select, 1)),
                          static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
        sqlite3_reset(select);
        return result;
    }
};

Raw& RawStore() {
    static Raw raw(Folder() / "raw.sqlite");
    return raw;
}

void OpenStore() {
    static bool opened = false;
    if (!opened) Engine::Preferences::OpenFile(Folder() / "store.sqlite");
    opened = true;
}

void BM_StoreSet(benchmark::State& state) {
    OpenStore();
    std::size_t i = 0;
    for (auto _ : state) Engine::Preferences::SetString(Keys()[i++ % kKeys], kValue);
    state.SetItemsProcessed(state.iterations());
}

void BM_RawSet(benchmark::State& state) {
    Raw& raw = RawStore();
    std::size_t i = 0;
    for (auto _ : state) raw.Set(Keys()[i++ % kKeys], kValue);
    state.SetItemsProcessed(state.iterations());
}

void BM_StoreGet(benchmark::State& state) {
    OpenStore();
    for (const auto& key : Keys()) Engine::Preferences::SetString(key, kValue);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Preferences::GetString(Keys()[i++ % kKeys]));
    state.SetItemsProcessed(state.iterations());
}

void BM_RawGet(benchmark::State& state) {
    Raw& raw = RawStore();
    for (const auto& key : Keys()) raw.Set(key, kValue);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(raw.Get(Keys()[i++ % kKeys]));
    state.SetItemsProcessed(state.iterations());
}

// Interleaved so that both sides see the same state of the disk and caches.
// WAL checkpoints (with their fsync) land at random moments, so each side runs several times, interleaved at
// random, and the medians are compared.
BENCHMARK(BM_RawSet)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_StoreSet)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_RawGet)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_StoreGet)->MinTime(0.5)->Repetitions(5);

void PrintRatios(const Bench::MedianReporter& reporter) {
    for (const char* op : {"Set", "Get"}) {
        const auto store = reporter.PerSecond(std::string("BM_Store") + op);
        const auto raw = reporter.PerSecond(std::string("BM_Raw") + op);
        if (!store || !raw) continue;
        std::printf("%s (medians): store %.0f/s, raw SQLite %.0f/s, ratio %.3f (goal >= 0.8)\n", op, *store, *raw,
                    *store / *raw);
    }
}

} // namespace

int main(int argc, char** argv) { return Bench::RunAndPrintRatios(argc, argv, PrintRatios); }
