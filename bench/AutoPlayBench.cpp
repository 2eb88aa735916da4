// A game day played by the greedy scripted player, as `tenfold --headless --autoplay greedy
// --run-seconds 86400 --report FILE` plays it: the program's own run (the data directory, the save
// database, the boot scene, the shipped tables and layouts) with the player pressing through the real
// managers once a game second and its pacing report written. Each iteration is the next day of one
// game: it continues the save the day before left, so the days do not repeat (more roles hired, more
// tours taken, more sponsors signed as the game goes on), and it includes the start-up of its run.
// Thirty iterations play the month the goal speaks of: the first days, with the most to buy, cost more
// than the later ones, where the roles stand at their top levels.
//
// Goal: 30 days of game time in under 26 s (issue 16), so 26 s / 30 = 0.87 s a day.

#include "app/AppOptions.h"
#include "app/Game.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "support/BenchGame.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

constexpr double GOAL_NS = 26.0e9 / 30.0;
constexpr double DAY_SECONDS = 86400.0;

std::filesystem::path DataFolder()
{
    return std::filesystem::temp_directory_path() / ("tenfold-autoplay-bench-" + std::to_string(::getpid()));
}

void BM_GreedyDay(benchmark::State& state)
{
    engine::Log::SetConsole(false);
    std::filesystem::remove_all(DataFolder());
    std::filesystem::create_directories(DataFolder());
    const engine::Ticks start =
        engine::ToTicks(engine::LocalDateTime{.year = 2026, .month = 3, .day = 2, .hour = 8});
    int day = 0;
    for (auto _ : state)
    {
        BenchGame::Reset();
        AppOptions options;
        options.headless = true;
        options.dataDir = DataFolder();
        options.runSeconds = DAY_SECONDS;
        options.startTime = engine::FromTicks(start + static_cast<engine::Ticks>(day * DAY_SECONDS) *
                                                          engine::TICKS_PER_SECOND);
        options.seed = 1;
        options.autoplay = AutoPlayer::Policy::Greedy;
        options.report = DataFolder() / ("day" + std::to_string(day) + ".jsonl");
        if (Game(options).Run() != 0)
        {
            const std::string why = "the run failed; its log is in " + DataFolder().string();
            state.SkipWithError(why.c_str());
            return;
        }
        ++day;
    }
    state.counters["goal_ns"] = GOAL_NS;
    BenchGame::Reset();
    std::filesystem::remove_all(DataFolder());
}
BENCHMARK(BM_GreedyDay)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

BENCHMARK_MAIN();
