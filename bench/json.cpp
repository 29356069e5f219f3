// Parse and compact write of a backend-like reply (about 1 MB) and a shop catalogue (about
// 100 KB), and parse of three huge flat containers (a million numbers, 10^5 short objects, one
// object of 10^5 keys), with our tree, nlohmann::json and RapidJSON's DOM, side by side; then the
// ratios, the memory each tree keeps per node and the scratch memory our parser needs on top.
// The parser kept for differential fuzzing (before huge containers were taken in batches)
// parses beside ours, so the two compare in one run.
#include "foundation/json/JSON.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONNodePool.h"
#include "foundation/json/JSONObject.h"
#include "fuzz/json/LandedParser.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <malloc.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

// --- live heap bytes (operator new only; RapidJSON's pool reports its own size) --------------

namespace {
bool gCounting = false;  // only while measuring memory, so the timed runs pay nothing
size_t gLiveBytes = 0;
// The most bytes live at once, heap and pooled node blocks together (the pool is sampled on each
// heap allocation and at the end, which misses only small blocks freed in between).
size_t gPeakBytes = 0;

size_t LiveWithPool() { return gLiveBytes + Vorbex::Libs::JSON::JSONNodePool::InUseBytes(); }
void NotePeak() { gPeakBytes = std::max(gPeakBytes, LiveWithPool()); }
}

// Kept out of line so the compiler does not pair the inlined free() with operator new.
__attribute__((noinline)) void* operator new(size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    if (gCounting) {
        gLiveBytes += malloc_usable_size(p);
        NotePeak();
    }
    return p;
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    if (gCounting) gLiveBytes -= malloc_usable_size(p);
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

using Vorbex::Libs::JSON::JSON;
using Vorbex::Libs::JSON::JSONNode;
using Vorbex::Libs::JSON::JSONNodePtr;

// --- deterministic documents ---------------------------------------------------------------

struct Rng {
    uint64_t state;
    uint32_t Next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state >> 33);
    }
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
};

const char* const kWords[] = {"ruby", "gold", "Sapphire", "pearl", "emerald", "silver", "Opal", "jade", "amber", "onyx"};

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return std::string(buffer, static_cast<size_t>(n));
}

std::string BackendReply(size_t targetBytes) {
    Rng rng{42};
    std::string text = R"({"status":1,"data":{"players":[)";
    int id = 0;
    while (text.size() < targetBytes) {
        if (id > 0) text += ',';
        const char* a = kWords[rng.Next() % 10];
        const char* b = kWords[rng.Next() % 10];
        text += Format(R"({"id":"p_%06d","name":"%s \"%s\"","bio":"Collects %s.\nLikes caf\u00e9 and C:\\gems","level":%d,"xp":%d,)",
                       id, a, b, a, rng.Range(1, 99), rng.Range(0, 2000000));
        text += Format(R"("ratio":%d.%04d,"vip":%s,"created":%lld,"tags":["%s","%s","t%d"],)", rng.Range(0, 9), rng.Range(0, 9999),
                       rng.Next() % 2 ? "true" : "false", 1700000000000LL + rng.Range(0, 1000000000), a, b, rng.Range(0, 50));
        text += Format(R"("wallet":{"PREMIUM":%d,"SOFT":%d,"COINS":%d},"inventory":[)", rng.Range(0, 500), rng.Range(0, 100000), rng.Range(0, 9999));
        const int items = rng.Range(2, 4);
        for (int i = 0; i < items; ++i)
            text += Format(R"(%s{"product_id":"prod_%03d","quantity":%d})", i ? "," : "", rng.Range(0, 300), rng.Range(1, 20));
        text += Format(R"(],"scores":[%d.5,%d.25,-%d.125,%de-3]})", rng.Range(0, 999), rng.Range(0, 999), rng.Range(0, 999), rng.Range(1, 999));
        ++id;
    }
    text += Format(R"(],"meta":{"count":%d,"page":1,"generated":"2024-01-01T00:00:00Z"}},"errors":[]})", id);
    return text;
}

