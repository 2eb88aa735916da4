// SIGKILL at random moments, many times over, on one data directory: at start-up (opening, checking,
// backing up), mid-run, mid-flush. After each kill the save must pass SQLite's integrity check, the game
// must start on it, and gold, lifetime gold and levels must never fall behind what a read of the save
// showed just before the kill (the last flush it had seen).
//
// TENFOLD_KILLS sets the number of kills (default 16, a few seconds); the figures are printed.
//
// The same through the recovery of a damaged save: TENFOLD_RECOVERY_KILLS kills (default 20) at random
// moments of starts that find the save damaged; none may leave a save with less than the last good
// backup held.

#include "ProgramRun.h"
#include "engine/Clock.h"
#include "support/PrefsFiles.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <thread>

using namespace programtest;
using namespace std::chrono_literals;

namespace
{

std::string StartOfDay(int round)
{
    // Two days apart, so a run of up to 100 000 game seconds never reaches the next start.
    const engine::Ticks first = engine::ToTicks({2026, 3, 1, 9, 0, 0});
    const engine::LocalDateTime t =
        engine::FromTicks(first + static_cast<engine::Ticks>(round) * 2 * 86400 * engine::TICKS_PER_SECOND);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT09:00:00", t.year, t.month, t.day);
    return text;
}

// Nothing below `earlier`: a small tolerance for the two forms one amount can be stored in.
bool Behind(long double now, long double earlier)
{
    return now < earlier * (1.0L - 1e-12L);
}

TEST(KillTest, RandomKillsNeverCorruptTheSaveNorLoseAFlushedValue)
{
    // The scenario of the file comment; every eighth round instead plays to its end, buys levels and
    // prints its state, so levels change and the game is seen to start.
    const char* setting = std::getenv("TENFOLD_KILLS");
    const int kills = setting ? std::max(1, std::atoi(setting)) : 16;
    Folder folder;
    const auto data = folder.Path() / "data";
    const auto database = data / "tenfold.db";
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayMs(0, 700);

    int killed = 0, lost = 0, corrupt = 0, failedStarts = 0, round = 0;
    SaveState last; // what the save held after the previous round
    while (killed < kills)
    {
        ++round;
        const std::string start = StartOfDay(round);
        if (round % 8 == 0)
        {
            const Finished run =
                RunProgram({"--headless", "--data-dir", data.string(), "--run-seconds", "30", "--start-time",
                            start, "--buy", "level:1:10,unlock:2", "--print-state"});
            failedStarts += run.status == 0 && run.out.find("\"gold\"") != std::string::npos ? 0 : 1;
            EXPECT_EQ(run.status, 0) << run.err;
            last = ReadSave(database);
            continue;
        }
        Running game({"--headless", "--data-dir", data.string(), "--run-seconds", "100000", "--start-time",
                      start, "--seed", std::to_string(round)},
                     folder.Path());
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        // The last flush the save shows now; the kill follows at once.
        SaveState seen = std::filesystem::exists(database) ? ReadSave(database) : last;
        if (!seen.integrityOk)
            seen = last; // not a database yet (the first start is still creating it)
        game.Signal(SIGKILL);
        const auto status = game.Wait(10s);
        ASSERT_TRUE(status);
        if (*status != -SIGKILL)
        {
            ADD_FAILURE() << "the run ended on its own (status " << *status << ") before the kill:\n"
                          << game.Err();
            continue;
        }
        ++killed;
        const SaveState after = ReadSave(database);
        if (!after.integrityOk && std::filesystem::exists(database))
        {
            ++corrupt;
            ADD_FAILURE() << "round " << round << ": the save fails its check: " << after.integrity;
        }
        bool behind = Behind(after.gold, seen.gold) || Behind(after.totalGold, seen.totalGold);
        for (const auto& [role, level] : seen.levels)
            behind = behind || (after.levels.count(role) ? after.levels.at(role) : 0) < level;
        if (behind)
        {
            ++lost;
            ADD_FAILURE() << "round " << round << ": the save went back: gold "
                          << static_cast<double>(after.gold) << " < " << static_cast<double>(seen.gold)
                          << " or lifetime " << static_cast<double>(after.totalGold) << " < "
                          << static_cast<double>(seen.totalGold) << " or a level fell";
        }
        last = after;
    }
    // The game starts on what the last kill left.
    const Finished final = RunProgram({"--headless", "--data-dir", data.string(), "--run-seconds", "1",
                                       "--start-time", StartOfDay(round + 1), "--print-state"});
    EXPECT_EQ(final.status, 0) << final.err;
    EXPECT_GT(last.totalGold, 0)
        << "no round got as far as a flush: the kills came too early to test anything";
    std::printf("kills %d, values lost %d, corrupt saves %d, failed starts %d\n", killed, lost, corrupt,
                failedStarts);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(corrupt, 0);
    EXPECT_EQ(failedStarts, 0);
}

// Whether `state` holds at least what `backup` held.
bool HoldsAll(const SaveState& state, const SaveState& backup)
{
    bool all = state.integrityOk && !Behind(state.totalGold, backup.totalGold);
    for (const auto& [role, level] : backup.levels)
        all = all && state.levels.count(role) && state.levels.at(role) >= level;
    return all;
}

TEST(KillTest, KillsDuringTheRecoveryOfADamagedSaveNeverLoseTheBackup)
{
    // Regression: a kill between moving the damaged save aside and putting the backup in its place left
    // no save, and the next start began an empty game. Two days of play leave a backup; then, round
    // after round, the save is damaged (unless a recovery is still to finish) and a start is killed a
    // random moment after it opened its log, the recovery's first step. After each kill the save either
    // holds every value of that backup, or a later start still has a damaged save to recover (pending);
    // the last start must end with the backup's values.
    const char* setting = std::getenv("TENFOLD_RECOVERY_KILLS");
    const int kills = setting ? std::max(1, std::atoi(setting)) : 20;
    Folder folder;
    const auto data = folder.Path() / "data";
    const auto database = data / "tenfold.db";
    for (const char* day : {"2026-03-01T09:00:00", "2026-03-02T09:00:00"})
        ASSERT_EQ(RunProgram({"--headless", "--data-dir", data.string(), "--run-seconds", "60",
                              "--start-time", day, "--buy", "level:1:10"})
                      .status,
                  0);
    const SaveState backup = ReadSave(data / "backups" / "tenfold-2026-03-02.db");
    ASSERT_GT(backup.totalGold, 0);

    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> delayMs(0, 80);
    int killed = 0, lost = 0, pending = 0, failedStarts = 0;
    const auto log = data / "tenfold.log";
    for (int round = 1; killed < kills; ++round)
    {
        if (HoldsAll(ReadSave(database), backup))
            enginetest::DamageTable(database);
        std::error_code ec;
        const auto logged = std::filesystem::file_size(log, ec);
        Running game({"--headless", "--data-dir", data.string(), "--run-seconds", "100000", "--start-time",
                      "2026-03-03T09:00:00"},
                     folder.Path());
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::filesystem::file_size(log, ec) <= logged && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        game.Signal(SIGKILL);
        const auto status = game.Wait(10s);
        ASSERT_TRUE(status);
        if (*status != -SIGKILL)
        {
            ++failedStarts;
            ADD_FAILURE() << "round " << round << ": the start ended on its own (status " << *status << "):\n"
                          << game.Err();
            continue;
        }
        ++killed;
        const SaveState after = ReadSave(database);
        if (HoldsAll(after, backup))
            continue;
        // Not recovered yet: a damaged save (the kill came before the recovery was done) is fine, for the
        // next start recovers it; an empty or missing one is the fault.
        const bool damaged = std::filesystem::exists(database) && !after.integrityOk;
        pending += damaged ? 1 : 0;
        if (!damaged)
        {
            ++lost;
            ADD_FAILURE() << "round " << round << ": the save lost the backup's values (lifetime gold "
                          << static_cast<double>(after.totalGold) << " < "
                          << static_cast<double>(backup.totalGold) << ", or a level fell, or no save)";
        }
    }
    const Finished final = RunProgram({"--headless", "--data-dir", data.string(), "--run-seconds", "1",
                                       "--start-time", "2026-03-03T10:00:00", "--print-state"});
    EXPECT_EQ(final.status, 0) << final.err;
    failedStarts += final.status == 0 ? 0 : 1;
    const SaveState last = ReadSave(database);
    const int corrupt = last.integrityOk ? 0 : 1;
    lost += HoldsAll(last, backup) ? 0 : 1;
    std::printf(
        "recovery kills %d (%d before the recovery was done), values lost %d, corrupt saves %d, failed "
        "starts %d\n",
        killed, pending, lost, corrupt, failedStarts);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(corrupt, 0);
}

} // namespace
