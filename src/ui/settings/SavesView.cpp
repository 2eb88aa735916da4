/*
 * Runs the panel for exporting the save, importing one and restoring a backup. Awake attaches the
 * buttons and builds a fixed set of hidden backup rows; each OnEnable prepares the path field and
 * calls UiUpdate, which lists the backups anew. Rows and remembered backup files share one index,
 * and that index is how a row's button finds its file. Import and restore both end in AskImport,
 * which stages the file, asks the player, and then either quits the program to let the import
 * happen or cancels the staging.
 */
#include "ui/settings/SavesView.h"

#include "core/CommonTools.h"
#include "core/SaveFiles.h"
#include "data/Language.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "ui/common/ConfirmView.h"
#include "ui/common/TipInfoView.h"

#include <cstdio>

namespace
{

// Zero padding keeps the columns of the rows aligned. A four-digit year needs 16 characters and
// the terminator, and snprintf cuts anything longer to the buffer.
std::string DateText(const engine::LocalDateTime& t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return text;
}

// Accepts null, so optional layout parts need no check at the call. An object already in the
// wanted state is not switched again.
void SetVisible(engine::GameObject* object, bool visible)
{
    if (object && object->ActiveSelf() != visible)
        object->SetActive(visible);
}

} // namespace

void SavesView::Awake()
{
    if (m_closeBtn)
        m_closeBtn->AddListener([this] { SetActive(false); });
    if (m_exportBtn)
        m_exportBtn->AddListener([this] { ClickExport(); });
    if (m_importBtn)
        m_importBtn->AddListener([this] { ClickImport(); });
    // Without a list in the layout, export and import still work; m_rows stays empty and UiUpdate
    // has no rows to fill.
    if (!m_backupContent || !m_backupTemplate)
        return;
    for (std::size_t i = 0; i < SaveFiles::MAX_BACKUPS_LISTED; ++i)
    {
        engine::GameObject* row = engine::GameObject::Instantiate(*m_backupTemplate, m_backupContent);
        if (!row)
        {
            engine::Log::Error("SavesView: the row template {} could not be copied",
                               m_backupTemplate->Path());
            // Stopping here leaves no gap: the rows already made keep their places, so row i still
            // belongs to button i.
            return;
        }
        row->SetName("Backup" + std::to_string(i + 1));
        row->SetActive(false);
        if (engine::GameObject* button = row->FindChild("RestoreBtn"))
            if (auto* b = button->GetComponent<engine::Button>())
                b->AddListener([this, i] { ClickRestore(i); });
        m_rows.Get().push_back(row);
    }
}

void SavesView::OnEnable()
{
    // Where no path can be typed (the browser) the buttons download and pick files instead.
    const bool typed = SaveFiles::PathsTyped();
    SetVisible(m_fileCaption, typed);
    SetVisible(m_pathBg, typed);
    SetVisible(m_pickHint, !typed);
    // The suggested file is built from the present time, so each opening replaces whatever was
    // typed before.
    if (typed && m_path)
        m_path->SetText(
            SaveFiles::DefaultExportFile(engine::FromTicks(CommonTools::GetNowTimeLong())).string());
    UiUpdate();
}

void SavesView::UiUpdate()
{
    const std::vector<SaveFiles::Backup> backups = SaveFiles::ListBackups();
    // Rebuilt in the order of the list, so that m_backups[i] is the file shown in row i. Filling
    // the rows in another order would make a button restore the wrong backup.
    m_backups.Get().clear();
    for (const SaveFiles::Backup& b : backups)
        m_backups.Get().push_back(b.file);
    SetVisible(m_noBackups ? &m_noBackups->Owner() : nullptr, backups.empty());
    const auto& rows = m_rows.Get();
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // With 2 backups, rows 0 and 1 show and the rest are hidden; the check below then keeps
        // the hidden ones from reading past the end of the list.
        SetVisible(rows[i], i < backups.size());
        if (i >= backups.size())
            continue;
        if (engine::GameObject* date = rows[i]->FindChild("Date"))
            if (auto* label = date->GetComponent<engine::Label>())
                label->SetText(Language::GetContent(
                    "savesBackupRow", {DateText(backups[i].written), backups[i].file.filename().string()}));
    }
}

void SavesView::Tip(const std::string& text)
{
    if (TipInfoView* tip = TipInfoView::GetInstance())
        tip->ShowInfo(text, TIP_TIME);
}

