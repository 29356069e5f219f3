// The session logger's two costs. Capture: one line through OnLogReceived, which rewrites the whole session entry
// in a SQLite preferences store, with 100, 1,000 and 10,000 lines already in the session; the counter
// bytes_per_line is the entry text written for that one line. Upload: a 10,000-line session sent to the local
// HTTPS test server, which answers 413 to every part whose form value is above 256 KiB: requests, time, and the
// peak of the main thread's C++ heap above what it held before the start-up, next to the heap the session takes
// once read from the store and the largest part's text.
#include "backend/cache/DataCache.h"
#include "backend/save/DataSave.h"
#include "bench/BenchSupport.h"
#include "devtools/logger/OnlineLogger.h"
#include "engine/core/MainThread.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferencesStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferencesStore.h"
#include "engine/scene/FrameLoop.h"
#include "engine/settings/Application.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SystemInfo.h"
#include "engine/web/WebTransport.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONNodePool.h"
#include "foundation/json/JSONObject.h"
#include "foundation/threading/MainThreadExecutor.h"
#include "tests/support/TestServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

// The main thread's C++ heap: operator new there (each block carries a header saying it was counted, so a block
// freed elsewhere is subtracted right) plus the JSON node pool's blocks in use on that thread. The test server's
// threads, which record every request, stay out.
namespace Heap {
constexpr std::size_t kHeader = 16;
thread_local bool counting = false;
long long current = 0;
long long peak = 0;
std::atomic<long long> uncounted{0}; // main-thread blocks freed on another thread

long long Now() {
    return current - uncounted.load(std::memory_order_relaxed) +
           static_cast<long long>(Vorbex::Libs::JSON::JSONNodePool::InUseBytes());
}
void Sample() {
    if (counting) peak = std::max(peak, Now());
}
void ResetPeak() { peak = Now(); }
} // namespace Heap

