// The rolling copies of the save and the recovery of a save refused at open.

#include "engine/PrefsBackups.h"

#include "EngineTestSupport.h"
#include "support/PrefsFiles.h"

#include <unistd.h>

using namespace engine;
using namespace enginetest;

namespace
{

LocalDateTime Day(int day, int hour = 10)
{
    return {2026, 3, day, hour, 0, 0};
}

class PrefsBackupsTest : public EngineTest
{
protected:
    std::filesystem::path Database() const { return dir.Path() / "tenfold.db"; }
    std::filesystem::path Folder() const { return dir.Path() / "backups"; }
    std::filesystem::path Copy(int day) const
    {
        return Folder() /
               ("tenfold-2026-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + ".db");
    }
    std::filesystem::path Restore() const { return dir.Path() / "tenfold.db.restore"; }
    void WriteDay(const std::filesystem::path& file, int day) const
    {
        WriteSave(file, "INSERT INTO prefs VALUES('day', 1, " + std::to_string(day) + ")");
    }
    int DamagedFiles() const
    {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        {
            const std::string name = entry.path().filename().string();
            count += name.find("-damaged-") != std::string::npos && entry.path().extension() == ".db" ? 1 : 0;
        }
        return count;
    }
    TempDir dir;
    PrefsBackups backups{Database(), Folder()};
};

TEST_F(PrefsBackupsTest, OneCopyADayAndTheLastSevenDaysStay)
{
    // Ten days of play, two starts a day: the first start of a day leaves that day's copy, the second
    // leaves it alone, and only the newest seven days are kept, each holding what its day's copy saw. A
    // half-written copy left by a kill goes too.
    auto store = SqlitePrefsStore::Open(Database());
    ASSERT_NE(store, nullptr);
    std::filesystem::create_directories(Folder());
    WriteBytes(Folder() / "tenfold-2026-02-27.db.partial", "a copy cut short by a kill");
    for (int day = 1; day <= 10; ++day)
        for (int start : {0, 1})
        {
            store->Set("day", std::int32_t(day * 10 + start));
            ASSERT_TRUE(store->Flush());
            std::string error;
            ASSERT_TRUE(backups.MakeDaily(*store, Day(day, 9 + start), error)) << error;
        }
    const auto copies = backups.List();
    ASSERT_EQ(copies.size(), static_cast<std::size_t>(PrefsBackups::KEEP));
    for (int i = 0; i < PrefsBackups::KEEP; ++i)
    {
        const int day = 10 - i;
        EXPECT_EQ(copies[i], Copy(day));
        std::string why;
        const auto values = SqlitePrefsStore::ReadChecked(copies[i], why);
        ASSERT_TRUE(values) << why;
        EXPECT_TRUE(values->at("day") == PrefsValue(std::int32_t(day * 10))) << copies[i];
    }
    EXPECT_FALSE(std::filesystem::exists(Copy(3)));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "tenfold-2026-02-27.db.partial"));
}

TEST_F(PrefsBackupsTest, ADamagedSaveIsKeptAsideAndTheNewestGoodCopyTakesItsPlace)
{
    // Copies of days 1 and 2 are good, the copy of day 3 is damaged too. The save is moved aside with
    // every byte, day 2 comes back, day 3 is passed over, and the log names each file.
    std::filesystem::create_directories(Folder());
    for (int day : {1, 2})
        WriteSave(Copy(day).string(), "INSERT INTO prefs VALUES('day', 1, " + std::to_string(day) + ")");
    WriteDamagedSave(Copy(3));
    WriteDamagedSave(Database());
    const std::string damaged = ReadBytes(Database());

    LogCapture log;
    PrefsOpenError why = PrefsOpenError::None;
    auto store = backups.OpenOrRecover({2026, 3, 4, 8, 5, 9}, &why);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(why, PrefsOpenError::None);
    EXPECT_EQ(store->GetInt("day"), 2);
    const auto aside = dir.Path() / "tenfold-damaged-2026-03-04-080509.db";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_TRUE(ReadBytes(aside) == damaged);
    EXPECT_EQ(log.Count(LogLevel::Warning, "moved aside to " + aside.string()), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "restored from backup " + Copy(2).string()), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "backup " + Copy(3).string() + " is not usable"), 1);
}

TEST_F(PrefsBackupsTest, WithoutAGoodCopyANewSaveStartsAndTheOldOneIsKept)
{
    // A save of another program's layout and no copies: it is kept aside (twice in one second, under
    // two names) and the game starts a new save.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        std::filesystem::remove(Database());
        RunSql(Database(), "CREATE TABLE notes(body TEXT)");
        LogCapture log;
        auto store = backups.OpenOrRecover(Day(5), nullptr);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->HasKey("day"));
        EXPECT_EQ(log.Count(LogLevel::Warning, "no usable backup"), 1);
        store.reset();
    }
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "tenfold-damaged-2026-03-05-100000.db"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "tenfold-damaged-2026-03-05-100000-2.db"));
}

