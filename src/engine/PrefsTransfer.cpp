/*
 * Copies the open save out to a file, or replaces its whole content from one. An import takes two
 * calls: Check reads the file into a value map without touching the store, then Import swaps that
 * map in. Both directions copy through the store's CopyTo, which carries flushed values, not
 * pending ones. Nothing is remembered between calls, and a result turns ok only after the last
 * step has succeeded.
 */
#include "engine/PrefsTransfer.h"

#include "engine/Log.h"
#include "engine/PrefsBackups.h"

#include <system_error>

namespace engine
{

// Both sides are resolved first, so a relative path, a ".." or a symbolic link to the save still
// matches. For a database "a.db" the loop compares a.db, a.db-wal, a.db-shm and a.db-journal.
bool PrefsTransfer::IsSaveFile(const std::filesystem::path& file, const std::filesystem::path& database)
{
    std::error_code ec;
    const auto target = std::filesystem::weakly_canonical(file, ec);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    {
        std::filesystem::path own = database;
        own += suffix;
        if (target == std::filesystem::weakly_canonical(own, ec))
            return true;
    }
    return false;
}

TransferResult PrefsTransfer::Export(SqlitePrefsStore& store, const std::filesystem::path& target)
{
    TransferResult result;
    if (IsSaveFile(target, store.File()))
    {
        result.refusal = TransferResult::Refusal::IsTheSave;
        result.reason = target.string() + " is the save itself; export it to another file";
        return result;
    }
    // An empty save is what a mistyped data directory gives: exporting it would hand over nothing.
    if (store.Size() == 0)
    {
        result.refusal = TransferResult::Refusal::Empty;
        result.reason = "the save " + store.File() + " holds no values; nothing was exported";
        return result;
    }
    std::string error;
    if (!store.CopyTo(target, error))
    {
        result.refusal = TransferResult::Refusal::CannotWrite;
        result.reason = "the save could not be exported to " + target.string() + ": " + error;
        return result;
    }
    Log::Info("save exported to {}", target.string());
    result.ok = true;
    return result;
}

TransferResult PrefsTransfer::Check(const std::filesystem::path& file, SqlitePrefsStore::Values& values,
                                    const std::string& shownAs)
{
    TransferResult result;
    std::string why;
    auto read = SqlitePrefsStore::ReadChecked(file, why);
    if (!read)
    {
        result.refusal = TransferResult::Refusal::NotASave;
        result.reason = (shownAs.empty() ? file.string() : shownAs) +
                        " is not a save that can be imported: " + why + "; the current save was not changed";
        return result;
    }
    // Reached only after a full read, so a refused file leaves the caller's map as it was.
    values = std::move(*read);
    result.ok = true;
    return result;
}

TransferResult PrefsTransfer::Import(SqlitePrefsStore& store, const SqlitePrefsStore::Values& values,
                                     const std::filesystem::path& folder, const LocalDateTime& now)
{
    // The save being replaced stays in the backup folder, outside the rotation of daily copies.
    TransferResult result;
    std::error_code ec;
    // The error is not read here: without the folder, the copy below fails and the import is
    // refused.
    std::filesystem::create_directories(folder, ec);
    // Zero padding makes names sort by time: 9:07:02 gives 090702.
    const std::filesystem::path keep = PrefsBackups::FreeName(
        folder, fmt::format("{}-before-import-{:04}-{:02}-{:02}-{:02}{:02}{:02}",
                            std::filesystem::path(store.File()).stem().string(), now.year, now.month, now.day,
                            now.hour, now.minute, now.second));
    std::string error;
    if (!store.CopyTo(keep, error))
    {
        result.refusal = TransferResult::Refusal::CannotKeep;
        result.reason = "the current save could not be backed up to " + keep.string() + " (" + error +
                        "); nothing was imported";
        return result;
    }
    // Taken from memory, so unlike the copy it includes values not yet flushed.
    const SqlitePrefsStore::Values before = store.Snapshot();
    // Set before the flush, so a CannotApply result names the copy too.
    result.kept = keep;
    store.ReplaceAll(values);
    if (!store.Flush())
    {
        // A failed flush leaves its changes pending; without this, the next flush would write the
        // refused import.
        store.ReplaceAll(before); // the file still holds these
        result.refusal = TransferResult::Refusal::CannotApply;
        result.reason = "the imported save could not be written; the current save was not changed";
        return result;
    }
    Log::Info("save imported ({} values); the previous save is kept as {}", values.size(), keep.string());
    result.ok = true;
    return result;
}

} // namespace engine