[[gnu::noinline]] void* operator new(std::size_t size) {
    auto* block = static_cast<char*>(std::malloc(size + Heap::kHeader));
    if (!block) throw std::bad_alloc();
    const std::size_t counted = Heap::counting ? size : 0;
    *reinterpret_cast<std::size_t*>(block) = counted;
    if (counted) {
        Heap::current += static_cast<long long>(counted);
        Heap::Sample();
    }
    return block + Heap::kHeader;
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    if (!p) return;
    char* block = static_cast<char*>(p) - Heap::kHeader;
    if (const std::size_t counted = *reinterpret_cast<std::size_t*>(block)) {
        if (Heap::counting) Heap::current -= static_cast<long long>(counted);
        else Heap::uncounted.fetch_add(static_cast<long long>(counted), std::memory_order_relaxed);
    }
    std::free(block);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using Vorbex::Libs::JSON::JSONArray;
using Vorbex::Libs::JSON::JSONNodePtr;
using Vorbex::Libs::JSON::JSONObject;
using Vorbex::Services::CustomUserData::DataSave;
using Vorbex::Services::DevTools::Cache::DataCache;
using Vorbex::Tools::Plexa::OnlineLogger;

constexpr std::int64_t kSessionId = 1700000000000;
constexpr std::size_t kPartLimit = 256 * 1024;

std::shared_ptr<JSONObject> Line(int i) {
    auto line = std::make_shared<JSONObject>();
    line->Set("logDate", kSessionId + i);
    line->Set("type", i % 50 == 0 ? "WARNING" : "LOG");
    line->Set("content", "[Workshop] customer " + std::to_string(i) + " ordered a ruby ring, price 1250 coins");
    line->Set("stackTrace", "");
    return line;
}

void FreshServices(const std::shared_ptr<Engine::IPreferencesStore>& store) {
    OnlineLogger::ResetForTests();
    Engine::Preferences::Use(store);
    DataCache::ResetForTests();
    DataSave::ResetForTests();
}

std::shared_ptr<OnlineLogger> StartLogger() {
    OnlineLogger::SetStaffCheckForTests([](const std::optional<std::string>&) { return true; });
    OnlineLogger::InstantiateOnGameStart();
    return OnlineLogger::Instance();
}

void BM_Capture(benchmark::State& state) {
    static const Bench::TempFolder folder("jewel-bench-logger");
    const int already = static_cast<int>(state.range(0));
    auto store = std::make_shared<Engine::SqlitePreferencesStore>(folder.Path() /
                                                                  ("capture-" + std::to_string(already) + ".sqlite"));
    FreshServices(store);
    const auto logger = StartLogger();
    for (int i = 0; i < already; ++i) logger->cachedLogs->Add(JSONNodePtr(Line(i)));

    const std::string message = "[Workshop] customer 9999 ordered a ruby ring, price 1250 coins";
    for (auto _ : state) {
        logger->OnLogReceived(message, "", Engine::LogType::Log);
        state.PauseTiming();
        // The session keeps its size from one line to the next.
        logger->cachedLogs->Remove(logger->cachedLogs->Count() - 1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes_per_line"] =
        static_cast<double>(Engine::Preferences::GetString(DataCache::GetCacheKey(logger->GetCurrentLogsKey())).size());
    FreshServices(std::make_shared<Engine::MemoryPreferencesStore>());
}
BENCHMARK(BM_Capture)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// What a service limited to kPartLimit answers, part by part, worked out with the logger's own split.
std::vector<bool> ExpectedRefusals(const std::shared_ptr<JSONArray>& lines, std::size_t& largestPart) {
    std::vector<bool> refused;
    auto request = OnlineLogger::FormatLogsRequest(kSessionId, lines);
    std::int32_t divider = 1;
    largestPart = 0;
    while (true) {
        OnlineLogger::JSONObjectPtr part;
        const std::int32_t count = OnlineLogger::PartitionLogsObject(request, divider, part);
        const std::size_t size = part->ToString().size();
        if (size > kPartLimit) {
            refused.push_back(true);
            if (count <= 1) return refused;
            ++divider;
            continue;
        }
        largestPart = std::max(largestPart, size);
        refused.push_back(false);
        if (divider < 2) return refused;
        OnlineLogger::CutLogsObject(request, count);
        --divider;
    }
}

void BM_Upload(benchmark::State& state) {
    TestSupport::TestServer server{TestSupport::TestServer::Options{.tls = true}};
    Engine::WebTransport::SetCaFile(server.CaFile());
    Engine::Settings::Set(OnlineLogger::kServiceHostSetting, "127.0.0.1:" + std::to_string(server.Port()));
    Engine::SystemInfo::SetDeviceUniqueIdentifier("bench-device");

    long long sessionHeap = 0, peakAbove = 0;
    std::vector<bool> refusals;
    std::size_t requests = 0, largestPart = 0, sessionText = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_shared<Engine::MemoryPreferencesStore>();
        FreshServices(store);
        server.ClearRequests();
        {
            auto lines = std::make_shared<JSONArray>();
            for (int i = 0; i < 10000; ++i) lines->Add(JSONNodePtr(Line(i)));
            auto entry = std::make_shared<JSONObject>();
            entry->Set("keepSession", true);
            entry->Set("sessionId", "");
            entry->Set("logs", JSONNodePtr(lines));
            DataCache::CacheJSONObject(std::string(OnlineLogger::cachedLogsKey) + std::to_string(kSessionId), entry);
            DataSave::Set(std::string(OnlineLogger::idStoreKey), std::vector<std::int64_t>{kSessionId});
            sessionText = Engine::Preferences::GetString(DataCache::GetCacheKey(
                                                             std::string(OnlineLogger::cachedLogsKey) +
                                                             std::to_string(kSessionId)))
                              .size();
            refusals = ExpectedRefusals(lines, largestPart);
            int served = 0;
            for (const bool refused : refusals) {
                const std::string path = served == 0 ? "/services/" : "/services/s" + std::to_string(served);
                if (refused) server.Enqueue(path, TestSupport::Reply::Status(413));
                else {
                    ++served;
                    server.Enqueue(path, TestSupport::Reply::Json(R"({"service":{"id":"s)" + std::to_string(served) +
                                                                  R"("}})"));
                }
            }
        }
        // A new launch: what the session takes once read back from the store is measured first.
        DataCache::ClearLists();
        DataSave::ResetForTests();
        const long long before = Heap::Now();
        DataCache::GetJSONObject(std::string(OnlineLogger::cachedLogsKey) + std::to_string(kSessionId));
        sessionHeap = Heap::Now() - before;
        DataCache::ClearLists();
        const long long baseline = Heap::Now();
        Heap::ResetPeak();
        state.ResumeTiming();

        bool done = false;
        const auto logger = StartLogger();
        logger->LogsSent = [&done](const OnlineLogger::JSONObjectPtr&, bool) { done = true; };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            Engine::FrameLoop::Step(1.0 / 60.0);
            Heap::Sample();
            if (!done) Engine::WebTransport::Wait(5);
        }

        state.PauseTiming();
        peakAbove = Heap::peak - baseline;
        requests = server.RequestCount();
        if (!done) state.SkipWithError("the upload never finished");
        // The script must be what a server with that limit answers.
        bool asLimited = requests == refusals.size();
        for (std::size_t i = 0; asLimited && i < requests; ++i) {
            asLimited = (server.Request(i).Field("update").value_or("").size() > kPartLimit) == refusals[i];
        }
        if (!asLimited) state.SkipWithError("the parts sent differ from the parts worked out");
        state.ResumeTiming();
    }
    state.counters["requests"] = static_cast<double>(requests);
    state.counters["session_text_bytes"] = static_cast<double>(sessionText);
    state.counters["session_heap_bytes"] = static_cast<double>(sessionHeap);
    state.counters["largest_part_bytes"] = static_cast<double>(largestPart);
    state.counters["peak_heap_bytes"] = static_cast<double>(peakAbove);
    FreshServices(std::make_shared<Engine::MemoryPreferencesStore>());
}
BENCHMARK(BM_Upload)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    Heap::counting = true;
    Engine::MainThread::MarkCurrent();
    Engine::Application::SetIsPlaying(true);
    // The logger's own lines and the frame loop's stay out of the figures.
    Engine::Log::SetSinks({});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Engine::Preferences::UseMemoryStore();
    return 0;
}
