// Time per conversion over all 37,620 days of the window, in both directions, side by side:
//   Zelvato  - the engine as the program uses it (every check included);
//   ICU      - one reused icu::Calendar for "fa_IR@calendar=persian" in GMT;
//   Lookup   - the practical limit: a bare O(1) lookup in precomputed first days of the years,
//              with no checks at all.
// Every contender's answers are compared with Zelvato's for every day before timing. After the
// runs the ratios are printed.
//
// Build with -DZELVATO_BENCH=ON, run build-bench/bench/conversion_bench.
#include "GregorianDate.h"
#include "IcuPersian.h"
#include "SolarHijri.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace zelvato;
using namespace std::chrono;

namespace {

// solarHijri holds the engine's own answer for gregorian, so CheckAgreement can use the pair as
// the reference in both directions.
struct Day {
    GregorianYmd gregorian;
    TSolarHijriDate solarHijri;
};

const std::vector<Day>& WindowDays() {
    // Built once, on the first call, so the timed loops only read ready-made dates. Both ends of
    // the window belong to it, hence the <= in the loop.
    static const std::vector<Day> days = [] {
        std::vector<Day> out;
        for (GregorianDate d = SolarHijriEpoch; d <= GregorianUpperLimit;
             d += std::chrono::days{1}) {
            const GregorianYmd g = DecodeDate(d);
            out.push_back({g, ConvertGregorianToSolarHijri(g.Year, g.Month, g.Day)});
        }
        return out;
    }();
    return days;
}

// Gives days since 1970-01-01 without checking the date. The casts are needed because chrono's
// month and day take unsigned values.
sys_days ToDays(const GregorianYmd& g) {
    return sys_days{year{g.Year} / month{static_cast<unsigned>(g.Month)} /
                    day{static_cast<unsigned>(g.Day)}};
}

// ---- ICU ---------------------------------------------------------------------------------------

// ---- Lookup ------------------------------------------------------------------------------------

class YearStartLookup {
public:
    // 1407 lies past the window, so its entry is the day after the upper limit instead of a
    // conversion. It closes the table: 1406 still has a following start to compare with.
    YearStartLookup() {
        // First day of each year 1304..1407, found once with the engine itself.
        for (int i = 0; i < 104; ++i)
            start_[static_cast<std::size_t>(i)] =
                static_cast<int>((1304 + i <= 1406 ? ConvertSolarHijriToGregorian(1304 + i, 1, 1)
                                                   : GregorianUpperLimit + std::chrono::days{1})
                                     .time_since_epoch()
                                     .count());
    }

    // Takes only dates inside the window, since the year it works out is used directly as a table
    // index.
    TSolarHijriDate FromGregorian(const GregorianYmd& g) const {
        const int day = static_cast<int>(ToDays(g).time_since_epoch().count());
        const int index = day - start_[0];
        // 33 years with 8 leap days hold 33 * 365 + 8 = 12053 days, so this estimates the years
        // since 1304; the next two lines move it by one where leap days put it off. If 1304 is the
        // only leap year of the first five, 1309 starts at index 1826: 1826 * 33 / 12053 gives 4,
        // and the next year's start, already reached, raises it to 5.
        int y = index * 33 / 12053;
        // On the window's last day, index 37619, the estimate is 102, so y + 1 reads entry 103,
        // the last one.
        y += start_[static_cast<std::size_t>(y + 1)] <= day;
        // Never undoes a raise from the line above, because start_[y] is then already <= day.
        y -= start_[static_cast<std::size_t>(y)] > day;
        const int dayOfYear = day - start_[static_cast<std::size_t>(y)] + 1;
        // Months 1 to 6 have 31 days, 186 together; later ones are counted as 30. Day 186 gives
        // 185 / 31 + 1 = 6, day 187 gives 0 / 30 + 7 = 7.
        const int month = dayOfYear <= 186 ? (dayOfYear - 1) / 31 + 1 : (dayOfYear - 187) / 30 + 7;
        // Days of the year before this month. For month 7 both formulas give 186, so day 187
        // becomes its day 1.
        const int monthStart = month <= 7 ? (month - 1) * 31 : 186 + (month - 7) * 30;
        return {1304 + y, month, dayOfYear - monthStart};
    }

