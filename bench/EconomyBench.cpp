// The economy core on the shipped tables: one full frame of the tick driver with all ten roles unlocked,
// the income per second, and the "max" level-up walk restarting over every level up to the role's top
// (at most 9999) with gold for all of them, with the level table's cache warm (the same levels walked
// before) and cold (a freshly loaded table).
//
// Goals: a frame under 2 µs; the walk of the role with the most levels under 300 µs warm and, cold, every
// role's walk under 1.5 ms.

#include "core/SaveDataTools.h"
#include "core/UpdatorManager.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "support/BenchGame.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace
{

constexpr int WALK_LEVEL = 1;
// Enough for every level from the walk's start.
const BigNumber WALK_GOLD(1.0, 100000);

// A fresh game on fresh engine services: tables loaded, managers initialised, every role at `level`,
// `gold` in the wallet. False when the tables are not there.
bool BootGame(int level, const BigNumber& gold)
{
    BenchGame::Reset();
    if (!BenchGame::LoadTables())
        return false;
    for (int type = 1; type <= MainManager::ROLE_COUNT; ++type)
        SaveDataTools::SetInt(Role::SAVE_KEY_ROLE + std::to_string(type), level);
    BenchGame::InitGameManagers();
    MainManager::Instance().AddGold(gold);
    // Init's writes are flushed here, not in the first measured frame.
    SaveDataTools::Save();
    return true;
}

// What a walk with gold for everything must count: every level up to the role's top, 9999 at most.
bool WalkedToTheTop(Role& role)
{
    const int expected = std::min(RoleLevelUpCost::MAX_LEVEL_UP_COUNT, role.GetMaxLevel() - role.GetLevel());
    return role.GetLevelUpMaxCount() == expected;
}

Role& LongestRole()
{
    Role* longest = MainManager::Instance().GetRole(1);
    for (int type = 2; type <= MainManager::ROLE_COUNT; ++type)
        if (Role* role = MainManager::Instance().GetRole(type); role->GetMaxLevel() > longest->GetMaxLevel())
            longest = role;
    return *longest;
}

void BM_Frame(benchmark::State& state)
{
    state.counters["goal_ns"] = 2000.0;
    engine::Log::SetConsole(false);
    if (!BootGame(50, BigNumber(1.0, 10)))
    {
        state.SkipWithError("tables did not load; build the tenfold_gamedata_files target");
        return;
    }
    UpdatorManager& driver = UpdatorManager::GetInstance();
    for (auto _ : state)
        driver.Tick(1.0f / 30.0f);
}
BENCHMARK(BM_Frame);

void BM_IncomePerSecond(benchmark::State& state)
{
    engine::Log::SetConsole(false);
    if (!BootGame(50, BigNumber(1.0, 10)))
    {
        state.SkipWithError("tables did not load");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(MainManager::Instance().GetIncomePerSecond());
}
BENCHMARK(BM_IncomePerSecond);

// Alternates the role with the most levels between two levels, so every call restarts the walk over
// levels already cached.
void BM_MaxWalkWarm(benchmark::State& state)
{
    state.counters["goal_ns"] = 300e3;
    engine::Log::SetConsole(false);
    if (!BootGame(WALK_LEVEL, WALK_GOLD))
    {
        state.SkipWithError("tables did not load");
        return;
    }
    Role& role = LongestRole();
    role.GetLevelUpGold(LevelUpType::Max);
    role.SetLevel(WALK_LEVEL + 1, false);
    role.GetLevelUpGold(LevelUpType::Max);
    int flip = 0;
    for (auto _ : state)
    {
        role.SetLevel(WALK_LEVEL + (flip ^= 1), false);
        benchmark::DoNotOptimize(role.GetLevelUpGold(LevelUpType::Max));
    }
    if (!WalkedToTheTop(role))
        state.SkipWithError("the walk stopped below the role's top level");
    state.counters["levels"] = role.GetLevelUpMaxCount();
    state.SetLabel("goal: under 300 us");
}
BENCHMARK(BM_MaxWalkWarm)->Unit(benchmark::kMicrosecond);

// A freshly loaded level table for every walk, the roles in turn. Each walk is timed alone (the boot
// before it is not), and the slowest of them is reported beside the mean: the goal holds for every walk.
void BM_MaxWalkCold(benchmark::State& state)
{
    state.counters["goal_ns"] = 1.5e6;
    engine::Log::SetConsole(false);
    double slowest = 0.0;
    int walk = 0;
    for (auto _ : state)
    {
        if (!BootGame(WALK_LEVEL, WALK_GOLD))
        {
            state.SkipWithError("tables did not load");
            return;
        }
        Role& role = *MainManager::Instance().GetRole(1 + walk++ % MainManager::ROLE_COUNT);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(role.GetLevelUpGold(LevelUpType::Max));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        slowest = std::max(slowest, took.count());
        if (!WalkedToTheTop(role))
        {
            state.SkipWithError("a walk stopped below its role's top level");
            return;
        }
    }
    state.counters["slowest_us"] = slowest * 1e6;
    state.SetLabel("goal: every walk under 1500 us");
}
BENCHMARK(BM_MaxWalkCold)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

} // namespace

BENCHMARK_MAIN();
