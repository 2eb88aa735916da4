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
//
// BM_GreedyLateDay plays the same round-the-clock days well into the game: a first run (not timed, once
// a program) plays the first LATE_START_DAYS days in one go, and each iteration then continues that save
// by one day, start-up included, with every role hired and its cycle shorter than a frame, hundreds of
// prestiges, sponsors and milestones behind it. Each repetition starts again from the same save.
// Goal: a year of round-the-clock play in under 315 s on one core (issue 22), so 315 s / 365 = 0.863 s a
// day.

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
constexpr double LATE_GOAL_NS = 315.0e9 / 365.0;
constexpr double DAY_SECONDS = 86400.0;
constexpr int LATE_START_DAYS = 60;

std::filesystem::path DataFolder()
{
    return std::filesystem::temp_directory_path() / ("tenfold-autoplay-bench-" + std::to_string(::getpid()));
}

// The save of the late-day benchmark's first run, kept for the program's life.
std::filesystem::path LateSaveFolder()
{
    return std::filesystem::temp_directory_path() / ("tenfold-autoplay-late-" + std::to_string(::getpid()));
}

// Removes the folders when the program ends, whichever benchmarks ran.
struct RemoveFoldersAtExit
{
    ~RemoveFoldersAtExit()
    {
        std::error_code ignored;
        std::filesystem::remove_all(DataFolder(), ignored);
        std::filesystem::remove_all(LateSaveFolder(), ignored);
    }
} g_removeFolders;

// Plays `days` round-the-clock greedy days from `day` (counted from the first day's morning) on the save
// in `folder`, as the program runs `--run-seconds`. False when the run failed.
bool PlayDays(const std::filesystem::path& folder, int day, double days)
{
    const engine::Ticks start =
        engine::ToTicks(engine::LocalDateTime{.year = 2026, .month = 3, .day = 2, .hour = 8});
    BenchGame::Reset();
    AppOptions options;
    options.headless = true;
    options.dataDir = folder;
    options.runSeconds = days * DAY_SECONDS;
    options.startTime =
        engine::FromTicks(start + static_cast<engine::Ticks>(day * DAY_SECONDS) * engine::TICKS_PER_SECOND);
    options.seed = 1;
    options.autoplay = AutoPlayer::Policy::Greedy;
    options.report = folder / ("day" + std::to_string(day) + ".jsonl");
    return Game(options).Run() == 0;
}

// Each iteration the next day of the save in DataFolder(), from `firstDay` on; the goal set at the end.
void TimeDays(benchmark::State& state, int firstDay, double goalNs)
{
    int day = firstDay;
    for (auto _ : state)
    {
        if (!PlayDays(DataFolder(), day, 1.0))
        {
            const std::string why = "the run failed; its log is in " + DataFolder().string();
            state.SkipWithError(why.c_str());
            return;
        }
        ++day;
    }
    state.counters["goal_ns"] = goalNs;
    BenchGame::Reset();
    std::filesystem::remove_all(DataFolder());
}

void BM_GreedyDay(benchmark::State& state)
{
    engine::Log::SetConsole(false);
    std::filesystem::remove_all(DataFolder());
    std::filesystem::create_directories(DataFolder());
    TimeDays(state, 0, GOAL_NS);
}
BENCHMARK(BM_GreedyDay)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_GreedyLateDay(benchmark::State& state)
{
    engine::Log::SetConsole(false);
    // The first LATE_START_DAYS days are played once, in one run as a round-the-clock player's game is.
    static const bool lateSave = []
    {
        std::filesystem::remove_all(LateSaveFolder());
        std::filesystem::create_directories(LateSaveFolder());
        return PlayDays(LateSaveFolder(), 0, LATE_START_DAYS);
    }();
    if (!lateSave)
    {
        const std::string why = "the first days' run failed; its log is in " + LateSaveFolder().string();
        state.SkipWithError(why.c_str());
        return;
    }
    std::filesystem::remove_all(DataFolder());
    std::filesystem::copy(LateSaveFolder(), DataFolder(), std::filesystem::copy_options::recursive);
    TimeDays(state, LATE_START_DAYS, LATE_GOAL_NS);
}
BENCHMARK(BM_GreedyLateDay)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