    GregorianYmd ToGregorian(const TSolarHijriDate& sh) const {
        const int monthStart = sh.Month <= 7 ? (sh.Month - 1) * 31 : 186 + (sh.Month - 7) * 30;
        // Day counts from 1, hence the - 1: month 1, day 1 adds nothing to the year's start.
        const int day = start_[static_cast<std::size_t>(sh.Year - 1304)] + monthStart + sh.Day - 1;
        return DecodeDate(sys_days{std::chrono::days{day}});
    }

private:
    // Days since 1970-01-01; entry i is the first day of year 1304 + i.
    std::array<int, 104> start_{};
};

// Not const, because each conversion changes the state of the one shared calendar.
IcuPersian& Icu() {
    static IcuPersian icu;
    return icu;
}

const YearStartLookup& Lookup() {
    static const YearStartLookup lookup;
    return lookup;
}

// Every contender must give Zelvato's answer for every day of the window.
void CheckAgreement() {
    int icuMismatches = 0;
    int lookupMismatches = 0;
    for (const Day& d : WindowDays()) {
        // A day wrong in both directions still counts once, since || yields 0 or 1.
        icuMismatches += !(Icu().FromGregorian(d.gregorian) == d.solarHijri) ||
                         !(Icu().ToGregorian(d.solarHijri) == d.gregorian);
        lookupMismatches += !(Lookup().FromGregorian(d.gregorian) == d.solarHijri) ||
                            !(Lookup().ToGregorian(d.solarHijri) == d.gregorian);
    }
    std::printf("Days of the window where the contender differs from Zelvato: ICU %d, lookup %d\n",
                icuMismatches, lookupMismatches);
    // Only a lookup mismatch stops the program before timing; ICU's count is just printed.
    if (lookupMismatches != 0)
        std::exit(1);
}

// ---- Benchmarks ----------------------------------------------------------------------------

// Shown as "per_conversion", in seconds with an SI prefix (n = nanoseconds).
void ReportPerConversion(benchmark::State& state, std::size_t conversionsPerIteration) {
    // The rate is conversions per second over all iterations, and kInvert turns it into seconds
    // per conversion. An iteration of 376.2 microseconds over 37,620 days gives 10 ns.
    state.counters["per_conversion"] = benchmark::Counter(
        static_cast<double>(conversionsPerIteration),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One iteration is a pass over the whole window. DoNotOptimize keeps the compiler from dropping
// conversions whose results are not used, and taking the lambda's own type lets the call be
// inlined.
template <typename Convert>
void RunOverWindow(benchmark::State& state, Convert convert) {
    const auto& days = WindowDays();
    for (auto _ : state) {
        for (const Day& d : days)
            benchmark::DoNotOptimize(convert(d));
    }
    ReportPerConversion(state, days.size());
}

void Zelvato_GregorianToSolarHijri(benchmark::State& state) {
    RunOverWindow(state, [](const Day& d) {
        return ConvertGregorianToSolarHijri(d.gregorian.Year, d.gregorian.Month, d.gregorian.Day);
    });
}
void Zelvato_SolarHijriToGregorian(benchmark::State& state) {
    RunOverWindow(state, [](const Day& d) {
        // Decoding is timed too, so that the result is year, month and day as with the other
        // contenders.
        return DecodeDate(
            ConvertSolarHijriToGregorian(d.solarHijri.Year, d.solarHijri.Month, d.solarHijri.Day));
    });
}
void Lookup_GregorianToSolarHijri(benchmark::State& state) {
    RunOverWindow(state, [](const Day& d) { return Lookup().FromGregorian(d.gregorian); });
}
void Lookup_SolarHijriToGregorian(benchmark::State& state) {
    RunOverWindow(state, [](const Day& d) { return Lookup().ToGregorian(d.solarHijri); });
}
void Icu_GregorianToSolarHijri(benchmark::State& state) {
    RunOverWindow(state, [](const Day& d) { return Icu().FromGregorian(d.gregorian); });
}
void Icu_SolarHijriToGregorian(benchmark::State& state) {
    RunOverWindow(state, [](const Day& d) { return Icu().ToGregorian(d.solarHijri); });
}

// Each day goes there and back, so per_conversion here covers two conversions.
void Zelvato_WholeWindowRoundTrip(benchmark::State& state) {
    RunOverWindow(state, [](const Day& d) {
        const TSolarHijriDate sh =
            ConvertGregorianToSolarHijri(d.gregorian.Year, d.gregorian.Month, d.gregorian.Day);
        return ConvertSolarHijriToGregorian(sh.Year, sh.Month, sh.Day);
    });
}

// Prints the usual table, then Zelvato's median time against each contender's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The median is one of several aggregates reported for the repetitions; the others
            // appear only in the table.
            if (run.aggregate_name != "median")
                continue;
            const auto counter = run.counters.find("per_conversion");
            if (counter != run.counters.end())
                medians_[run.run_name.function_name] = counter->second.value * 1e9;
        }
    }

    // The ratios face opposite ways: 5 ns for Zelvato, 2.5 for the lookup and 150 for ICU print as
    // 2.00x and 30.0x.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nMedian ns per conversion, and Zelvato against the others:\n");
        for (const char* direction : {"GregorianToSolarHijri", "SolarHijriToGregorian"}) {
            const double zelvato = medians_[std::string("Zelvato_") + direction];
            const double lookup = medians_[std::string("Lookup_") + direction];
            const double icu = medians_[std::string("Icu_") + direction];
            std::printf("  %-22s Zelvato %6.1f  lookup %6.1f  ICU %7.1f   "
                        "Zelvato/lookup %.2fx (goal <= 2.5)   ICU/Zelvato %.1fx (goal >= 20)\n",
                        direction, zelvato, lookup, icu, zelvato / lookup, icu / zelvato);
        }
    }

private:
    // Nanoseconds keyed by benchmark function name. Finalize rebuilds the keys from prefix and
    // direction, so renaming a benchmark means changing them there too.
    std::map<std::string, double> medians_;
};

} // namespace

#define ZELVATO_BENCH(name) BENCHMARK(name)->Repetitions(7)->ReportAggregatesOnly(true)

ZELVATO_BENCH(Zelvato_GregorianToSolarHijri);
ZELVATO_BENCH(Lookup_GregorianToSolarHijri);
ZELVATO_BENCH(Icu_GregorianToSolarHijri);
ZELVATO_BENCH(Zelvato_SolarHijriToGregorian);
ZELVATO_BENCH(Lookup_SolarHijriToGregorian);
ZELVATO_BENCH(Icu_SolarHijriToGregorian);
ZELVATO_BENCH(Zelvato_WholeWindowRoundTrip);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Also builds the day list, the table and the calendar, keeping their one-time cost out of the
    // measured loops.
    CheckAgreement();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
