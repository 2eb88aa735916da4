// The program and its save under faults: a second copy on the same data directory, a save that cannot
// be written, a disk that fills during the run, a damaged save, and moving a save through a file.

#include "ProgramRun.h"
#include "support/PrefsFiles.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace programtest;
using namespace std::chrono_literals;

namespace
{

class SaveFaultsTest : public ::testing::Test
{
protected:
    std::filesystem::path Data() const { return folder.Path() / "data"; }
    std::filesystem::path Database() const { return Data() / "tenfold.db"; }
    std::vector<std::string> Headless(const std::string& startTime, const std::string& seconds = "60") const
    {
        return {"--headless",    "--data-dir", Data().string(),
                "--run-seconds", seconds,      "--start-time",
                startTime,       "--seed",     "3"};
    }
    // The program's own lines on stderr (the log's lines, also on the console, start with a time).
    static int Lines(const std::string& text)
    {
        int lines = 0;
        for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1)
        {
            lines += text.compare(at, 9, "tenfold: ") == 0 ? 1 : 0;
            if (text.find('\n', at) == std::string::npos)
                break;
        }
        return lines;
    }
    Folder folder;
};

TEST_F(SaveFaultsTest, ASecondCopyOnTheSameDataDirectoryIsRefused)
{
    // Regression: two copies on one save overwrote each other (free levels). While one copy plays, a
    // second on the same folder exits 1 with one line naming the folder, and leaves the first running.
    Running first({"--headless", "--data-dir", Data().string()}, folder.Path());
    ASSERT_TRUE(WaitForText(Data() / "tenfold.log", "starting", 30s)) << first.Err();
    const Finished second = RunProgram(Headless("2026-03-01T09:00:00", "1"));
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(Lines(second.err), 1) << second.err;
    EXPECT_NE(second.err.find("data directory " + Data().string() + " is in use"), std::string::npos)
        << second.err;
    EXPECT_FALSE(first.Wait(0ms)) << "the first copy stopped";
    // Regression: with the lock file deleted, the second copy made a new one and opened the same save.
    std::filesystem::remove(Data() / "tenfold.lock");
    const Finished third = RunProgram(Headless("2026-03-01T09:00:00", "1"));
    EXPECT_EQ(third.status, 1);
    EXPECT_NE(third.err.find("is in use"), std::string::npos) << third.err;
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(30s), 0) << first.Err();
}

