// The reward side on the shipped tables (the whole frame with every manager is bench_FrameBench): the
// per-frame share of the task and title managers, and opening one box (the roll, every grant with its
// events, the counter's save mark).
//
// Goals (printed as goal_ns): the task and title managers' share of a frame under 0.1 µs, so they stay
// a small part of the 330 ns frame; one box under 5 µs, well inside a frame for a tap.

#include "core/SaveDataTools.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/Log.h"
#include "features/boxes/BoxManager.h"
#include "features/tasks/TaskManager.h"
#include "features/titles/TitleManager.h"
#include "support/BenchGame.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{

constexpr float FRAME = 1.0f / 30.0f;

// A saved game in mid play: all ten roles at level 50, today's tasks set, a title with a next one.
bool BootGame()
{
    engine::Log::SetConsole(false);
    BenchGame::Reset();
    if (!BenchGame::LoadTables())
        return false;
    for (int type = 1; type <= MainManager::ROLE_COUNT; ++type)
        SaveDataTools::SetInt(Role::SAVE_KEY_ROLE + std::to_string(type), 50);
    BenchGame::InitGameManagers();
    MainManager::Instance().AddGold(BigNumber(1.0, 10));
    SaveDataTools::Save(); // Init's writes are flushed here, not in the first measured frame
    return true;
}

// What the frame spends in the two new updaters: their timers, and their checks when due (every 5 s and
// 7 s of frames, so one check in 150 and in 210 frames).
void BM_NewManagersShareOfAFrame(benchmark::State& state)
{
    if (!BootGame())
    {
        state.SkipWithError("tables did not load; build the tenfold_gamedata_files target");
        return;
    }
    TaskManager& tasks = TaskManager::Instance();
    TitleManager& titles = TitleManager::Instance();
    for (auto _ : state)
    {
        titles.UpdateByTime(FRAME);
        tasks.UpdateByTime(FRAME);
    }
    state.counters["goal_ns"] = 100.0;
}
BENCHMARK(BM_NewManagersShareOfAFrame);

// One small box bought and opened: diamonds paid, two drops rolled from the seeded random source (every
// box different), each item granted with its events, the counter written. The diamonds are refilled
// outside the timing.
void BM_OpenOneBox(benchmark::State& state)
{
    if (!BootGame())
    {
        state.SkipWithError("tables did not load; build the tenfold_gamedata_files target");
        return;
    }
    MainManager& wallet = MainManager::Instance();
    BoxManager& boxes = BoxManager::Instance();
    const int price = BoxManager::GetDiamondPrice(BoxManager::BoxType::Small);
    wallet.ChangeDiamond(price * 100000);
    std::int64_t opened = 0;
    for (auto _ : state)
    {
        if (!wallet.IsDiamondEnough(price))
        {
            state.PauseTiming();
            wallet.ChangeDiamond(price * 100000);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(boxes.UseBox(BoxManager::BoxType::Small, false));
        ++opened;
    }
    state.SetItemsProcessed(opened);
    state.counters["goal_ns"] = 5000.0;
}
BENCHMARK(BM_OpenOneBox);

} // namespace

BENCHMARK_MAIN();
