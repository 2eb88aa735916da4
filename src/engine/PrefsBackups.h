#pragma once
// The rolling copies of a preferences database, and what happens to a database that fails its check.
//
// Copies live in their own folder as "<stem>-YYYY-MM-DD.db" (tenfold.db gives tenfold-2026-03-01.db):
// one a day, the newest KEEP kept. Each is made by SQLite from the live connection (VACUUM INTO), never
// by copying the files of a database in use. A database refused as damaged or for its layout is moved
// aside, kept beside it as "<stem>-damaged-YYYY-MM-DD-HHMMSS.db", and the newest copy that passes the full
// check takes its place.

#include "engine/Clock.h"
#include "engine/PrefsStore.h"

#include <filesystem>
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

    // The copy for the day of `now`, unless the folder has one for that day already; then only the newest
    // KEEP stay. False, with `error` saying why, when the copy could not be written (the save itself is
    // not affected).
    bool MakeDaily(SqlitePrefsStore& store, const LocalDateTime& now, std::string& error);
    // The copies, newest day first.
    std::vector<std::filesystem::path> List() const;

    // Opens the database as SqlitePrefsStore::Open does. One refused as damaged or for its layout is
    // moved aside (named with `now`) and replaced by the newest good copy, or by a new database when no
    // copy passes; the log names each file. Nothing, with `error`, when the database still cannot be
    // opened (it cannot be read or written, or it could not be moved aside).
    std::unique_ptr<SqlitePrefsStore> OpenOrRecover(const LocalDateTime& now, PrefsOpenError* error);

    // Moves the database and its write-ahead log aside as "<stem>-damaged-<now>.db"; the path it now has.
    std::optional<std::filesystem::path> MoveAside(const LocalDateTime& now, std::string& error) const;

private:
    std::filesystem::path m_database;
    std::filesystem::path m_folder;
};

} // namespace engine