std::string ShopCatalogue(size_t targetBytes) {
    Rng rng{7};
    std::string text = R"({"products":[)";
    int id = 0;
    while (text.size() < targetBytes) {
        if (id > 0) text += ',';
        const char* w = kWords[rng.Next() % 10];
        text += Format(R"({"id":"prod_%03d","category_id":"%s","name":"%s ring %d","description":"A \"fine\" %s ring.\nHand made.",)", id, w, w, id, w);
        text += Format(R"("price":{"PREMIUM":%d,"SOFT":%d},"quantity":%d,"available":%s,"sku":"com.jewel.workshop.sku%d","order":%d,)",
                       rng.Range(1, 200), rng.Range(100, 90000), rng.Range(0, 5), rng.Next() % 4 ? "true" : "false", id, id);
        text += R"("bundle":[)";
        const int items = rng.Range(1, 3);
        for (int i = 0; i < items; ++i)
            text += Format(R"(%s{"category_id":"gems","product_id":"gem_%02d","quantity":%d})", i ? "," : "", rng.Range(0, 40), rng.Range(1, 9));
        text += "]}";
        ++id;
    }
    text += "]}";
    return text;
}

// One container of a million one-digit numbers (2 MB).
std::string FlatNumbers(int count) {
    Rng rng{3};
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += static_cast<char>('0' + rng.Next() % 10);
    }
    return text + "]";
}

std::string FlatObjects(int count) {
    Rng rng{5};
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += Format(R"(%s{"id":%d,"name":"%s","ok":%s})", i ? "," : "", rng.Range(0, 99999), kWords[rng.Next() % 10],
                       rng.Next() % 2 ? "true" : "false");
    return text + "]";
}

std::string ManyKeys(int count) {
    Rng rng{9};
    std::string text = "{";
    for (int i = 0; i < count; ++i) text += Format(R"(%s"key_%06d":%d)", i ? "," : "", i, rng.Range(0, 9999));
    return text + "}";
}

constexpr int kDocuments = 5;
constexpr int kWrittenDocuments = 2;  // the huge containers are parse rows only
const char* const kDocumentNames[kDocuments] = {"backend_1MB", "shop_100KB", "numbers_1e6", "objects_1e5", "keys_1e5"};

const std::string& Document(int which) {
    static const std::string documents[kDocuments] = {BackendReply(1 << 20), ShopCatalogue(100 << 10), FlatNumbers(1000000),
                                                      FlatObjects(100000), ManyKeys(100000)};
    return documents[which];
}

// --- benchmarks ----------------------------------------------------------------------------

void ParseTree(benchmark::State& state, JSONNodePtr (*parse)(std::string_view)) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        JSONNodePtr tree = parse(text);
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void ParseOurs(benchmark::State& state) { ParseTree(state, &JSON::Parse); }
void ParseLanded(benchmark::State& state) { ParseTree(state, &JsonLanded::Parse); }

