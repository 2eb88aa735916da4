#pragma once
// The saves panel ("SavesView" under the UI root, opened from the settings panel): a path field
// (a new export file in the data directory to start with), export and import buttons, and the backups
// with their dates, each with a restore button. Export writes a copy at once; an import or a restore is
// checked first (a refusal says why in a tip), then confirmed, and then the game quits to take it in
// (SaveFiles owns every check; in a window the game starts again on it). Where no path can be typed
// (the browser) a hint stands in for the path field: export downloads the copy, import opens the file
// picker.

#include "core/SaveFiles.h"
#include "engine/Button.h"
#include "engine/FreshOnCopy.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "ui/common/ViewComponent.h"

#include <filesystem>
#include <string>
#include <vector>

class SavesView : public ViewComponent<SavesView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "SavesView";
    static constexpr float TIP_TIME = 4.0f;

    SavesView() = default;
    SavesView(const SavesView& other) = default;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_closeBtn", m_closeBtn);
        f("m_fileCaption", m_fileCaption);
        f("m_pathBg", m_pathBg);
        f("m_path", m_path);
        f("m_pickHint", m_pickHint);
        f("m_exportBtn", m_exportBtn);
        f("m_importBtn", m_importBtn);
        f("m_noBackups", m_noBackups);
        f("m_backupContent", m_backupContent);
        f("m_backupTemplate", m_backupTemplate);
    }

    void Awake() override;
    void OnEnable() override;
    void UiUpdate();

    void ClickExport();
    void ClickImport();
    void ClickRestore(std::size_t index);

    engine::Button* m_closeBtn = nullptr;
    engine::GameObject* m_fileCaption = nullptr;
    engine::GameObject* m_pathBg = nullptr;
    engine::InputField* m_path = nullptr;
    engine::GameObject* m_pickHint = nullptr;
    engine::Button* m_exportBtn = nullptr;
    engine::Button* m_importBtn = nullptr;
    engine::Label* m_noBackups = nullptr;
    engine::GameObject* m_backupContent = nullptr;
    // A hidden row (a "Date" label and a "RestoreBtn" button), copied once per backup listed.
    engine::GameObject* m_backupTemplate = nullptr;

private:
    // Checks the file, then asks before the quit that takes it in; `what` names it in the question.
    static void AskImport(const std::filesystem::path& file, const std::string& question);
    static void Tip(const std::string& text);
    // A refusal in the player's language, naming the file as the player knows it; the full English
    // reason goes to the log.
    static std::string RefusalText(const SaveFiles::Result& r);

    engine::FreshOnCopy<std::vector<engine::GameObject*>> m_rows;
    engine::FreshOnCopy<std::vector<std::filesystem::path>> m_backups;
};
