// The preferences store: typed values through a real database file, kinds kept apart, one transaction
// per flush, failed flushes kept for the next, and files that are not a database.

#include "engine/PrefsStore.h"

#include "EngineTestSupport.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sqlite3.h>

using namespace engine;

namespace
{

class PrefsStoreTest : public enginetest::EngineTest
{
protected:
    std::filesystem::path File() const { return dir.Path() / "data" / "prefs.db"; }
    // Runs SQL on the file through a second connection, as another program would.
    void Sql(const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    enginetest::TempDir dir;
};

TEST_F(PrefsStoreTest, EveryKindRoundTripsThroughTheFile)
{
    // Each kind, with edge values, written, flushed and read back by a new store on the same file.
    const std::pair<std::string, PrefsValue> values[] = {
        {"flag", true},
        {"level", std::int32_t(-2147483647 - 1)},
        {"ratio", 0.1f},
        {"loginTime", std::int64_t(639000000000000000)},
        {"gold", 1.0e300},
        {"masterName", std::string("小明 \"quoted\" ' ; DROP TABLE prefs; --")},
        {"buffs", Bytes{0, 255, 0, 7}},
        {"emptyBytes", Bytes{}},
        {"emptyText", std::string()},
    };
    {
        auto store = SqlitePrefsStore::Open(File());
        ASSERT_NE(store, nullptr);
        for (const auto& [key, value] : values)
            store->Set(key, value);
        ASSERT_TRUE(store->Flush());
    }
    auto reopened = SqlitePrefsStore::Open(File());
    ASSERT_NE(reopened, nullptr);
    for (const auto& [key, value] : values)
    {
        auto got = reopened->Get(key);
        ASSERT_TRUE(got) << key;
        EXPECT_EQ(got->index(), value.index()) << key;
        EXPECT_TRUE(*got == value) << key;
    }
}

TEST_F(PrefsStoreTest, AnotherKindReadsAsNothing)
{
    // An int is not a long, a float not a double, a string not bytes: the wrong getter finds nothing,
    // in memory and after a reload.
    auto store = SqlitePrefsStore::Open(File());
    ASSERT_NE(store, nullptr);
    store->Set("role_3", std::int32_t(12));
    store->Set("gold", 2.5);
    store->Set("name", std::string("x"));
    ASSERT_TRUE(store->Flush());
    auto check = [](const IPrefsStore& s)
    {
        EXPECT_EQ(s.GetInt("role_3"), 12);
        EXPECT_FALSE(s.GetLong("role_3"));
        EXPECT_FALSE(s.GetBool("role_3"));
        EXPECT_FALSE(s.GetFloat("gold"));
        EXPECT_FALSE(s.GetBytes("name"));
        EXPECT_FALSE(s.GetString("absent"));
    };
    check(*store);
    auto reopened = SqlitePrefsStore::Open(File());
    ASSERT_NE(reopened, nullptr);
    check(*reopened);
}

TEST_F(PrefsStoreTest, OnlyFlushedChangesAndDeletesReachTheFile)
{
    // Set and delete change memory at once; the file sees them only after Flush. A store dropped without
    // a flush loses its pending changes.
    {
        auto store = SqlitePrefsStore::Open(File());
        store->Set("kept", std::int32_t(1));
        store->Set("removed", std::int32_t(2));
        ASSERT_TRUE(store->Flush());
        store->DeleteKey("removed");
        EXPECT_FALSE(store->HasKey("removed"));
        ASSERT_TRUE(store->Flush());
        store->Set("unflushed", std::int32_t(3));
        EXPECT_EQ(store->GetInt("unflushed"), 3);
    }
    auto reopened = SqlitePrefsStore::Open(File());
    EXPECT_EQ(reopened->GetInt("kept"), 1);
    EXPECT_FALSE(reopened->HasKey("removed"));
    EXPECT_FALSE(reopened->HasKey("unflushed"));
}

TEST_F(PrefsStoreTest, ValuesSetBackAndSignedZerosReachTheFile)
{
    // A value set again to what the file holds needs no write, but one changed and set back before the
    // flush must still be written back, and 0 and -0 are different values to the file.
    {
        auto store = SqlitePrefsStore::Open(File());
        store->Set("level", std::int32_t(1));
        store->Set("zero", 0.0);
        ASSERT_TRUE(store->Flush());
        store->Set("level", std::int32_t(2));
        ASSERT_TRUE(store->Flush());
        store->Set("level", std::int32_t(3));
        store->Set("level", std::int32_t(2));
        store->Set("zero", -0.0);
        store->Set("same", std::string("x"));
        ASSERT_TRUE(store->Flush());
        store->Set("same", std::string("x"));
        ASSERT_TRUE(store->Flush());
    }
    auto reopened = SqlitePrefsStore::Open(File());
    EXPECT_EQ(reopened->GetInt("level"), 2);
    ASSERT_TRUE(reopened->GetDouble("zero").has_value());
    EXPECT_TRUE(std::signbit(*reopened->GetDouble("zero")));
    EXPECT_EQ(reopened->GetString("same"), "x");
}

TEST_F(PrefsStoreTest, AFlushIsOneTransactionAndAFailedOneStaysPending)
{
    // A trigger refuses one key of a flush of four: none of the four reach the file (one transaction),
    // the error names the file, and once the trigger is gone the next flush writes them all.
    auto store = SqlitePrefsStore::Open(File());
    ASSERT_NE(store, nullptr);
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    for (const char* key : {"a", "b", "c", "poison"})
        store->Set(key, std::int32_t(1));
    {
        LogCapture log;
        EXPECT_FALSE(store->Flush());
        EXPECT_EQ(log.Count(LogLevel::Error, File().string()), 1);
    }
    EXPECT_EQ(store->GetInt("a"), 1) << "memory keeps the values";
    EXPECT_FALSE(SqlitePrefsStore::Open(File())->HasKey("a")) << "half a flush reached the file";

    Sql("DROP TRIGGER refuse");
    EXPECT_TRUE(store->Flush());
    auto reopened = SqlitePrefsStore::Open(File());
    for (const char* key : {"a", "b", "c", "poison"})
        EXPECT_EQ(reopened->GetInt(key), 1) << key;
}

TEST_F(PrefsStoreTest, AFileThatIsNotADatabaseFailsOpenAndIsLeftAlone)
{
    // Garbage where the database should be: Open gives nothing, logs the file, and does not overwrite it.
    std::filesystem::create_directories(File().parent_path());
    const std::string garbage(4096, 'G');
    std::ofstream(File(), std::ios::binary) << garbage;
    LogCapture log;
    EXPECT_EQ(SqlitePrefsStore::Open(File()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, File().string()), 1);
    std::ifstream in(File(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

TEST_F(PrefsStoreTest, ARowWithAMismatchedValueIsSkippedAndTheRestLoads)
{
    // A row whose stored value does not fit its kind (an int kind holding text, an int out of 32-bit
    // range) is logged with its key and skipped; every other value loads.
    {
        auto store = SqlitePrefsStore::Open(File());
        store->Set("good", std::int32_t(5));
        ASSERT_TRUE(store->Flush());
    }
    Sql("INSERT INTO prefs(key, kind, value) VALUES('textInt', 1, 'abc'), ('bigInt', 1, 5000000000), "
        "('oddKind', 42, 1)");
    LogCapture log;
    auto store = SqlitePrefsStore::Open(File());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("good"), 5);
    for (const char* key : {"textInt", "bigInt", "oddKind"})
    {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("'") + key + "'"), 1) << key;
    }
}

TEST_F(PrefsStoreTest, InMemoryDatabaseTakesTheSamePath)
{
    // ":memory:" opens without a file and flushes like a file.
    auto store = SqlitePrefsStore::Open(":memory:");
    ASSERT_NE(store, nullptr);
    store->Set("k", std::string("v"));
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->GetString("k"), "v");
    EXPECT_FALSE(std::filesystem::exists(":memory:"));
}

} // namespace
