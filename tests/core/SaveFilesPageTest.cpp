// The save moved where the player cannot type a path (the browser page): an export handed over as a
// download, a file from the picker checked as any file to import (FakePlayerFiles stands in for the
// browser page).

#include "CoreTest.h"
#include "core/SaveFiles.h"
#include "engine/PrefsTransfer.h"
#include "platform/Services.h"
#include "support/FakePlayerFiles.h"
#include "support/PrefsFiles.h"
#include "support/TempFolder.h"

#include <memory>
#include <optional>
#include <string>

namespace
{

class SaveFilesPageTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        platform::Services::SetPlayerFiles(m_page);
        m_store = engine::SqlitePrefsStore::Open(Database());
        ASSERT_TRUE(m_store);
        m_store->Set("gold", std::string("1234"));
        m_store->Set("role_1_level", std::int32_t{12});
        ASSERT_TRUE(m_store->Flush());
        engine::Runtime::SetPrefs(m_store);
        SaveFiles::Install(m_store, m_dir.Path());
    }
    void TearDown() override
    {
        SaveFiles::Uninstall();
        CoreTest::TearDown();
    }
    std::filesystem::path Database() const { return m_dir.Path() / "tenfold.db"; }
    // Bytes of a save holding role 1 at `level`, as the desktop program exports one.
    std::string OtherSave(std::int32_t level)
    {
        const auto file = m_dir.Path() / "desktop.db";
        {
            auto other = engine::SqlitePrefsStore::Open(file);
            other->Set("role_1_level", level);
            EXPECT_TRUE(other->Flush());
        }
        std::string bytes = enginetest::ReadBytes(file);
        std::filesystem::remove(file);
        return bytes;
    }
    // What the picker brought, as the panel hears of it.
    struct PickedFile
    {
        std::filesystem::path file;
        std::string name;
    };
    std::optional<PickedFile> PickAndChoose(const std::string& name, const std::string& bytes)
    {
        std::optional<PickedFile> got;
        SaveFiles::PickImport(
            [&](const std::filesystem::path& file, const std::string& shown) {
                got = PickedFile{file, shown};
            });
        m_page->Choose(name, bytes);
        return got;
    }

    TempFolder m_dir;
    std::shared_ptr<FakePlayerFiles> m_page = std::make_shared<FakePlayerFiles>();
    std::shared_ptr<engine::SqlitePrefsStore> m_store;
};

const engine::LocalDateTime NOW = []
{
    engine::LocalDateTime t;
    t.year = 2026;
    t.hour = 12;
    return t;
}();

TEST_F(SaveFilesPageTest, AnExportIsHandedOverAsTheDesktopsFileAndNotKeptInThePage)
{
    // Scenario: the player exports in the browser. The download is named as the desktop names its
    // exports, holds a save the desktop's import check accepts with the player's values, and the copy
    // does not stay beside the save (the browser's storage would keep a second save).
    const SaveFiles::Result r = SaveFiles::ExportToPlayer(NOW);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.file, "tenfold-export-2026-01-01-120000.db");
    EXPECT_EQ(m_page->offeredName, r.file.string());
    EXPECT_FALSE(std::filesystem::exists(SaveFiles::DefaultExportFile(NOW)));

    const auto downloaded = m_dir.Path() / "Downloads.db";
    enginetest::WriteBytes(downloaded, m_page->offeredBytes);
    engine::SqlitePrefsStore::Values values;
    const engine::TransferResult checked = engine::PrefsTransfer::Check(downloaded, values);
    ASSERT_TRUE(checked.ok) << checked.reason;
    EXPECT_EQ(values, m_store->Snapshot());
}

TEST_F(SaveFilesPageTest, ADownloadThePageDidNotTakeIsAFailedExport)
{
    m_page->takesDownloads = false;
    const SaveFiles::Result r = SaveFiles::ExportToPlayer(NOW);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.reason.find("tenfold-export-2026-01-01-120000.db"), std::string::npos) << r.reason;
    EXPECT_FALSE(std::filesystem::exists(SaveFiles::DefaultExportFile(NOW)));
}

TEST_F(SaveFilesPageTest, AnEmptySaveIsNotOfferedAtAll)
{
    // The export's own refusal holds in the page: nothing to hand over, nothing offered.
    m_store->ReplaceAll({});
    ASSERT_TRUE(m_store->Flush());
    const SaveFiles::Result r = SaveFiles::ExportToPlayer(NOW);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.reason.find("holds no values"), std::string::npos) << r.reason;
    EXPECT_TRUE(m_page->offeredName.empty());
}

