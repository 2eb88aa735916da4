// Random bit flips over the whole save of a played game. Each start on a flipped save either ends with a
// save that passes SQLite's full integrity check (recovered from a backup when the flip damaged it) or
// is refused with exit 1; a recovered save holds at least what its backup held. Then a week of starts,
// each on a freshly flipped save, must still leave a backup that passes the full check.
//
// TENFOLD_FLIPS sets the number of single flips (default 12, run four at a time); the figures are
// printed.

#include "ProgramRun.h"
#include "support/PrefsFiles.h"

#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <random>

using namespace programtest;

namespace
{

struct Figures
{
    int cases = 0, recovered = 0, refused = 0, lost = 0, corrupt = 0, failedStarts = 0;
    void Add(const Figures& o)
    {
        cases += o.cases;
        recovered += o.recovered;
        refused += o.refused;
        lost += o.lost;
        corrupt += o.corrupt;
        failedStarts += o.failedStarts;
    }
};

std::vector<std::string> Start(const std::filesystem::path& data, const std::string& day)
{
    return {"--headless", "--data-dir",   data.string(),    "--run-seconds",
            "5",          "--start-time", day + "T09:00:00"};
}

// Flips bit `bit` of byte `at` (taken modulo the file's size) of the save in `data`.
void Flip(const std::filesystem::path& data, std::size_t at, int bit)
{
    const auto file = data / "tenfold.db";
    enginetest::RunSql(file, "PRAGMA wal_checkpoint(TRUNCATE)");
    std::string bytes = enginetest::ReadBytes(file);
    ASSERT_FALSE(bytes.empty());
    at %= bytes.size();
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
    enginetest::WriteBytes(file, bytes);
}

// One start on a flipped save, judged; `backup` is what the newest backup held.
Figures StartOnFlipped(const std::filesystem::path& data, const std::string& day, const SaveState& backup)
{
    Figures f;
    f.cases = 1;
    const std::size_t logged = ReadFile(data / "tenfold.log").size();
    const Finished run = RunProgram(Start(data, day));
    if (run.status == 1)
    {
        ++f.refused;
        return f;
    }
    if (run.status != 0)
    {
        ++f.failedStarts;
        ADD_FAILURE() << day << ": status " << run.status << "\n" << run.err;
        return f;
    }
    const SaveState save = ReadSave(data / "tenfold.db");
    if (!save.integrityOk)
    {
        ++f.corrupt;
        ADD_FAILURE() << day << ": the save fails its check: " << save.integrity;
    }
    if (ReadFile(data / "tenfold.log").find("restored from backup", logged) != std::string::npos)
    {
        ++f.recovered;
        if (save.totalGold < backup.totalGold * (1.0L - 1e-12L))
        {
            ++f.lost;
            ADD_FAILURE() << day << ": the recovered save holds less than its backup";
        }
    }
    return f;
}

TEST(DamageTest, AFlippedBitIsRecoveredOrRefusedAndAGoodBackupOutlastsAWeekOfThem)
{
    const char* setting = std::getenv("TENFOLD_FLIPS");
    const int flips = setting ? std::max(1, std::atoi(setting)) : 12;
    Folder folder;
    const auto played = folder.Path() / "played";
    for (const char* day : {"2026-03-01", "2026-03-02"})
        ASSERT_EQ(RunProgram({"--headless", "--data-dir", played.string(), "--run-seconds", "60",
                              "--start-time", std::string(day) + "T09:00:00", "--buy", "level:1:10"})
                      .status,
                  0);
    const SaveState backup = ReadSave(played / "backups" / "tenfold-2026-03-02.db");
    ASSERT_GT(backup.totalGold, 0);

    std::mt19937_64 random(20270104);
    Figures figures;
    constexpr int AT_ONCE = 4;
    for (int first = 0; first < flips; first += AT_ONCE)
    {
        std::vector<std::future<Figures>> runs;
        for (int i = first; i < std::min(flips, first + AT_ONCE); ++i)
        {
            const auto data = folder.Path() / ("case" + std::to_string(i));
            std::filesystem::copy(played, data, std::filesystem::copy_options::recursive);
            Flip(data, static_cast<std::size_t>(random()), static_cast<int>(random() % 8));
            runs.push_back(std::async(std::launch::async, [data, &backup]
                                      { return StartOnFlipped(data, "2026-03-03", backup); }));
        }
        for (auto& run : runs)
            figures.Add(run.get());
    }
    std::printf("flips %d: recovered %d, refused %d, values lost %d, corrupt saves %d, failed starts %d\n",
                figures.cases, figures.recovered, figures.refused, figures.lost, figures.corrupt,
                figures.failedStarts);

    // A week, each day's start on a save flipped overnight.
    Figures week;
    for (int day = 3; day <= 9; ++day)
    {
        Flip(played, static_cast<std::size_t>(random()), static_cast<int>(random() % 8));
        week.Add(StartOnFlipped(played, "2026-03-0" + std::to_string(day), backup));
    }
    int goodBackups = 0;
    for (const auto& entry : std::filesystem::directory_iterator(played / "backups"))
    {
        const SaveState copy = ReadSave(entry.path());
        goodBackups += copy.integrityOk && copy.totalGold > 0 ? 1 : 0;
    }
    std::printf(
        "a week of flips: recovered %d, refused %d, values lost %d, corrupt saves %d, failed starts %d; "
        "good backups after it %d\n",
        week.recovered, week.refused, week.lost, week.corrupt, week.failedStarts, goodBackups);
    EXPECT_GE(goodBackups, 1);
    figures.Add(week);
    EXPECT_EQ(figures.lost, 0);
    EXPECT_EQ(figures.corrupt, 0);
    EXPECT_EQ(figures.failedStarts, 0);
}

} // namespace
