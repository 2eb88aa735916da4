// The progression loop's two heavy presses, on the game booted through its composition on the shipped
// tables:
//   BM_LevelUpAcrossMilestones  a role's hundred-level press from level 9 to 109, across its milestones
//                               at 10, 25, 50, 75 and 100 (and the all-roles ones at 10 to 100 once
//                               every role stands above them: nine in all): the price, the payment, the
//                               level, the event, the battles completed with their buffs merged and
//                               saved, the banner requests; a different role each iteration.
//   BM_InvestOneKey             the one-press buy with every investment open (150) and gold without end:
//                               the listing, then 99 purchases (the press's cap), each paying, adding its
//                               buff and saving the buff record, and one save of the bought list.
// Between iterations (timing paused) the role goes back to level 9 with its milestones open again, or
// every investment is cleared.
//
// Goal: under 200 µs each, a press that never costs a frame (33 ms) a visible fraction.

#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "engine/Log.h"
#include "features/battle/BattleManager.h"
#include "features/invest/InvestManager.h"
#include "support/BenchGame.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr double GOAL_NS = 200e3;

bool Boot()
{
    engine::Log::SetConsole(false);
    BenchGame::Reset();
    if (!BenchGame::LoadTables())
        return false;
    EventManager::GetInstance().UpdateByTime(0.0f);
    BenchGame::InitGameManagers();
    return true;
}

void BM_LevelUpAcrossMilestones(benchmark::State& state)
{
    state.counters["goal_ns"] = GOAL_NS;
    if (!Boot())
    {
        state.SkipWithError("the shipped tables did not load");
        return;
    }
    MainManager& wallet = MainManager::Instance();
    int type = 0;
    std::int64_t completed = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        type = type % MainManager::ROLE_COUNT + 1;
        Role& role = *wallet.GetRole(type);
        role.SetLevel(9, true);
        BuffManager::Instance().ClearBuff(Buff::BuffSystem::Battle);
        BattleManager::Instance().Init();
        wallet.AddGold(BigNumber(1.0, 40));
        const std::int32_t before = BattleManager::Instance().GetCompleteCount();
        state.ResumeTiming();

        benchmark::DoNotOptimize(role.TryLevelUp(LevelUpType::Hundred));

        state.PauseTiming();
        completed += BattleManager::Instance().GetCompleteCount() - before;
        state.ResumeTiming();
    }
    state.counters["milestones"] =
        benchmark::Counter(static_cast<double>(completed), benchmark::Counter::kAvgIterations);
    BenchGame::Reset();
}
BENCHMARK(BM_LevelUpAcrossMilestones)->Unit(benchmark::kMicrosecond);

void BM_InvestOneKey(benchmark::State& state)
{
    state.counters["goal_ns"] = GOAL_NS;
    if (!Boot())
    {
        state.SkipWithError("the shipped tables did not load");
        return;
    }
    InvestManager& invests = InvestManager::Instance();
    std::int64_t bought = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        invests.ClearAll();
        MainManager::Instance().AddGold(BigNumber(1.0, 300));
        state.ResumeTiming();

        bought += invests.InvestOneKey();
    }
    state.counters["bought"] =
        benchmark::Counter(static_cast<double>(bought), benchmark::Counter::kAvgIterations);
    BenchGame::Reset();
}
BENCHMARK(BM_InvestOneKey)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
