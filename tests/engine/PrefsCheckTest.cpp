// What the preferences store refuses before it writes anything (damaged files, files of another layout,
// files that cannot take a write), the full check of a file to import, and copies made by SQLite.

#include "EngineTestSupport.h"
#include "engine/PrefsStore.h"
#include "support/PrefsFiles.h"

#include <sqlite3.h>

using namespace engine;
using namespace enginetest;

namespace
{

class PrefsCheckTest : public EngineTest
{
protected:
    std::filesystem::path File() const { return dir.Path() / "prefs.db"; }
    TempDir dir;
};

TEST_F(PrefsCheckTest, ARefusedFileIsNotChangedByTheRefusal)
{
    // Regression: a refused database had its header switched to the write-ahead log (or a prefs table
    // added to another program's database) before it was refused. Each such file is refused with its
    // reason and keeps every byte.
    struct Case
    {
        const char* name;
        void (*make)(const std::filesystem::path&);
        PrefsOpenError expected;
    };
    const Case cases[] = {
        {"damaged save", &WriteDamagedSave, PrefsOpenError::Damaged},
        {"not a database", [](const std::filesystem::path& f) { WriteBytes(f, std::string(4096, 'G')); },
         PrefsOpenError::Damaged},
        {"another program's database",
         [](const std::filesystem::path& f) { RunSql(f, "CREATE TABLE notes(id INTEGER, body TEXT)"); },
         PrefsOpenError::WrongLayout},
        {"prefs table of another shape",
         [](const std::filesystem::path& f) { RunSql(f, "CREATE TABLE prefs(name TEXT, value)"); },
         PrefsOpenError::WrongLayout},
        // Regression: it passed the quick check, then every flush of every session failed on it.
        {"damaged key index",
         [](const std::filesystem::path& f)
         {
             WriteSave(f, "INSERT INTO prefs VALUES('gold', 4, 2.5), ('role_1', 1, 3)");
             DamageKeyIndex(f, "gold");
         },
         PrefsOpenError::Damaged},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Path() / "case");
        const auto file = dir.Path() / "case" / "prefs.db";
        std::filesystem::create_directories(file.parent_path());
        c.make(file);
        const std::string before = ReadBytes(file);
        LogCapture log;
        PrefsOpenError why = PrefsOpenError::None;
        EXPECT_EQ(SqlitePrefsStore::Open(file, &why), nullptr);
        EXPECT_EQ(why, c.expected);
        EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
        EXPECT_TRUE(ReadBytes(file) == before) << "the refused file was modified";
    }
}

TEST_F(PrefsCheckTest, ASaveThatCannotTakeAWriteIsRefusedAtOpen)
{
    // Regression: a read-only save opened fine and then every flush of the run failed. Open now makes one
    // real write and refuses a file that does not take it.
    {
        auto store = SqlitePrefsStore::Open(File());
        ASSERT_NE(store, nullptr);
        store->Set("gold", 5.0);
        ASSERT_TRUE(store->Flush());
    }
    ReadOnlyFile readOnly(File());
    if (!readOnly.Active())
        GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    LogCapture log;
    PrefsOpenError why = PrefsOpenError::None;
    EXPECT_EQ(SqlitePrefsStore::Open(File(), &why), nullptr);
    EXPECT_EQ(why, PrefsOpenError::NotWritable);
    EXPECT_EQ(log.Count(LogLevel::Error, File().string() + "' cannot be written"), 1);
}

TEST_F(PrefsCheckTest, TheFullCheckAcceptsOnlyAWholeSave)
{
    // A file offered as a save is read without being changed and refused, with a reason, unless it is
    // sound, has the store's layout, holds values, and every row is a value of its kind.
    struct Case
    {
        const char* name;
        void (*make)(const std::filesystem::path&);
        const char* reason;
    };
    const Case cases[] = {
        {"missing", [](const std::filesystem::path&) {}, "not a file"},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directories(f); },
         "not a file"},
        {"not a database", [](const std::filesystem::path& f) { WriteBytes(f, std::string(8192, 'x')); },
         "not a database"},
        {"damaged", &WriteDamagedSave, "fails its check"},
        {"damaged key index",
         [](const std::filesystem::path& f)
         {
             WriteSave(f, "INSERT INTO prefs VALUES('gold', 4, 2.5)");
             DamageKeyIndex(f, "gold");
         },
         "index"},
        {"another layout", [](const std::filesystem::path& f) { RunSql(f, "CREATE TABLE notes(body TEXT)"); },
         "no prefs table"},
        {"empty database", [](const std::filesystem::path& f) { WriteBytes(f, ""); },
         "holds no saved values"},
        {"text in an int",
         [](const std::filesystem::path& f) { WriteSave(f, "INSERT INTO prefs VALUES('role_1', 1, 'ten')"); },
         "key 'role_1'"},
        {"unknown kind",
         [](const std::filesystem::path& f) { WriteSave(f, "INSERT INTO prefs VALUES('gold', 9, 1.0)"); },
         "key 'gold'"},
        {"key not text",
         [](const std::filesystem::path& f) { WriteSave(f, "INSERT INTO prefs VALUES(x'00ff', 1, 3)"); },
         "does not fit"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Path() / "case");
        std::filesystem::create_directories(dir.Path() / "case");
        const auto file = dir.Path() / "case" / "offered.db";
        c.make(file);
        const bool existed = std::filesystem::is_regular_file(file);
        const std::string before = existed ? ReadBytes(file) : std::string();
        std::string why;
        EXPECT_FALSE(SqlitePrefsStore::ReadChecked(file, why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        if (existed)
        {
            EXPECT_TRUE(ReadBytes(file) == before);
        }
    }

    WriteSave(File(),
              "INSERT INTO prefs VALUES('role_1', 1, 12), ('gold', 4, 2.5), ('masterName', 5, 'Ann')");
    std::string why;
    const auto values = SqlitePrefsStore::ReadChecked(File(), why);
    ASSERT_TRUE(values) << why;
    const SqlitePrefsStore::Values expected = {
        {"role_1", std::int32_t(12)}, {"gold", 2.5}, {"masterName", std::string("Ann")}};
    EXPECT_TRUE(*values == expected);
}

