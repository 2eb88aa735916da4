// BigNumber arithmetic, comparison, display and construction on 65 536 pairs that do not repeat, each
// beside the same loop on plain doubles measured in the same run.
//
// The operands are what the game hands these operations: sums and products that were never normalised
// (mantissas from 1e-3 to 1e9). "Close" pairs lie within one unit of each other (a price against the
// wallet); "Spread" pairs anywhere from unit 0 to 95 (an income against a far larger total).
//
// Counters, in nanoseconds of CPU time per iteration (one iteration walks all pairs), as the benchmark's
// own cpu time:
//   goal_ns    the goal: 4× the double loop for arithmetic and comparison, 50 ns a call for ToString;
//   double_ns  the double loop, timed in this run just before the measured loop.
// ToString uses the shipped unit table (the tables are loaded first).

#include "core/BigNumber.h"
#include "core/SaveDataTools.h"
#include "core/Singletons.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "support/BenchGame.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <spdlog/fmt/fmt.h>
#include <string>
#include <time.h>
#include <vector>

namespace
{

constexpr std::size_t PAIR_COUNT = 65536;
constexpr double ARITHMETIC_GOAL_TIMES_DOUBLE = 4.0;
constexpr double TO_STRING_GOAL_NS = 50.0;

enum class Spread
{
    Close,
    Wide,
};

struct Pairs
{
    std::vector<BigNumber> a, b;
    std::vector<double> x, y;
    std::vector<float> val;
    std::vector<int> zeros;
};

const Pairs& MakePairs(Spread spread)
{
    static std::array<Pairs, 2> cache;
    Pairs& p = cache[spread == Spread::Close ? 0 : 1];
    if (!p.a.empty())
        return p;
    std::mt19937_64 rng(spread == Spread::Close ? 11 : 12);
    // Log-uniform, so every decade of an un-normalised mantissa is as likely as the next.
    std::uniform_real_distribution<double> decade(-3.0, 9.0);
    std::uniform_int_distribution<int> wideUnit(0, 95);
    std::uniform_int_distribution<int> closeUnit(1, 30);
    std::uniform_int_distribution<int> step(-1, 1);
    std::uniform_int_distribution<int> closeZeros(0, 9);
    std::uniform_int_distribution<int> wideZeros(0, 280);
    std::uniform_real_distribution<float> tableValue(1.0f, 1000.0f);
    for (std::size_t i = 0; i < PAIR_COUNT; ++i)
    {
        const int ua = spread == Spread::Close ? closeUnit(rng) : wideUnit(rng);
        const int ub = spread == Spread::Close ? ua + step(rng) : wideUnit(rng);
        const double ma = std::pow(10.0, decade(rng));
        const double mb = std::pow(10.0, decade(rng));
        p.a.emplace_back(ma, ua);
        p.b.emplace_back(mb, ub);
        p.x.push_back(ma * std::pow(1000.0, ua));
        p.y.push_back(mb * std::pow(1000.0, ub));
        p.val.push_back(tableValue(rng));
        p.zeros.push_back(spread == Spread::Close ? closeZeros(rng) : wideZeros(rng));
    }
    return p;
}

Spread SpreadOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? Spread::Close : Spread::Wide;
}

double ThreadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Median of a few runs of `loop` (one pass over all pairs) in CPU time, in ns: the clock the benchmark's
// own cpu figure uses, so a busy machine slows both alike.
template <typename Loop> double TimeTwin(Loop loop)
{
    constexpr int RUNS = 21;
    std::array<double, RUNS> ns{};
    loop(); // warm the caches as the measured loop will find them
    for (double& t : ns)
    {
        const double start = ThreadCpuNs();
        loop();
        t = ThreadCpuNs() - start;
    }
    std::nth_element(ns.begin(), ns.begin() + RUNS / 2, ns.end());
    return ns[RUNS / 2];
}

void Report(benchmark::State& state, double goalNs, double doubleNs)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(PAIR_COUNT));
    state.counters["goal_ns"] = goalNs;
    if (doubleNs > 0.0)
        state.counters["double_ns"] = doubleNs;
}

// Runs `big` over the pairs as the measured loop, with `twin` on doubles as its figure to beat.
template <typename Big, typename Twin> void PairBench(benchmark::State& state, Big big, Twin twin)
{
    const Pairs& p = MakePairs(SpreadOf(state));
    const double doubleNs = TimeTwin(
        [&]
        {
            for (std::size_t i = 0; i < PAIR_COUNT; ++i)
                twin(p, i);
        });
    for (auto _ : state)
        for (std::size_t i = 0; i < PAIR_COUNT; ++i)
            big(p, i);
    Report(state, ARITHMETIC_GOAL_TIMES_DOUBLE * doubleNs, doubleNs);
}

