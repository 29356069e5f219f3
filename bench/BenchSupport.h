#pragma once

// Scaffolding the store benchmarks share: their key lists, a scratch folder, the medians they compare and a
// main that interleaves the runs.
#include "engine/core/MainThread.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/settings/TempFolder.h"

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Bench {

// prefix + "0" ... prefix + (count - 1).
inline std::vector<std::string> MakeKeys(std::string_view prefix, int count) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) keys.push_back(std::string(prefix) + std::to_string(i));
    return keys;
}

// A scratch folder removed with its contents when it goes. Hold it in a function-local static that the stores'
// statics reach first, so that it outlives them.
using Engine::Testing::TempFolder;

// The console report, plus each benchmark's median in operations per second.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (seconds > 0) perSecond_[run.run_name.function_name] = 1.0 / seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // None when the benchmark did not run (filtered out) or ran without repetitions.
    std::optional<double> PerSecond(const std::string& name) const {
        const auto it = perSecond_.find(name);
        if (it == perSecond_.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, double> perSecond_;
};

// Runs the registered benchmarks into `reporter`, interleaved at random: WAL checkpoints (with their fsync) land at
// random moments, so medians of interleaved repetitions are what can be compared. A flag given on the command line
// still wins.
inline void RunInterleaved(int argc, char** argv, MedianReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

// The main of a program that compares medians: the runs interleaved, then its ratios printed, then the preferences
// store back in memory, so that a file store closes before its scratch folder goes.
inline int RunAndPrintRatios(int argc, char** argv, void (*printRatios)(const MedianReporter&)) {
    Engine::MainThread::MarkCurrent();
    MedianReporter reporter;
    RunInterleaved(argc, argv, reporter);
    printRatios(reporter);
    Engine::Preferences::UseMemoryStore();
    return 0;
}

} // namespace Bench
