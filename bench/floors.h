// Runs the registered benchmarks and prints each goal's ratio against its floor,
// measured in the same run. A goal whose figure or floor is missing (its
// benchmark did not run or failed) counts as missed.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vxbench {

// The floor of the map's goals: one plain copy of the 4000 x 3000 raster.
inline void copy48MB(benchmark::State& st) {
    const size_t n = 4000u * 3000u * 4u;
    std::unique_ptr<uint8_t[]> a(new uint8_t[n]), b(new uint8_t[n]);
    std::memset(a.get(), 1, n);
    std::memset(b.get(), 2, n);
    for (auto _ : st) {
        std::memcpy(b.get(), a.get(), n);
        benchmark::ClobberMemory();
    }
}

// Every timed event of a figure, by the figure's name ("BM_x/1500"). A figure
// that keeps its events is judged by their median, not by the median of its
// repetitions' means: one event in a repetition that met a burst of other
// work would otherwise decide the whole repetition.
inline std::map<std::string, std::vector<double>>& eventSamples() {
    static std::map<std::string, std::vector<double>> s;
    return s;
}

// The q-quantile (0 to 1) of the values, the nearest rank; NaN when empty.
inline double quantile(std::vector<double> v, double q) {
    if (v.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5));
    return v[i];
}

struct Goal {
    std::string measured, floor;
    double maxRatio;
    std::string what;
};

class MedianReporter : public benchmark::ConsoleReporter {
public:
    // By name with its arguments ("BM_x/1500"): the median of the repetitions,
    // or the one run's time when the benchmark is not repeated.
    std::map<std::string, double> medianMs;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
            if (r.error_occurred) {
                failed_[name] = true;
                medianMs.erase(name);
                continue;
            }
            const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            if (failed_[name] || !(r.aggregate_name == "median" || single)) continue;
            medianMs[name] = r.GetAdjustedRealTime() *
                             benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                             benchmark::GetTimeUnitMultiplier(r.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::map<std::string, bool> failed_;
};

// Returns 0 when every goal holds, 1 otherwise. A figure or floor that kept
// its events is judged by their median, also one that is no benchmark of
// its own (a floor sampled beside a figure). A goal of at most 0 is shown
// with no verdict.
inline int runWithGoals(int argc, char** argv, const std::vector<Goal>& goals) {
    benchmark::Initialize(&argc, argv);
    MedianReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    int rc = 0;
    for (const auto& [name, v] : eventSamples())
        if (!v.empty()) rep.medianMs[name] = quantile(v, 0.5);
    std::printf("\n%-48s %10s %10s %7s %6s\n", "goal", "median ms", "floor ms", "ratio", "max");
    for (const auto& g : goals) {
        const bool judged = g.maxRatio > 0;
        if (!rep.medianMs.count(g.measured) || !rep.medianMs.count(g.floor)) {
            if (judged) rc = 1;
            std::printf("%-48s %10s %10s %7s %6.2f %s\n", g.what.c_str(),
                        rep.medianMs.count(g.measured) ? "" : "-",
                        rep.medianMs.count(g.floor) ? "" : "-", "", g.maxRatio,
                        judged ? "MISSING" : "not run");
            continue;
        }
        const double m = rep.medianMs[g.measured], f = rep.medianMs[g.floor];
        const double ratio = m / f;
        const bool ok = ratio <= g.maxRatio;
        if (judged) rc |= ok ? 0 : 1;
        std::printf("%-48s %10.3f %10.3f %7.2f %6.2f %s", g.what.c_str(), m, f, ratio, g.maxRatio,
                    !judged ? "shown"
                    : ok    ? "ok"
                            : "MISSED");
        for (const std::string* n : {&g.measured, &g.floor})
            if (auto it = eventSamples().find(*n); it != eventSamples().end())
                std::printf("  (%s: %zu events, 90th percentile %.3f ms)",
                            n == &g.measured ? "figure" : "floor", it->second.size(),
                            quantile(it->second, 0.9));
        std::printf("\n");
    }
    return rc;
}

} // namespace vxbench
