// The rolling copies of the save and the recovery of a save refused at open.

#include "engine/PrefsBackups.h"

#include "EngineTestSupport.h"
#include "support/PrefsFiles.h"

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
