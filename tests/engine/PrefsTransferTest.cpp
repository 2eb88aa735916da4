// Moving a save through a file: what an export writes to, what an import accepts, and where the save it
// replaces is kept.

#include "engine/PrefsTransfer.h"

#include "EngineTestSupport.h"
#include "support/PrefsFiles.h"

#include <functional>
#include <sys/stat.h>

using namespace engine;
using namespace enginetest;

namespace
{

class PrefsTransferTest : public EngineTest
{
protected:
    std::filesystem::path Database() const { return dir.Path() / "tenfold.db"; }
    std::unique_ptr<SqlitePrefsStore> OpenWith(std::int32_t day) const
    {
        auto store = SqlitePrefsStore::Open(Database());
        store->Set("day", day);
        EXPECT_TRUE(store->Flush());
        return store;
    }
    TempDir dir;
};

TEST_F(PrefsTransferTest, AnExportWritesOnlyANewOrARegularFile)
{
    // Regression: the export was renamed onto whatever stood at the target, so a FIFO (or, for root, a
    // device such as /dev/null) became a regular file. A target that is there and is not a regular file
    // is refused with a line naming it and left as it was; a new or regular file receives the save.
    auto store = OpenWith(3);
    const auto target = dir.Path() / "out" / "moved.db";
    std::filesystem::create_directories(target.parent_path());
    const auto other = dir.Path() / "other.txt";
    WriteBytes(other, "not the save");
    struct Case
    {
        const char* name;
        std::function<void()> make;
        const char* reason; // nullptr: exported
    };
    const Case cases[] = {
        {"new file", [] {}, nullptr},
        {"older export", [&] { WriteBytes(target, "an older export"); }, nullptr},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0); }, "not a regular file"},
        {"folder", [&] { std::filesystem::create_directory(target); }, "not a regular file"},
        {"symbolic link", [&] { std::filesystem::create_symlink(other, target); }, "symbolic link"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(target);
        c.make();
        const auto typeBefore = std::filesystem::symlink_status(target).type();
        const TransferResult result = PrefsTransfer::Export(*store, target);
        if (!c.reason)
        {
            ASSERT_TRUE(result.ok) << result.reason;
            std::string why;
            const auto values = SqlitePrefsStore::ReadChecked(target, why);
            ASSERT_TRUE(values) << why;
            EXPECT_TRUE(values->at("day") == PrefsValue(std::int32_t(3)));
            continue;
        }
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.reason.find(target.string()), std::string::npos) << result.reason;
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
        EXPECT_EQ(std::filesystem::symlink_status(target).type(), typeBefore);
    }
    EXPECT_EQ(ReadBytes(other), "not the save");
    EXPECT_FALSE(PrefsTransfer::Export(*store, Database()).ok) << "exported onto the save itself";
}

TEST_F(PrefsTransferTest, NoValuesAreNeitherExportedNorImported)
{
    // Regression: a save with no values (a mistyped data directory's new one) was exported, and a file
    // with an empty prefs table was imported, wiping the save. Both are refused, naming the file.
    auto empty = SqlitePrefsStore::Open(dir.Path() / "empty" / "tenfold.db");
    const TransferResult exported = PrefsTransfer::Export(*empty, dir.Path() / "out.db");
    EXPECT_FALSE(exported.ok);
    EXPECT_NE(exported.reason.find("holds no values"), std::string::npos) << exported.reason;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.db"));

    const auto offered = dir.Path() / "offered.db";
    WriteSave(offered);
    SqlitePrefsStore::Values values;
    const TransferResult checked = PrefsTransfer::Check(offered, values);
    EXPECT_FALSE(checked.ok);
    EXPECT_NE(checked.reason.find(offered.string() +
                                  " is not a save that can be imported: it holds no saved values"),
              std::string::npos)
        << checked.reason;
}

TEST_F(PrefsTransferTest, TwoImportsInOneSecondKeepBothEarlierSaves)
{
    // Regression: both imports named their copy of the save they replaced after the same second, so the
    // second overwrote the copy of the original.
    auto store = OpenWith(1);
    const LocalDateTime now{2026, 3, 4, 10, 20, 30};
    const auto folder = dir.Path() / "backups";
    const TransferResult first = PrefsTransfer::Import(*store, {{"day", std::int32_t(2)}}, folder, now);
    const TransferResult second = PrefsTransfer::Import(*store, {{"day", std::int32_t(3)}}, folder, now);
    ASSERT_TRUE(first.ok) << first.reason;
    ASSERT_TRUE(second.ok) << second.reason;
    EXPECT_EQ(first.kept, folder / "tenfold-before-import-2026-03-04-102030.db");
    EXPECT_EQ(second.kept, folder / "tenfold-before-import-2026-03-04-102030-2.db");
    std::string why;
    EXPECT_TRUE(SqlitePrefsStore::ReadChecked(first.kept, why)->at("day") == PrefsValue(std::int32_t(1)));
    EXPECT_TRUE(SqlitePrefsStore::ReadChecked(second.kept, why)->at("day") == PrefsValue(std::int32_t(2)));
    EXPECT_EQ(store->GetInt("day"), 3);
}

} // namespace
