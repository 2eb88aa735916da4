// The saves panel where no path can be typed (the browser page, FakePlayerFiles in its place): a hint
// instead of the path field, export as a download, import through the file picker with the desktop's
// checks, tip and confirmation.

#include "core/SaveFiles.h"
#include "engine/PrefsStore.h"
#include "engine/Runtime.h"
#include "platform/Services.h"
#include "support/FakePlayerFiles.h"
#include "support/PrefsFiles.h"
#include "support/TempFolder.h"
#include "ui/settings/PlayerSettings.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{

const std::string SAVES = "SavesView/Panel";

class SavesViewPageTest : public MainScreenFixture
{
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        engine::Runtime::App().SetSystemLanguage(engine::SystemLanguage::English);
        platform::Services::SetPlayerFiles(m_page);
        m_store = engine::SqlitePrefsStore::Open(m_dir.Path() / "tenfold.db");
        ASSERT_TRUE(m_store);
        engine::Runtime::SetPrefs(m_store);
        SaveFiles::Install(m_store, m_dir.Path());
    }
    void TearDown() override
    {
        SaveFiles::Uninstall();
        MainScreenFixture::TearDown();
    }
    void OpenSaves()
    {
        ASSERT_TRUE(Click("MainView/Header/SettingsBtn"));
        ASSERT_TRUE(Click("SettingsView/Panel/SavesBtn"));
        ASSERT_TRUE(Visible("SavesView"));
    }
    // A save as the desktop program exports one, with role 1 at `level`.
    std::string DesktopSave(std::int32_t level)
    {
        const auto file = m_dir.Path() / "desktop-export.db";
        {
            auto other = engine::SqlitePrefsStore::Open(file);
            other->Set("role_1_level", level);
            EXPECT_TRUE(other->Flush());
        }
        const std::string bytes = enginetest::ReadBytes(file);
        std::filesystem::remove(file);
        return bytes;
    }

    TempFolder m_dir;
    std::shared_ptr<FakePlayerFiles> m_page = std::make_shared<FakePlayerFiles>();
    std::shared_ptr<engine::SqlitePrefsStore> m_store;
};

TEST_F(SavesViewPageTest, ThePanelExportsADownloadInsteadOfAFileNamed)
{
    // Scenario: in the page the player opens the saves panel: no path field, a hint saying what the
    // buttons do; Export hands over the save under the desktop's export name and says so.
    StartGame();
    OpenSaves();
    EXPECT_TRUE(Visible(SAVES + "/PickHint"));
    EXPECT_FALSE(Visible(SAVES + "/PathBg"));
    EXPECT_FALSE(Visible(SAVES + "/FileCaption"));

    ASSERT_TRUE(Click(SAVES + "/ExportBtn"));
    EXPECT_EQ(m_page->offeredName.rfind("tenfold-export-2026-01-01-", 0), 0u) << m_page->offeredName;
    EXPECT_FALSE(m_page->offeredBytes.empty());
    EXPECT_EQ(Text("TipInfoView/Text"), "Save downloaded as " + m_page->offeredName);
}

TEST_F(SavesViewPageTest, APickedFileThatIsNoSaveIsRefusedWithTheTipInEachLanguage)
{
    // The refusal is the desktop's tip, wholly in the player's language (the reader's English detail goes
    // to the log), and nothing is asked or changed.
    struct Case
    {
        engine::SystemLanguage language;
        const char* tip;
    };
    const Case cases[] = {
        {engine::SystemLanguage::English,
         "Cannot import: notes.txt is not a save of this game, or it is damaged; your save was not changed"},
        {engine::SystemLanguage::ChineseSimplified,
         "无法导入：notes.txt 不是本游戏的存档，或已损坏；当前存档没有改动"},
        {engine::SystemLanguage::ChineseTraditional,
         "無法匯入：notes.txt 不是本遊戲的存檔，或已損壞；目前存檔沒有變動"},
    };
    StartGame();
    OpenSaves();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tip);
        PlayerSettings::SetLanguage(c.language);
        EngineFrame(FRAME);
        ASSERT_TRUE(Click(SAVES + "/ImportBtn"));
        m_page->Choose("notes.txt", "only words, no save");
        EXPECT_EQ(Text("TipInfoView/Text"), c.tip);
        EXPECT_FALSE(Visible("ConfirmView"));
        EXPECT_FALSE(SaveFiles::HasStagedImport());
        EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "upload" / "notes.txt"));
    }
    // An import keeps the save it replaces first: none was replaced.
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "backups"));
}

TEST_F(SavesViewPageTest, APickedSaveIsConfirmedByItsNameAndTheQuitTakesItIn)
{
    StartGame();
    OpenSaves();
    ASSERT_TRUE(Click(SAVES + "/ImportBtn"));
    m_page->Choose("tenfold-export-desktop.db", DesktopSave(40));
    ASSERT_TRUE(Visible("ConfirmView"));
    EXPECT_NE(Text("ConfirmView/Panel/Text").find("tenfold-export-desktop.db"), std::string::npos);
    EXPECT_FALSE(engine::Runtime::App().QuitRequested());

    ASSERT_TRUE(Click("ConfirmView/Panel/ConfirmBtn"));
    EXPECT_TRUE(engine::Runtime::App().QuitRequested());
    ASSERT_TRUE(SaveFiles::HasStagedImport());
    const SaveFiles::Result applied = SaveFiles::ApplyStagedImport(engine::FromTicks(Clock().NowTicks()));
    ASSERT_TRUE(applied.ok) << applied.reason;
    EXPECT_EQ(m_store->GetInt("role_1_level"), 40);
}

TEST_F(SavesViewPageTest, TheDesktopKeepsItsPathField)
{
    platform::Services::SetPlayerFiles(std::make_shared<platform::TypedPlayerFiles>());
    StartGame();
    OpenSaves();
    EXPECT_TRUE(Visible(SAVES + "/PathBg"));
    EXPECT_TRUE(Visible(SAVES + "/FileCaption"));
    EXPECT_FALSE(Visible(SAVES + "/PickHint"));
}

} // namespace
