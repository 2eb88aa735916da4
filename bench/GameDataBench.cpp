// Config loader timings on the shipped tables (the build's assets/GameData): a whole load from Init to
// completion, the per-level role values cold and cached, and a text lookup through the key index beside
// a plain walk of the language table.
//
// Goals: all tables read and verified in under 20 ms; a text lookup under 100 ns; the 9999 levels within
// the economy's level-up walk goals (EconomyBench), 1.5 ms cold and 300 µs cached. The walk without the
// index is the yardstick the index is measured against and has no goal of its own.

#include "data/GameDataManager.h"
#include "data/Language.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "support/BenchGame.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace
{

// A fresh manager on fresh engine services, loaded headless. False when the tables are not there.
bool LoadTables()
{
    BenchGame::Reset();
    return BenchGame::LoadTables();
}

std::vector<std::string> LanguageKeys()
{
    std::vector<std::string> keys;
    for (const auto& row : GameDataManager::GetInstance().GetLanguageDataArray())
        if (row.Key())
            keys.push_back(row.Key()->str());
    return keys;
}

void BM_LoadAllTables(benchmark::State& state)
{
    state.counters["goal_ns"] = 20e6;
    engine::Log::SetConsole(false);
    for (auto _ : state)
    {
        state.PauseTiming();
        BenchGame::Reset();
        state.ResumeTiming();
        auto& data = GameDataManager::GetInstance();
        data.Init();
        while (!data.IsInitComplete())
        {
            engine::Runtime::Assets().WaitIdle();
            if (engine::Runtime::Assets().PumpCompletions() == 0 && !data.IsInitComplete())
            {
                state.SkipWithError("tables did not load; build the tenfold_gamedata_files target");
                return;
            }
        }
    }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond)->Iterations(50);

// The bulk price walk: 9999 consecutive levels of one role, each built from its segment rows.
void BM_RoleLevelsMiss(benchmark::State& state)
{
    state.counters["goal_ns"] = 1.5e6;
    engine::Log::SetConsole(false);
    for (auto _ : state)
    {
        state.PauseTiming();
        if (!LoadTables())
        {
            state.SkipWithError("tables did not load");
            return;
        }
        auto& data = GameDataManager::GetInstance();
        state.ResumeTiming();
        for (int level = 1; level <= 9999; ++level)
            benchmark::DoNotOptimize(&data.GetLevelUpCost(3, level));
    }
    state.SetItemsProcessed(state.iterations() * 9999);
}
BENCHMARK(BM_RoleLevelsMiss)->Unit(benchmark::kMicrosecond)->Iterations(20);

// The same walk once every level is cached.
void BM_RoleLevelsHit(benchmark::State& state)
{
    state.counters["goal_ns"] = 300e3;
    engine::Log::SetConsole(false);
    if (!LoadTables())
    {
        state.SkipWithError("tables did not load");
        return;
    }
    auto& data = GameDataManager::GetInstance();
    for (int level = 1; level <= 9999; ++level)
        data.GetLevelUpCost(3, level);
    for (auto _ : state)
        for (int level = 1; level <= 9999; ++level)
            benchmark::DoNotOptimize(&data.GetLevelUpCost(3, level));
    state.SetItemsProcessed(state.iterations() * 9999);
}
BENCHMARK(BM_RoleLevelsHit)->Unit(benchmark::kMicrosecond);

void BM_LanguageByIndex(benchmark::State& state)
{
    state.counters["goal_ns"] = 100.0;
    engine::Log::SetConsole(false);
    if (!LoadTables())
    {
        state.SkipWithError("tables did not load");
        return;
    }
    const auto keys = LanguageKeys();
    auto& data = GameDataManager::GetInstance();
    std::size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(data.GetLanguageByKey(keys[i]));
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
    state.counters["keys"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_LanguageByIndex);

// What every lookup would cost without the index: a walk from the first row.
void BM_LanguageByWalk(benchmark::State& state)
{
    engine::Log::SetConsole(false);
    if (!LoadTables())
    {
        state.SkipWithError("tables did not load");
        return;
    }
    const auto keys = LanguageKeys();
    const auto& table = GameDataManager::GetInstance().GetLanguageDataArray();
    std::size_t i = 0;
    for (auto _ : state)
    {
        const std::string_view key = keys[i];
        const dataconfig::LANGUAGE_DATA* found = nullptr;
        for (const auto& row : table)
            if (row.Key() && row.Key()->string_view() == key)
            {
                found = &row;
                break;
            }
        benchmark::DoNotOptimize(found);
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_LanguageByWalk);

// A whole text fetch with one parameter: lookup, column choice and formatting.
void BM_GetContent(benchmark::State& state)
{
    state.counters["goal_ns"] = 100.0;
    engine::Log::SetConsole(false);
    if (!LoadTables())
    {
        state.SkipWithError("tables did not load");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Language::GetContent("buff1", {"x", 1.5f}));
}
BENCHMARK(BM_GetContent);

} // namespace

BENCHMARK_MAIN();