TEST_F(PrefsBackupsTest, ARecoveryCutShortIsFinishedByTheNextOpen)
{
    // Regression: the damaged save was renamed away before its replacement was in place, so a kill in
    // between left no save and the next start began an empty game. Now each state a kill can leave is
    // picked up by the next open: the damaged file is kept once, and a replacement written whole (here
    // day 5, newer than any backup) is the one that comes back.
    struct Case
    {
        const char* name;
        bool keptAside;   // the damaged file already has its second name
        bool restoreDone; // the replacement was written whole
        bool restoreHalf; // a replacement was cut short
        int expectedDay;
    };
    const Case cases[] = {
        {"kept aside, nothing written yet", true, false, false, 2},
        {"replacement written, not swapped in", true, true, false, 5},
        {"replacement cut short", true, false, true, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(Folder());
        WriteDay(Copy(2), 2);
        WriteDamagedSave(Database());
        if (c.keptAside)
        {
            ASSERT_EQ(
                ::link(Database().c_str(), (dir.Path() / "tenfold-damaged-2026-03-04-075900.db").c_str()), 0);
        }
        if (c.restoreDone)
            WriteDay(Restore(), 5);
        if (c.restoreHalf)
            WriteBytes(dir.Path() / "tenfold.db.restore.partial", "SQLite format 3");
        auto store = backups.OpenOrRecover({2026, 3, 4, 8, 0, 0}, nullptr);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("day"), c.expectedDay);
        EXPECT_EQ(DamagedFiles(), 1) << "the damaged file is kept once";
        EXPECT_FALSE(std::filesystem::exists(Restore()));
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "tenfold.db.restore.partial"));
    }
}

TEST_F(PrefsBackupsTest, ANewSaveTakesNoSlotAndTheLastGoodCopyIsNeverRotatedOut)
{
    // Regression: a new empty save took the day's slot, and the rotation deleted the only copy that
    // still passed the full check once damaged copies filled the newer days, so a week later no backup
    // could be restored. Days 2 to 9 are damaged copies, day 1 the only good one.
    std::filesystem::create_directories(Folder());
    WriteDay(Copy(1), 1);
    for (int day = 2; day <= 9; ++day)
        WriteDamagedSave(Copy(day));
    auto store = SqlitePrefsStore::Open(Database());
    ASSERT_NE(store, nullptr);
    std::string error;
    ASSERT_TRUE(backups.MakeDaily(*store, Day(10), error)) << error;
    EXPECT_FALSE(std::filesystem::exists(Copy(10))) << "an empty save was backed up";

    store->Set("day", std::int32_t(9));
    ASSERT_TRUE(store->Flush());
    LogCapture log;
    ASSERT_TRUE(backups.MakeDaily(*store, Day(9), error)) << error; // day 9 has its copy already
    EXPECT_TRUE(std::filesystem::exists(Copy(1)));
    EXPECT_FALSE(std::filesystem::exists(Copy(2)));
    EXPECT_EQ(log.Count(LogLevel::Warning, "backup " + Copy(1).string() + " is kept"), 1);
}

TEST_F(PrefsBackupsTest, ADamagedLiveSaveIsNeverCopiedAndIsWrittenAnewFromItsValues)
{
    // Regression: a save damaged under a running game was copied into the backups and exports, damage
    // included, and failed every flush for the rest of the run. A copy is now refused; the failed flush
    // keeps the damaged file aside and writes the save anew from the values the game holds, so nothing
    // is lost and the day's copy is sound.
    auto store = SqlitePrefsStore::Open(Database());
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 50; ++i)
        store->Set("role_" + std::to_string(i), std::int32_t(i));
    store->Set("gold", 1.5);
    ASSERT_TRUE(store->Flush());
    backups.RepairOnDamage(*store, [] { return Day(4); });
    DamageKeyIndex(Database(), "gold"); // only the full check sees this
    std::string error;
    EXPECT_FALSE(store->CopyTo(dir.Path() / "export.db", error));
    EXPECT_NE(error.find("full check"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "export.db"));

    // And this fails every write. The write of another program first, so the store's connection reads
    // the file again rather than its cache.
    RunSql(Database(), "PRAGMA user_version = 2");
    DamageTable(Database());

    store->Set("gold", 9.5);
    LogCapture log;
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(log.Count(LogLevel::Error, "is damaged"), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "tenfold-damaged-2026-03-04-100000.db"));
    std::string why;
    const auto onDisk = SqlitePrefsStore::ReadChecked(Database(), why);
    ASSERT_TRUE(onDisk) << why;
    EXPECT_TRUE(*onDisk == store->Snapshot());
    EXPECT_EQ(onDisk->size(), 51u);

    store->Set("gold", 10.5); // the file takes flushes again
    ASSERT_TRUE(store->Flush());
    ASSERT_TRUE(backups.MakeDaily(*store, Day(4), error)) << error;
    const auto copy = SqlitePrefsStore::ReadChecked(Copy(4), why);
    ASSERT_TRUE(copy) << why;
    EXPECT_TRUE(copy->at("gold") == PrefsValue(10.5));
}

TEST_F(PrefsBackupsTest, ASaveThatCannotBeWrittenIsNotMovedAside)
{
    // Read-only is not damage: the save stays where it is and the open is refused.
    WriteSave(Database(), "INSERT INTO prefs VALUES('day', 1, 7)");
    ReadOnlyFile readOnly(Database());
    if (!readOnly.Active())
        GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    PrefsOpenError why = PrefsOpenError::None;
    EXPECT_EQ(backups.OpenOrRecover(Day(5), &why), nullptr);
    EXPECT_EQ(why, PrefsOpenError::NotWritable);
    EXPECT_TRUE(std::filesystem::exists(Database()));
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
}

} // namespace