TEST_F(SaveFaultsTest, AReadOnlySaveIsRefusedAtTheStart)
{
    // Regression: a read-only save started, every flush failed and the run exited 0. Now the start
    // refuses it: exit 1, one line naming the file, and the file as it was.
    ASSERT_EQ(RunProgram(Headless("2026-03-01T09:00:00")).status, 0);
    enginetest::ReadOnlyFile readOnly(Database());
    if (!readOnly.Active())
        GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    const std::string before = ReadFile(Database());
    const Finished run = RunProgram(Headless("2026-03-02T09:00:00"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("tenfold: the save database " + Database().string() + " cannot be written"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(ReadFile(Database()) == before);
}

TEST_F(SaveFaultsTest, ADiskThatFillsDuringTheRunEndsItWithAFailure)
{
    // Regression: with the disk full every flush failed and the run still exited 0, losing the session.
    // The start works, then the save's files may grow no further (a file size limit, as a disk filling
    // up): the run ends with status 1 and a line saying the last save failed, and the save keeps its
    // last good flush, intact. A fast run saves every five game minutes: two game hours make two dozen
    // saves, far more than the limit holds.
    const Finished run = RunProgram(Headless("2026-03-01T09:00:00", "7200"), Limits{64 * 1024});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("tenfold: the last save failed"), std::string::npos) << run.err;
    const SaveState save = ReadSave(Database());
    EXPECT_TRUE(save.integrityOk) << save.integrity;
    EXPECT_GT(save.totalGold, 0) << "no flush got through before the disk filled";
}

TEST_F(SaveFaultsTest, ADamagedSaveIsSetAsideAndTheNewestBackupRestored)
{
    // Two days of play leave the second day's backup (made when it started); the save is then damaged.
    // The next start keeps the damaged file aside, restores that backup, says both in the log, and plays.
    ASSERT_EQ(RunProgram(Headless("2026-03-01T09:00:00")).status, 0);
    ASSERT_EQ(RunProgram(Headless("2026-03-02T09:00:00")).status, 0);
    const auto backup = Data() / "backups" / "tenfold-2026-03-02.db";
    ASSERT_TRUE(std::filesystem::exists(backup));
    const SaveState backedUp = ReadSave(backup);
    ASSERT_GT(backedUp.totalGold, 0);
    std::filesystem::remove(Database());
    enginetest::WriteDamagedSave(Database());

    const Finished run = RunProgram(Headless("2026-03-03T09:00:00", "1"));
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string log = ReadFile(Data() / "tenfold.log");
    EXPECT_NE(log.find("moved aside to " + (Data() / "tenfold-damaged-2026-03-03-090000.db").string()),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("restored from backup " + backup.string()), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(Data() / "tenfold-damaged-2026-03-03-090000.db"));
    const SaveState now = ReadSave(Database());
    EXPECT_TRUE(now.integrityOk);
    EXPECT_GE(now.totalGold, backedUp.totalGold);
}

TEST_F(SaveFaultsTest, ASaveThatFailsEveryWriteForItsOwnFaultIsRecovered)
{
    // Regression: one flipped letter in the save's key index passed the start's check, then every flush
    // of every session failed and the run exited 1, the file never set aside. It is now refused at the
    // start like any damaged save: kept aside, the newest backup restored, and the runs save again.
    ASSERT_EQ(RunProgram(Headless("2026-03-01T09:00:00")).status, 0);
    ASSERT_EQ(RunProgram(Headless("2026-03-02T09:00:00")).status, 0);
    const SaveState backedUp = ReadSave(Data() / "backups" / "tenfold-2026-03-02.db");
    enginetest::DamageKeyIndex(Database(), "save_key_gold");

    const Finished run = RunProgram(Headless("2026-03-03T09:00:00"));
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string log = ReadFile(Data() / "tenfold.log");
    EXPECT_NE(log.find("moved aside to " + (Data() / "tenfold-damaged-2026-03-03-090000.db").string()),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("flush of"), std::string::npos) << "a flush failed";
    const SaveState now = ReadSave(Database());
    EXPECT_TRUE(now.integrityOk) << now.integrity;
    EXPECT_GE(now.totalGold, backedUp.totalGold);
    EXPECT_EQ(RunProgram(Headless("2026-03-04T09:00:00")).status, 0);
}

TEST_F(SaveFaultsTest, ExportAndImportRefuseWhatWouldLoseASave)
{
    // Regressions: an export from a mistyped --data-dir made that folder and exported its empty new save
    // (exit 0); an export onto a FIFO replaced it with a file; an import of a file without values wiped
    // the save; two imports in one second kept one copy of what they replaced. Each refusal is exit 1
    // with one line, and nothing changes.
    ASSERT_EQ(RunProgram(Headless("2026-03-01T09:00:00")).status, 0);
    const auto mistyped = folder.Path() / "dta";
    const Finished fromNowhere =
        RunProgram({"--data-dir", mistyped.string(), "--export-save", (folder.Path() / "x.db").string()});
    EXPECT_EQ(fromNowhere.status, 1);
    EXPECT_EQ(Lines(fromNowhere.err), 1) << fromNowhere.err;
    EXPECT_NE(fromNowhere.err.find("no save in " + mistyped.string()), std::string::npos) << fromNowhere.err;
    EXPECT_FALSE(std::filesystem::exists(mistyped));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "x.db"));

    const auto fifo = folder.Path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Finished ontoFifo = RunProgram({"--data-dir", Data().string(), "--export-save", fifo.string()});
    EXPECT_EQ(ontoFifo.status, 1);
    EXPECT_NE(ontoFifo.err.find("not a regular file"), std::string::npos) << ontoFifo.err;
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    const std::string before = DumpSave(Database());
    const auto empty = folder.Path() / "empty.db";
    enginetest::WriteSave(empty);
    const Finished emptyImport = RunProgram({"--data-dir", Data().string(), "--import-save", empty.string()});
    EXPECT_EQ(emptyImport.status, 1);
    EXPECT_NE(emptyImport.err.find("holds no saved values"), std::string::npos) << emptyImport.err;
    EXPECT_EQ(DumpSave(Database()), before);

    const auto file = folder.Path() / "moved.db";
    ASSERT_EQ(RunProgram({"--data-dir", Data().string(), "--export-save", file.string()}).status, 0);
    for (int import = 0; import < 2; ++import)
        ASSERT_EQ(RunProgram({"--data-dir", Data().string(), "--import-save", file.string(), "--start-time",
                              "2026-03-05T10:00:00"})
                      .status,
                  0);
    for (const char* kept :
         {"tenfold-before-import-2026-03-05-100000.db", "tenfold-before-import-2026-03-05-100000-2.db"})
        EXPECT_EQ(DumpSave(Data() / "backups" / kept), before) << kept;
}

TEST_F(SaveFaultsTest, ASaveMovesThroughAFileAndABadFileIsRefused)
{
    // A save exported on one machine and imported on another holds the same values. A file that is not a
    // whole save is refused with a line naming it, and the save it would have replaced keeps every byte.
    ASSERT_EQ(RunProgram(Headless("2026-03-01T09:00:00")).status, 0);
    const auto file = folder.Path() / "moved.db";
    const Finished exported = RunProgram({"--data-dir", Data().string(), "--export-save", file.string()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const auto other = folder.Path() / "other";
    const Finished imported = RunProgram({"--data-dir", other.string(), "--import-save", file.string()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_FALSE(DumpSave(Database()).empty());
    EXPECT_EQ(DumpSave(other / "tenfold.db"), DumpSave(Database()));
    const Finished played =
        RunProgram({"--headless", "--data-dir", other.string(), "--run-seconds", "1", "--print-state"});
    EXPECT_EQ(played.status, 0) << played.err;

    const auto damaged = folder.Path() / "damaged.db", garbage = folder.Path() / "garbage.db";
    enginetest::WriteDamagedSave(damaged);
    enginetest::WriteBytes(garbage, std::string(5000, 'g'));
    const std::string before = ReadFile(Database());
    for (const auto& bad : {damaged, garbage, folder.Path() / "missing.db", Data()})
    {
        SCOPED_TRACE(bad.string());
        const Finished refused = RunProgram({"--data-dir", Data().string(), "--import-save", bad.string()});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(Lines(refused.err), 1) << refused.err;
        EXPECT_NE(refused.err.find(bad.string() + " is not a save that can be imported"), std::string::npos)
            << refused.err;
        EXPECT_TRUE(ReadFile(Database()) == before) << "the refused import changed the save";
    }
    const Finished ontoItself =
        RunProgram({"--data-dir", Data().string(), "--export-save", Database().string()});
    EXPECT_EQ(ontoItself.status, 1);
    EXPECT_FALSE(DumpSave(Database()).empty());
}

} // namespace
