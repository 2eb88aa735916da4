#pragma once
// The rolling copies of a preferences database, and what happens to a database that fails its check.
//
// Copies live in their own folder as "<stem>-YYYY-MM-DD.db" (tenfold.db gives tenfold-2026-03-01.db):
// one a day, the newest KEEP kept, and never the last one that passes the full check rotated out. Each
// is made by SQLite from the live connection (VACUUM INTO) once the save passed the full check, never by
// copying the files of a database in use; a save with no values makes none. A database refused as
// damaged or for its layout is kept beside it as "<stem>-damaged-YYYY-MM-DD-HHMMSS.db", and the newest
// copy that passes the full check takes its place.
//
// Recovery can be cut short at any step (a kill, a power cut) and finishes on the next open: the
// damaged file is first kept under its new name as a hard link, the copy that replaces it is written
// whole as "<db>.restore", and only then swapped in by a rename. There is a save at the database's name
// at every moment.

#include "engine/Clock.h"
#include "engine/PrefsStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

class PrefsBackups
{
public:
    static constexpr int KEEP = 7;

    PrefsBackups(std::filesystem::path database, std::filesystem::path folder);

    // The copy for the day of `now`, unless the folder has one for that day already or the store holds no
    // value; then only the newest KEEP stay, or more when none of them passes the full check. A store
    // whose file fails the full check is repaired first (Repair). False, with `error` saying why, when
    // the copy could not be written (the save itself is not affected).
    bool MakeDaily(SqlitePrefsStore& store, const LocalDateTime& now, std::string& error) const;
    // The copies, newest day first.
    std::vector<std::filesystem::path> List() const;

    // Opens the database as SqlitePrefsStore::Open does, after finishing a recovery that was cut short.
    // One refused as damaged or for its layout is kept aside (named with `now`) and replaced by the newest
    // good copy, or by a new database when no copy passes; the log names each file. Nothing, with
    // `error`, when the database still cannot be opened (it cannot be read or written, or it could not
    // be kept aside).
    std::unique_ptr<SqlitePrefsStore> OpenOrRecover(const LocalDateTime& now, PrefsOpenError* error) const;

    // A live store whose file is damaged (`why`): the file is kept aside and replaced by one written from
    // the store's values, so nothing is lost. False, logged, when that failed.
    bool Repair(SqlitePrefsStore& store, const LocalDateTime& now, const std::string& why) const;
    // Makes the store call Repair when a flush fails for its file's own fault.
    void RepairOnDamage(SqlitePrefsStore& store, std::function<LocalDateTime()> now) const;

    // "<base>.db" in `folder`, or "<base>-2.db", "<base>-3.db", ... when taken.
    static std::filesystem::path FreeName(const std::filesystem::path& folder, const std::string& base);

private:
    std::filesystem::path RestoreFile() const;
    // The database and its log and journal, also under "<stem>-damaged-<now>.db" (hard links, or copies
    // where the file system has none); one kept by an earlier try is found again. The path.
    std::optional<std::filesystem::path> KeepAside(const LocalDateTime& now, std::string& error) const;
    // The restore file takes the database's name; the database's log and journal go first, or the new
    // file would take them in.
    bool SwapIn(std::string& error) const;
    // The swap of a recovery that a stop cut short, once its restore file passes its check.
    void FinishInterruptedRestore(const LocalDateTime& now) const;

    std::filesystem::path m_database;
    std::filesystem::path m_folder;
};

} // namespace engine
