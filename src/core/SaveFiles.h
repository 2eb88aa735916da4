#pragma once
// The save as files, for the settings panel: a copy exported to a file the player names, a file (or one
// of the backups) imported in place of the save, and the list of backups. The checks are the command
// line's own (engine::PrefsTransfer), so a file the command line refuses the panel refuses too, with
// the same reason.
//
// An import cannot replace the save under a running game, whose managers would write their state back
// over it: StageImport checks the file fully and keeps its values; the program applies them when the
// game quits, after the last save of the run (the current save is kept in the backup folder first), and
// starts again on them.
//
// Where the player cannot type a path (the browser), the export is handed over as a download and the
// file to import comes from a file picker (platform::IPlayerFiles), through the same checks.
//
// The program installs the open save and its data directory; until then every call is refused.

#include "engine/Clock.h"
#include "engine/PrefsStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SaveFiles
{
public:
    struct Result
    {
        // The transfer's own kinds, and those of the panel's calls before and after it.
        enum class Refusal
        {
            None,
            NotOpen,
            NoFile,
            IsTheSave,
            Empty,
            CannotWrite,
            NotASave,
            NotHandedOver,
            NothingStaged,
            CannotKeep,
            CannotApply,
        };

        bool ok = false;
        // Refused: what kind, for the player's tip, and why in full, naming the file (English, from the
        // checks, for the log and the command line).
        Refusal refusal = Refusal::None;
        std::string reason;
        // The file written or read.
        std::filesystem::path file;
    };

    struct Backup
    {
        std::filesystem::path file;
        // The file's last change on the local clock of this machine.
        engine::LocalDateTime written;
    };

    static constexpr std::size_t MAX_BACKUPS_LISTED = 10;
    // The longest name (in bytes) a picked file keeps in the upload folder.
    static constexpr std::size_t MAX_UPLOAD_NAME = 96;

    // A file the picker brought, now in the upload folder, and the name the player knows it by.
    using Picked = std::function<void(const std::filesystem::path& file, const std::string& name)>;

    static void Install(std::shared_ptr<engine::SqlitePrefsStore> store, std::filesystem::path dataDir);
    static void Uninstall();

    static std::filesystem::path DataDirectory();
    // "<data dir>/tenfold-export-YYYY-MM-DD-HHMMSS.db" for the time `now`.
    static std::filesystem::path DefaultExportFile(const engine::LocalDateTime& now);
    // What the player typed, as a path: "~/" is the home folder, a relative path is under the data
    // directory; an empty text is no path.
    static std::filesystem::path Resolve(const std::string& typed);

    // Whether the player names files by typing their paths (the desktop). Otherwise the two below
    // stand in for Export and the path of StageImport.
    static bool PathsTyped();

    // Saves the run's progress, then writes the copy.
    static Result Export(const std::filesystem::path& file);
    // Export to DefaultExportFile(now), handed to the player as a download of that name (`file`); the
    // copy in the data directory goes once it is handed over.
    static Result ExportToPlayer(const engine::LocalDateTime& now);
    // Opens the file picker; the chosen file is written to the upload folder beside the save, under its
    // own name made safe (UploadFile), and `picked` runs in a later frame. Nothing happens while the
    // save is not open.
    static void PickImport(Picked picked);
    // Where a picked file called `name` goes: the upload folder of the data directory, the name's last
    // part with no leading dots, with '_' for control characters and those a path gives meaning to,
    // cut to MAX_UPLOAD_NAME bytes at a whole character ("upload.db" when nothing is left).
    static std::filesystem::path UploadFile(const std::string& name);
    // The full check of the file; its values are kept for the quit. A picked file (in the upload folder)
    // is named by its file name alone in a refusal, and removed once checked: its values are kept, or
    // it was refused.
    static Result StageImport(const std::filesystem::path& file);
    static bool HasStagedImport();
    // Forgets a staged import (the player did not confirm it).
    static void CancelStagedImport();
    static const std::filesystem::path& StagedFile();
    // The staged values become the save; the save they replace is kept in the backup folder.
    static Result ApplyStagedImport(const engine::LocalDateTime& now);

    // The backup folder's saves, newest first, at most MAX_BACKUPS_LISTED.
    static std::vector<Backup> ListBackups();
};