TEST_F(SaveFilesPageTest, APickedSaveIsStagedUnderItsOwnNameAndTakenInAtTheQuit)
{
    // Scenario: the player picks a save the desktop exported. It lands beside the save under its own
    // name, passes the import check, is not kept once its values are staged, and becomes the save
    // when the game quits (the save it replaces kept among the backups).
    const auto picked = PickAndChoose("tenfold-export-desktop.db", OtherSave(40));
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->name, "tenfold-export-desktop.db");
    EXPECT_EQ(picked->file, m_dir.Path() / "upload" / "tenfold-export-desktop.db");
    EXPECT_EQ(m_page->pickTarget.parent_path(), m_dir.Path() / "upload");

    const SaveFiles::Result staged = SaveFiles::StageImport(picked->file);
    ASSERT_TRUE(staged.ok) << staged.reason;
    EXPECT_FALSE(std::filesystem::exists(picked->file));
    const SaveFiles::Result applied = SaveFiles::ApplyStagedImport(NOW);
    ASSERT_TRUE(applied.ok) << applied.reason;
    EXPECT_EQ(m_store->GetInt("role_1_level"), 40);
    EXPECT_FALSE(m_store->GetString("gold"));
    EXPECT_TRUE(
        std::filesystem::exists(m_dir.Path() / "backups" / "tenfold-before-import-2026-01-01-120000.db"));
}

TEST_F(SaveFilesPageTest, APickedFileThatIsNoSaveIsRefusedByNameAndTheSaveIsUntouched)
{
    const auto before = enginetest::ReadBytes(Database());
    const auto picked = PickAndChoose("notes.txt", "these are not the save you are looking for");
    ASSERT_TRUE(picked);
    const SaveFiles::Result r = SaveFiles::StageImport(picked->file);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason.rfind("notes.txt is not a save that can be imported: ", 0), 0u) << r.reason;
    EXPECT_FALSE(SaveFiles::HasStagedImport());
    EXPECT_FALSE(std::filesystem::exists(picked->file));
    EXPECT_EQ(enginetest::ReadBytes(Database()), before);
    EXPECT_EQ(m_store->GetInt("role_1_level"), 12);
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "backups"));
}

TEST_F(SaveFilesPageTest, AFileThePageDidNotReadIsRefusedByName)
{
    // A first pick the player left wrote a file that was never delivered; then a file too large to
    // read comes with nothing written: neither may pass for the chosen one.
    SaveFiles::PickImport([](const std::filesystem::path&, const std::string&) {});
    enginetest::WriteBytes(m_page->pickTarget, OtherSave(40));
    std::optional<PickedFile> got;
    SaveFiles::PickImport(
        [&](const std::filesystem::path& file, const std::string& name) {
            got = PickedFile{file, name};
        });
    m_page->ChooseUnread("holiday.mkv");
    ASSERT_TRUE(got);
    const SaveFiles::Result r = SaveFiles::StageImport(got->file);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason.rfind("holiday.mkv is not a save that can be imported: ", 0), 0u) << r.reason;
    EXPECT_FALSE(SaveFiles::HasStagedImport());
    EXPECT_EQ(m_store->GetInt("role_1_level"), 12);
}

TEST_F(SaveFilesPageTest, NoPickerOpensBeforeTheSaveIsOpen)
{
    SaveFiles::Uninstall();
    bool called = false;
    SaveFiles::PickImport([&](const std::filesystem::path&, const std::string&) { called = true; });
    EXPECT_TRUE(m_page->pickTarget.empty());
    EXPECT_FALSE(called);
}

TEST_F(SaveFilesPageTest, APickedNameStaysInTheUploadFolder)
{
    // The name comes from outside the game: whatever it holds, the file lands in the upload folder
    // and never on the save or beside it under a name with a meaning.
    const std::string han = "存"; // three bytes
    std::string longHan;
    for (int i = 0; i < 40; ++i)
        longHan += han;
    struct Case
    {
        std::string name;
        std::string kept;
    };
    const Case cases[] = {
        {"tenfold.db", "tenfold.db"},
        {"../../tenfold.db", "tenfold.db"},
        {"C:\\Users\\me\\save.db", "save.db"},
        {"..", "upload.db"},
        {"", "upload.db"},
        {".tenfold.db-wal", "tenfold.db-wal"},
        {"a\nb:c*?\"<>|.db", "a_b_c______.db"},
        {std::string(200, 'x'), std::string(SaveFiles::MAX_UPLOAD_NAME, 'x')},
        {longHan, longHan.substr(0, 32 * 3)},
        {"a" + longHan, "a" + longHan.substr(0, 31 * 3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto file = SaveFiles::UploadFile(c.name);
        EXPECT_EQ(file, m_dir.Path() / "upload" / c.kept);
        EXPECT_FALSE(engine::PrefsTransfer::IsSaveFile(file, Database().string()));
    }
}

} // namespace
