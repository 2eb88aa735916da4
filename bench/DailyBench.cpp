// What the daily rewards add to every frame: the tap bonus's appearance timer and the gold event's
// minute, ticked as the driver ticks them, on the game booted through its composition on the shipped
// tables. The run goes through many appearances, hidings and rolls (the dialogs find no screen here,
// so an event or a shown button costs only the manager's side).
//
// Goal: 100 ns a frame for both, under a third of the whole frame's 330 ns budget.

#include "core/SaveDataTools.h"
#include "engine/Log.h"
#include "features/events/QteManager.h"
#include "features/events/RandomEventManager.h"
#include "support/BenchGame.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr float FRAME = 1.0f / 30.0f;

void BM_DailyTickers(benchmark::State& state)
{
    engine::Log::SetConsole(false);
    BenchGame::Reset();
    if (!BenchGame::LoadTables())
    {
        state.SkipWithError("tables did not load; build the tenfold_gamedata_files target");
        return;
    }
    BenchGame::InitGameManagers();
    SaveDataTools::Save();
    QteManager& qte = QteManager::Instance();
    RandomEventManager& event = RandomEventManager::Instance();
    for (auto _ : state)
    {
        event.UpdateByTime(FRAME);
        qte.UpdateByTime(FRAME);
    }
    benchmark::DoNotOptimize(qte.IsShow());
    state.counters["goal_ns"] = 100.0;
    BenchGame::Reset();
}
BENCHMARK(BM_DailyTickers);

} // namespace

BENCHMARK_MAIN();
