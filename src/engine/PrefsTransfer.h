#pragma once
// Moving a save through a file: the checks of an export and of an import, decided here once for every
// caller (the command line, the settings panel). Each step answers ok, or refused with one line that
// says why and names the file.

#include "engine/Clock.h"
#include "engine/PrefsStore.h"

#include <filesystem>
#include <string>

namespace engine
{

struct TransferResult
{
    // What a refusal was, for a caller that words it in the player's language.
    enum class Refusal
    {
        None,
        IsTheSave,
        Empty,
        CannotWrite,
        NotASave,
        CannotKeep,
        CannotApply,
    };

    bool ok = false;
    Refusal refusal = Refusal::None;
    // Refused: what went wrong, naming the file ("<file> is not a save that can be imported: ...").
    std::string reason;
    // Import: where the save it replaced is kept.
    std::filesystem::path kept;
};

class PrefsTransfer
{
public:
    // A copy of the save at `target` (replaced when it is a regular file). Refused when `target` is the
    // save itself or one of its files, when it is there and is not a regular file (a device, a FIFO, a
    // symbolic link), when the save holds no values, fails its full check or cannot be copied.
    static TransferResult Export(SqlitePrefsStore& store, const std::filesystem::path& target);
    // The full check of a file to import (SqlitePrefsStore::ReadChecked: SQLite's integrity check, the
    // layout, every value readable, at least one value); `values` are its values when ok. Nothing is
    // opened for writing. A refusal names the file as `shownAs` (its path when empty).
    static TransferResult Check(const std::filesystem::path& file, SqlitePrefsStore::Values& values,
                                const std::string& shownAs = {});
    // Makes `values` (from Check) the whole save, once the current save is copied into `folder` as
    // "<stem>-before-import-YYYY-MM-DD-HHMMSS.db" (with "-2", "-3", ... when that name is taken). When
    // the new values cannot be written the store holds the old ones again.
    static TransferResult Import(SqlitePrefsStore& store, const SqlitePrefsStore::Values& values,
                                 const std::filesystem::path& folder, const LocalDateTime& now);
    // Whether `file` names the save database or one of its companion files.
    static bool IsSaveFile(const std::filesystem::path& file, const std::filesystem::path& database);
};

} // namespace engine
