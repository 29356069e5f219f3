// Upper- and lower-casing a UTF-8 text of mixed French, Greek and Cyrillic words (the localised labels' case
// types) with our table-driven mapper, next to ICU's UTF-8 case mapping with the root locale when ICU is there.
#include "backend/language/TextCase.h"

#include <benchmark/benchmark.h>

#include <string>

#ifdef JEWEL_BENCH_ICU
#include <unicode/ucasemap.h>
#endif

namespace {

using Vorbex::Services::DevTools::Language::TextCase;

const std::string& Sample() {
    static const std::string text = [] {
        std::string t;
        while (t.size() < 4096) t += "Bague en or rosé, écrin n°3 — δαχτυλίδι σμαράγδι — кольцо с изумрудом ";
        return t;
    }();
    return text;
}

void BM_TextCase_Upper(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TextCase::ToUpper(Sample()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Sample().size()));
}
BENCHMARK(BM_TextCase_Upper);

void BM_TextCase_Lower(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TextCase::ToLower(Sample()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Sample().size()));
}
BENCHMARK(BM_TextCase_Lower);

#ifdef JEWEL_BENCH_ICU
template <bool Upper>
void IcuMap(benchmark::State& state) {
    UErrorCode status = U_ZERO_ERROR;
    UCaseMap* map = ucasemap_open("", 0, &status);
    std::string out(Sample().size() * 2, '\0');
    for (auto _ : state) {
        status = U_ZERO_ERROR;
        const auto length = Upper ? ucasemap_utf8ToUpper(map, out.data(), static_cast<int32_t>(out.size()),
                                                          Sample().data(), static_cast<int32_t>(Sample().size()), &status)
                                  : ucasemap_utf8ToLower(map, out.data(), static_cast<int32_t>(out.size()),
                                                          Sample().data(), static_cast<int32_t>(Sample().size()), &status);
        // The same work as ours: a text of its own.
        benchmark::DoNotOptimize(std::string(out.data(), static_cast<std::size_t>(length)));
    }
    ucasemap_close(map);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Sample().size()));
}
void BM_ICU_Upper(benchmark::State& state) { IcuMap<true>(state); }
void BM_ICU_Lower(benchmark::State& state) { IcuMap<false>(state); }
BENCHMARK(BM_ICU_Upper);
BENCHMARK(BM_ICU_Lower);
#endif

} // namespace

BENCHMARK_MAIN();