void BM_Add(benchmark::State& state)
{
    PairBench(
        state,
        [](const Pairs& p, std::size_t i)
        {
            BigNumber r = p.a[i] + p.b[i];
            benchmark::DoNotOptimize(r);
        },
        [](const Pairs& p, std::size_t i)
        {
            double r = p.x[i] + p.y[i];
            benchmark::DoNotOptimize(r);
        });
}

// The wallet's form: the receiver changes in place, the operand is read only.
void BM_AddInPlace(benchmark::State& state)
{
    static std::vector<BigNumber> sums;
    static std::vector<double> doubleSums;
    sums = MakePairs(SpreadOf(state)).a;
    doubleSums = MakePairs(SpreadOf(state)).x;
    PairBench(
        state,
        [](const Pairs& p, std::size_t i)
        {
            sums[i].Add(p.b[i]);
            benchmark::DoNotOptimize(sums[i]);
        },
        [](const Pairs& p, std::size_t i)
        {
            doubleSums[i] += p.y[i];
            benchmark::DoNotOptimize(doubleSums[i]);
        });
}

void BM_Multiply(benchmark::State& state)
{
    PairBench(
        state,
        [](const Pairs& p, std::size_t i)
        {
            BigNumber r = p.a[i] * p.b[i];
            benchmark::DoNotOptimize(r);
        },
        [](const Pairs& p, std::size_t i)
        {
            double r = p.x[i] * p.y[i];
            benchmark::DoNotOptimize(r);
        });
}

// Comparison as the game asks it: operands that were never normalised.
void BM_IsBiggerThan(benchmark::State& state)
{
    PairBench(
        state,
        [](const Pairs& p, std::size_t i)
        {
            bool r = p.a[i] > p.b[i];
            benchmark::DoNotOptimize(r);
        },
        [](const Pairs& p, std::size_t i)
        {
            bool r = p.x[i] > p.y[i];
            benchmark::DoNotOptimize(r);
        });
}

void BM_GetBigNumber(benchmark::State& state)
{
    static const std::vector<double> pow10 = []
    {
        std::vector<double> t;
        for (int i = 0; i <= 300; ++i)
            t.push_back(std::pow(10.0, i));
        return t;
    }();
    PairBench(
        state,
        [](const Pairs& p, std::size_t i)
        {
            BigNumber r = BigNumber::GetBigNumber(p.val[i], p.zeros[i]);
            benchmark::DoNotOptimize(r);
        },
        [](const Pairs& p, std::size_t i)
        {
            double r = p.val[i] * pow10[static_cast<std::size_t>(p.zeros[i])];
            benchmark::DoNotOptimize(r);
        });
}

// Display text with the shipped unit table; the double twin is a three-digit scientific format.
void BM_ToString(benchmark::State& state)
{
    engine::Log::SetConsole(false);
    Singletons::ResetAllForTests();
    SaveDataTools::ResetForTests();
    engine::Runtime::ResetForTests();
    if (!BenchGame::LoadTables())
    {
        state.SkipWithError("tables did not load; build the tenfold_gamedata_files target");
        return;
    }
    const Pairs& p = MakePairs(SpreadOf(state));
    const double doubleNs = TimeTwin(
        [&]
        {
            for (std::size_t i = 0; i < PAIR_COUNT; ++i)
            {
                std::string s = fmt::format("{:.3e}", p.x[i]);
                benchmark::DoNotOptimize(s.data());
            }
        });
    for (auto _ : state)
        for (std::size_t i = 0; i < PAIR_COUNT; ++i)
        {
            std::string s = p.a[i].ToString();
            benchmark::DoNotOptimize(s.data());
        }
    Report(state, TO_STRING_GOAL_NS * static_cast<double>(PAIR_COUNT), doubleNs);
    Singletons::ResetAllForTests();
}

} // namespace

// Argument 0: close pairs; 1: pairs spread over units 0 to 95.
BENCHMARK(BM_Add)->Arg(0)->Arg(1);
BENCHMARK(BM_AddInPlace)->Arg(0)->Arg(1);
BENCHMARK(BM_Multiply)->Arg(0)->Arg(1);
BENCHMARK(BM_IsBiggerThan)->Arg(0)->Arg(1);
BENCHMARK(BM_GetBigNumber)->Arg(0)->Arg(1);
BENCHMARK(BM_ToString)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