// Turns a refusal into a text for the player and logs the technical reason in any case. Kinds
// without a text of their own fall out of the switch and show that reason as it is.
std::string SavesView::RefusalText(const SaveFiles::Result& r)
{
    engine::Log::Info("saves panel: {}", r.reason);
    // The page's folders mean nothing to the player there: the file's own name.
    const std::string file = SaveFiles::PathsTyped() ? r.file.string() : r.file.filename().string();
    using Refusal = SaveFiles::Result::Refusal;
    switch (r.refusal)
    {
    case Refusal::NotOpen:
        return Language::GetContent("savesWhyNotOpen");
    case Refusal::NoFile:
        return Language::GetContent("savesWhyNoFile");
    case Refusal::IsTheSave:
        return Language::GetContent("savesWhyIsTheSave", {file});
    case Refusal::Empty:
        return Language::GetContent("savesWhyEmpty");
    case Refusal::CannotWrite:
        return Language::GetContent("savesWhyCannotWrite", {file});
    case Refusal::NotASave:
        return Language::GetContent("savesWhyNotASave", {file});
    case Refusal::NotHandedOver:
        return Language::GetContent("savesWhyNotHandedOver", {file});
    // Not refusals of the panel's own calls (the import itself runs at the quit).
    case Refusal::None:
    case Refusal::NothingStaged:
    case Refusal::CannotKeep:
    case Refusal::CannotApply:
        break;
    }
    return r.reason;
}

// Where paths cannot be typed the save is handed to the player as a download; otherwise it goes to
// the path in the field. Success and failure both show a tip and refresh the list.
void SavesView::ClickExport()
{
    if (!SaveFiles::PathsTyped())
    {
        const SaveFiles::Result r =
            SaveFiles::ExportToPlayer(engine::FromTicks(CommonTools::GetNowTimeLong()));
        if (r.ok)
            Tip(Language::GetContent("savesDownloaded", {r.file.string()}));
        else
            Tip(Language::GetContent("savesExportFailed", {RefusalText(r)}));
        UiUpdate();
        return;
    }
    const SaveFiles::Result r =
        SaveFiles::Export(SaveFiles::Resolve(m_path ? m_path->Text() : std::string()));
    if (r.ok)
        Tip(Language::GetContent("savesExported", {r.file.string()}));
    else
        Tip(Language::GetContent("savesExportFailed", {RefusalText(r)}));
    UiUpdate();
}

void SavesView::ClickImport()
{
    if (!SaveFiles::PathsTyped())
    {
        // The callback captures nothing, so it does not depend on this panel. The path goes to the
        // staging, while the player is asked about the file by its name.
        SaveFiles::PickImport([](const std::filesystem::path& file, const std::string& name)
                              { AskImport(file, Language::GetContent("savesImportConfirm", {name})); });
        return;
    }
    const std::filesystem::path file = SaveFiles::Resolve(m_path ? m_path->Text() : std::string());
    AskImport(file, Language::GetContent("savesImportConfirm", {file.string()}));
}

void SavesView::ClickRestore(std::size_t index)
{
    const auto& backups = m_backups.Get();
    // Guards against a press on a row that the last refresh left without a backup.
    if (index >= backups.size())
        return;
    AskImport(backups[index],
              Language::GetContent("savesRestoreConfirm", {backups[index].filename().string()}));
}

void SavesView::AskImport(const std::filesystem::path& file, const std::string& question)
{
    // Staging comes before the question, so a refused file is reported at once and the player is
    // never asked about it. From here on, every way out except a confirmed quit must cancel the
    // staging, or the file would stay staged for the next quit.
    const SaveFiles::Result r = SaveFiles::StageImport(file);
    if (!r.ok)
    {
        Tip(Language::GetContent("savesImportRefused", {RefusalText(r)}));
        return;
    }
    ConfirmView* confirm = ConfirmView::GetInstance();
    if (!confirm)
    {
        // With no dialog to ask in, the import counts as declined.
        SaveFiles::CancelStagedImport();
        return;
    }
    confirm->Show(
        question,
        []
        {
            // The quit saves the run, then the program takes the file in.
            engine::Runtime::App().RequestQuit();
        },
        [] { SaveFiles::CancelStagedImport(); });
}