TEST_F(PrefsCheckTest, ACopyHoldsTheLastFlushWhileItIsStillOnlyInTheLog)
{
    // The last flush of a running game sits in the write-ahead log; a file copy of the database alone
    // would miss it. The copy is made by SQLite, holds it, and is a plain database that opens on its own.
    auto store = SqlitePrefsStore::Open(File());
    ASSERT_NE(store, nullptr);
    store->Set("gold", 1.0);
    ASSERT_TRUE(store->Flush());
    store->Set("gold", 2.0);
    store->Set("role_1", std::int32_t(3));
    ASSERT_TRUE(store->Flush());
    std::filesystem::path wal = File();
    wal += "-wal";
    ASSERT_GT(std::filesystem::file_size(wal), 0u) << "the flush is expected in the log";

    const auto copy = dir.Path() / "copy.db";
    WriteBytes(copy, "an older file in the way");
    std::string error;
    ASSERT_TRUE(store->CopyTo(copy, error)) << error;
    EXPECT_EQ(ReadBytes(copy).substr(18, 2), std::string("\x01\x01", 2)) << "the copy needs a log beside it";
    std::string why;
    const auto values = SqlitePrefsStore::ReadChecked(copy, why);
    ASSERT_TRUE(values) << why;
    const SqlitePrefsStore::Values expected = {{"gold", 2.0}, {"role_1", std::int32_t(3)}};
    EXPECT_TRUE(*values == expected);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "copy.db.partial"));
}

TEST_F(PrefsCheckTest, TheWriteAheadLogStaysSmallOverAThousandFlushes)
{
    // Regression: the log grew to megabytes beside a save of kilobytes (it was folded back only at 1000
    // pages and never cut back), so a nearly full disk failed every flush. Each flush here changes forty
    // values; the save's files together stay below half a megabyte after every one.
    const auto file = dir.Path() / "prefs.db";
    auto store = SqlitePrefsStore::Open(file);
    ASSERT_NE(store, nullptr);
    std::filesystem::path wal = file;
    wal += "-wal";
    std::uintmax_t largest = 0;
    for (int flush = 0; flush < 1000; ++flush)
    {
        for (int key = 0; key < 40; ++key)
            store->Set("value_" + std::to_string(key), static_cast<double>(flush * 40 + key));
        ASSERT_TRUE(store->Flush());
        std::error_code ec;
        const std::uintmax_t walBytes =
            std::filesystem::exists(wal) ? std::filesystem::file_size(wal, ec) : 0;
        largest = std::max(largest, std::filesystem::file_size(file) + walBytes);
    }
    EXPECT_LT(largest, 512u * 1024u);
}

TEST_F(PrefsCheckTest, ReplacingEverythingDeletesWhatTheNewValuesLack)
{
    // An import makes the offered values the whole save: keys it lacks are gone after the flush.
    {
        auto store = SqlitePrefsStore::Open(File());
        store->Set("old", std::int32_t(1));
        store->Set("kept", std::int32_t(2));
        ASSERT_TRUE(store->Flush());
        store->ReplaceAll({{"kept", std::int32_t(5)}, {"new", std::string("n")}});
        EXPECT_FALSE(store->HasKey("old"));
        ASSERT_TRUE(store->Flush());
    }
    auto reopened = SqlitePrefsStore::Open(File());
    EXPECT_FALSE(reopened->HasKey("old"));
    EXPECT_EQ(reopened->GetInt("kept"), 5);
    EXPECT_EQ(reopened->GetString("new"), "n");
}

} // namespace