void ParseNlohmann(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void ParseRapid(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rapidjson::Document tree;
        tree.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(tree.IsObject());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void WriteOurs(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    const JSONNodePtr tree = JSON::Parse(text);
    size_t size = 0;
    for (auto _ : state) {
        const std::string out = tree->ToString();
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void WriteNlohmann(benchmark::State& state) {
    const auto tree = nlohmann::json::parse(Document(static_cast<int>(state.range(0))));
    size_t size = 0;
    for (auto _ : state) {
        const std::string out = tree.dump();
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void WriteRapid(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    rapidjson::Document tree;
    tree.Parse(text.c_str(), text.size());
    size_t size = 0;
    for (auto _ : state) {
        rapidjson::StringBuffer out;
        rapidjson::Writer<rapidjson::StringBuffer> writer(out);
        tree.Accept(writer);
        size = out.GetSize();
        benchmark::DoNotOptimize(out.GetString());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

// --- ratios and memory ---------------------------------------------------------------------

// Collects MB/s per benchmark while printing as usual; with --benchmark_repetitions (and
// --benchmark_enable_random_interleaving, as the machine is shared) the summary takes each
// benchmark's median run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const auto it = run.counters.find("bytes_per_second");
            if (it == run.counters.end()) continue;
            samples_[run.run_name.function_name + "/" + run.run_name.args].push_back(it->second.value / 1e6);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Rate(const std::string& name) const {
        const auto it = samples_.find(name);
        if (it == samples_.end()) return 0.0;
        std::vector<double> sorted = it->second;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> samples_;
};

size_t CountNodes(const JSONNodePtr& node) {
    size_t count = 1;
    for (const auto& child : node->Children()) count += CountNodes(child);
    return count;
}

void PrintSummary(const RatioReporter& reporter) {
    std::printf("\n%-12s %-6s %12s %12s %12s %12s %10s %10s %10s %10s\n", "document", "op", "ours MB/s", "landed", "nlohmann", "rapidjson",
                "ours/rapid", "land/rapid", "ours/land", "ours/nloh");
    for (int d = 0; d < kDocuments; ++d) {
        for (const char* op : {"Parse", "Write"}) {
            if (d >= kWrittenDocuments && op[0] == 'W') continue;
            const auto rate = [&](const char* lib) { return reporter.Rate(std::string(op) + lib + "/" + std::to_string(d)); };
            // Writes have no landed row: the writer is the same.
            const double ours = rate("Ours"), landed = rate("Landed"), nloh = rate("Nlohmann"), rapid = rate("Rapid");
            const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
            std::printf("%-12s %-6s %12.1f %12.1f %12.1f %12.1f %10.2f %10.2f %10.2f %10.2f\n", kDocumentNames[d], op, ours, landed, nloh,
                        rapid, ratio(ours, rapid), ratio(landed, rapid), ratio(ours, landed), ratio(ours, nloh));
        }
    }

    // Scratch: what our parse holds at its peak beyond the finished tree (pending elements,
    // pieced-together texts, the old copy of a growing list), against the tree's own size.
    std::printf("\n%-12s %8s %14s %14s %14s %12s %12s %9s\n", "document", "nodes", "ours B/node", "nlohmann", "rapidjson", "tree KB",
                "scratch KB", "scr/tree");
    for (int d = 0; d < kDocuments; ++d) {
        const std::string& text = Document(d);
        // One tree read and let go first, so the pool's slabs are not counted as node memory.
        JSON::Parse(text);
        // Blocks freed while counting were allocated while counting (the trees below live to
        // the end of the iteration).
        gCounting = true;
        const size_t startBytes = LiveWithPool();
        gPeakBytes = startBytes;
        JSONNodePtr ours = JSON::Parse(text);
        NotePeak();
        // Pooled node blocks plus what the nodes hold on the heap (long texts, child lists).
        const size_t oursBytes = LiveWithPool() - startBytes;
        const size_t scratchBytes = gPeakBytes - startBytes - oursBytes;
        const size_t nodes = CountNodes(ours);
        const size_t before = gLiveBytes;
        auto nloh = nlohmann::json::parse(text);
        const size_t nlohBytes = gLiveBytes - before;
        rapidjson::Document rapid;
        rapid.Parse(text.c_str(), text.size());
        const size_t rapidBytes = rapid.GetAllocator().Size();
        gCounting = false;
        std::printf("%-12s %8zu %14.1f %14.1f %14.1f %12.1f %12.1f %9.2f\n", kDocumentNames[d], nodes, double(oursBytes) / double(nodes),
                    double(nlohBytes) / double(nodes), double(rapidBytes) / double(nodes), double(oursBytes) / 1024.0,
                    double(scratchBytes) / 1024.0, double(scratchBytes) / double(oursBytes));
    }
}

} // namespace

BENCHMARK(ParseOurs)->DenseRange(0, kDocuments - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseLanded)->DenseRange(0, kDocuments - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseNlohmann)->DenseRange(0, kDocuments - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseRapid)->DenseRange(0, kDocuments - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteNlohmann)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteRapid)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
