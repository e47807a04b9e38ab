// Time per conversion over every day of the window, both directions, and one whole-window round
// trip. Run: build with -DZELVATO_BENCH=ON, then build/bench/conversion_bench.
#include "SolarHijri.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace zelvato;

namespace {

struct Day {
    GregorianYmd gregorian;
    TSolarHijriDate solarHijri;
};

// Shown as "per_conversion", in seconds with an SI prefix (n = nanoseconds).
void ReportPerConversion(benchmark::State& state, std::size_t conversionsPerIteration) {
    state.counters["per_conversion"] = benchmark::Counter(
        static_cast<double>(conversionsPerIteration),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const std::vector<Day>& WindowDays() {
    static const std::vector<Day> days = [] {
        std::vector<Day> out;
        for (GregorianDate d = SolarHijriEpoch; d <= GregorianUpperLimit; d += std::chrono::days{1}) {
            const GregorianYmd g = DecodeDate(d);
            out.push_back({g, ConvertGregorianToSolarHijri(g.Year, g.Month, g.Day)});
        }
        return out;
    }();
    return days;
}

void GregorianToSolarHijri(benchmark::State& state) {
    const auto& days = WindowDays();
    for (auto _ : state) {
        for (const Day& d : days)
            benchmark::DoNotOptimize(
                ConvertGregorianToSolarHijri(d.gregorian.Year, d.gregorian.Month, d.gregorian.Day));
    }
    ReportPerConversion(state, days.size());
}

void SolarHijriToGregorian(benchmark::State& state) {
    const auto& days = WindowDays();
    for (auto _ : state) {
        for (const Day& d : days)
            benchmark::DoNotOptimize(ConvertSolarHijriToGregorian(
                d.solarHijri.Year, d.solarHijri.Month, d.solarHijri.Day));
    }
    ReportPerConversion(state, days.size());
}

void WholeWindowRoundTrip(benchmark::State& state) {
    const auto& days = WindowDays();
    for (auto _ : state) {
        for (const Day& d : days) {
            const TSolarHijriDate sh =
                ConvertGregorianToSolarHijri(d.gregorian.Year, d.gregorian.Month, d.gregorian.Day);
            benchmark::DoNotOptimize(ConvertSolarHijriToGregorian(sh.Year, sh.Month, sh.Day));
        }
    }
    ReportPerConversion(state, 2 * days.size());
}

} // namespace

BENCHMARK(GregorianToSolarHijri)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SolarHijriToGregorian)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(WholeWindowRoundTrip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
