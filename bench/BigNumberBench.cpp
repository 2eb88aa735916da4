// BigNumber arithmetic, comparison, display and construction against the same loops on plain doubles.
// Each benchmark walks pre-generated pairs; "Close" pairs lie within one unit of each other, "Spread"
// pairs anywhere from 1 to 1000^100. Figures are per pair (items_per_second).

#include "core/BigNumber.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <spdlog/fmt/fmt.h>
#include <string>
#include <string_view>
#include <vector>

namespace
{

constexpr std::size_t PAIR_COUNT = 4096;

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
    std::uniform_real_distribution<double> mantissa(1.0, 1000.0);
    std::uniform_int_distribution<int> wideUnit(0, 100);
    std::uniform_int_distribution<int> closeUnit(1, 30);
    std::uniform_int_distribution<int> step(-1, 1);
    std::uniform_int_distribution<int> closeZeros(0, 9);
    std::uniform_int_distribution<int> wideZeros(0, 300);
    for (std::size_t i = 0; i < PAIR_COUNT; ++i)
    {
        const int ua = spread == Spread::Close ? closeUnit(rng) : wideUnit(rng);
        const int ub = spread == Spread::Close ? ua + step(rng) : wideUnit(rng);
        const double ma = mantissa(rng);
        const double mb = mantissa(rng);
        p.a.emplace_back(ma, ua);
        p.b.emplace_back(mb, ub);
        p.x.push_back(ma * std::pow(1000.0, ua));
        p.y.push_back(mb * std::pow(1000.0, ub));
        p.val.push_back(static_cast<float>(mantissa(rng)));
        p.zeros.push_back(spread == Spread::Close ? closeZeros(rng) : wideZeros(rng));
    }
    return p;
}

Spread SpreadOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? Spread::Close : Spread::Wide;
}

void Done(benchmark::State& state)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(PAIR_COUNT));
}

void BM_Add_BigNumber(benchmark::State& state)
{
    const Pairs& p = MakePairs(SpreadOf(state));
    for (auto _ : state)
        for (std::size_t i = 0; i < PAIR_COUNT; ++i)
        {
            BigNumber r = p.a[i] + p.b[i];
            benchmark::DoNotOptimize(r);
        }
    Done(state);
}

void BM_Add_Double(benchmark::State& state)
{
    const Pairs& p = MakePairs(SpreadOf(state));
    for (auto _ : state)
        for (std::size_t i = 0; i < PAIR_COUNT; ++i)
        {
            double r = p.x[i] + p.y[i];
            benchmark::DoNotOptimize(r);
        }
    Done(state);
}

void BM_Multiply_BigNumber(benchmark::State& state)
{
    const Pairs& p = MakePairs(SpreadOf(state));
    for (auto _ : state)
        for (std::size_t i = 0; i < PAIR_COUNT; ++i)
        {
            BigNumber r = p.a[i] * p.b[i];
            benchmark::DoNotOptimize(r);
        }
    Done(state);
}

void BM_Multiply_Double(benchmark::State& state)
{
    const Pairs& p = MakePairs(SpreadOf(state));
    for (auto _ : state)
        for (std::size_t i = 0; i < PAIR_COUNT; ++i)
        {
            double r = p.x[i] * p.y[i];
            benchmark::DoNotOptimize(r);
        }
    Done(state);
}

void BM_IsBiggerThan_BigNumber(benchmark::State& state)
{
    // Values as the game keeps them between comparisons: already in normal form.
    Pairs p = MakePairs(SpreadOf(state));
    for (auto _ : state)
        for (std::size_t i = 0; i < PAIR_COUNT; ++i)
        {
            bool r = p.a[i].IsBiggerThan(p.b[i]);
            benchmark::DoNotOptimize(r);
        }
    Done(state);
}

void BM_IsBiggerThan_Double(benchmark::State& state)
{
    const Pairs& p = MakePairs(SpreadOf(state));
    for (auto _ : state)
        for (std::size_t i = 0; i < PAIR_COUNT; ++i)
        {
            bool r = p.x[i] > p.y[i];
            benchmark::DoNotOptimize(r);
        }
    Done(state);
}

// Suffixes of the length the unit table has.
std::string_view BenchUnitName(int index)
{
    static const std::array<std::string, 128> names = []
    {
        std::array<std::string, 128> n;
        for (std::size_t i = 0; i < n.size(); ++i)
            n[i] = std::string(1, static_cast<char>('a' + i / 26 % 26)) + static_cast<char>('a' + i % 26);
        return n;
    }();
    return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(index)]
                                                                : std::string_view();
}

void BM_ToString_BigNumber(benchmark::State& state)
{
    BigNumber::SetUnitNameLookup(BenchUnitName);
    Pairs p = MakePairs(SpreadOf(state));
    for (auto _ : state)
        for (std::size_t i = 0; i < PAIR_COUNT; ++i)
        {
            std::string s = p.a[i].ToString();
            benchmark::DoNotOptimize(s.data());
        }
    Done(state);
    BigNumber::SetUnitNameLookup(nullptr);
}

void BM_ToString_Double(benchmark::State& state)
{
    const Pairs& p = MakePairs(SpreadOf(state));
    for (auto _ : state)
        for (std::size_t i = 0; i < PAIR_COUNT; ++i)
        {
            std::string s = fmt::format("{:.3e}", p.x[i]);
            benchmark::DoNotOptimize(s.data());
        }
    Done(state);
}

void BM_GetBigNumber_BigNumber(benchmark::State& state)
{
    const Pairs& p = MakePairs(SpreadOf(state));
    for (auto _ : state)
        for (std::size_t i = 0; i < PAIR_COUNT; ++i)
        {
            BigNumber r = BigNumber::GetBigNumber(p.val[i], p.zeros[i]);
            benchmark::DoNotOptimize(r);
        }
    Done(state);
}

void BM_GetBigNumber_Double(benchmark::State& state)
{
    static const std::vector<double> pow10 = []
    {
        std::vector<double> t;
        for (int i = 0; i <= 300; ++i)
            t.push_back(std::pow(10.0, i));
        return t;
    }();
    const Pairs& p = MakePairs(SpreadOf(state));
    for (auto _ : state)
        for (std::size_t i = 0; i < PAIR_COUNT; ++i)
        {
            double r = p.val[i] * pow10[static_cast<std::size_t>(p.zeros[i])];
            benchmark::DoNotOptimize(r);
        }
    Done(state);
}

} // namespace

// Argument 0: close pairs; 1: pairs spread over 1 to 1000^100.
BENCHMARK(BM_Add_BigNumber)->Arg(0)->Arg(1);
BENCHMARK(BM_Add_Double)->Arg(0)->Arg(1);
BENCHMARK(BM_Multiply_BigNumber)->Arg(0)->Arg(1);
BENCHMARK(BM_Multiply_Double)->Arg(0)->Arg(1);
BENCHMARK(BM_IsBiggerThan_BigNumber)->Arg(0)->Arg(1);
BENCHMARK(BM_IsBiggerThan_Double)->Arg(0)->Arg(1);
BENCHMARK(BM_ToString_BigNumber)->Arg(0)->Arg(1);
BENCHMARK(BM_ToString_Double)->Arg(0)->Arg(1);
BENCHMARK(BM_GetBigNumber_BigNumber)->Arg(0)->Arg(1);
BENCHMARK(BM_GetBigNumber_Double)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
