/*
 * Keeps dated copies of a preferences database and puts one back when the database is refused.
 * MakeDaily writes the day's copy through the open store, then trims the folder using List, which
 * orders copies by the day in their names. OpenOrRecover tries a normal open first; for a damaged
 * or wrongly laid out file it calls MoveAside, restores the newest copy that passes the check, and
 * opens again. The refused file is renamed, never deleted.
 */
#include "engine/PrefsBackups.h"

#include "engine/Log.h"

#include <algorithm>
#include <system_error>

namespace engine
{

namespace
{

// Zero padding makes text order equal date order, which the sort in List depends on.
std::string DayName(const LocalDateTime& t)
{
    return fmt::format("{:04}-{:02}-{:02}", t.year, t.month, t.day);
}

// "<stem>-YYYY-MM-DD.db": the day part, or empty when `name` is not a copy of `stem`.
std::string DayOf(const std::string& name, const std::string& stem)
{
    const std::string prefix = stem + "-";
    constexpr std::size_t DAY_LENGTH = 10;
    // The 3 is the length of ".db". For the stem "tenfold" a name must have 8 + 10 + 3 = 21
    // characters, which also rules out the longer "-damaged-" names.
    if (name.size() != prefix.size() + DAY_LENGTH + 3 || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - 3, 3, ".db") != 0)
        return {};
    const std::string day = name.substr(prefix.size(), DAY_LENGTH);
    for (std::size_t i = 0; i < day.size(); ++i)
        if ((i == 4 || i == 7) ? day[i] != '-' : (day[i] < '0' || day[i] > '9'))
            return {};
    return day;
}

} // namespace

PrefsBackups::PrefsBackups(std::filesystem::path database, std::filesystem::path folder)
    : m_database(std::move(database)), m_folder(std::move(folder))
{
}

std::vector<std::filesystem::path> PrefsBackups::List() const
{
    const std::string stem = m_database.stem().string();
    std::vector<std::pair<std::string, std::filesystem::path>> found;
    std::error_code ec;
    // With an error code given, a folder that does not exist yields an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, ec))
    {
        const std::string day = DayOf(entry.path().filename().string(), stem);
        if (!day.empty() && entry.is_regular_file(ec))
            found.emplace_back(day, entry.path());
    }
    // Newest first: MakeDaily trims from the end and OpenOrRecover tries from the front.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::filesystem::path> copies;
    for (auto& [day, path] : found)
        copies.push_back(std::move(path));
    return copies;
}

bool PrefsBackups::MakeDaily(SqlitePrefsStore& store, const LocalDateTime& now, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    if (ec)
    {
        error = "cannot create the backup folder " + m_folder.string() + ": " + ec.message();
        return false;
    }
    const std::filesystem::path today = m_folder / (m_database.stem().string() + "-" + DayName(now) + ".db");
    // CopyTo renames a finished copy into place, so a file under this name is a whole one and the
    // day is done.
    if (!std::filesystem::exists(today, ec))
    {
        if (!store.CopyTo(today, error))
        {
            error = "backup " + today.string() + ": " + error;
            return false;
        }
        Log::Info("save backed up to {}", today.string());
    }
    const auto copies = List();
    // With nine copies, indexes 7 and 8 go. A removal that fails is passed over and comes up again
    // on the next call.
    for (std::size_t i = KEEP; i < copies.size(); ++i)
        std::filesystem::remove(copies[i], ec);
    // What a copy cut short by a kill left behind.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, ec))
        if (entry.path().extension() == ".partial" && entry.path() != today.string() + ".partial")
            std::filesystem::remove(entry.path(), ec);
    return true;
}

std::optional<std::filesystem::path> PrefsBackups::MoveAside(const LocalDateTime& now,
                                                             std::string& error) const
{
    const std::string base = m_database.stem().string() + "-damaged-" + DayName(now) +
                             fmt::format("-{:02}{:02}{:02}", now.hour, now.minute, now.second);
    std::filesystem::path aside;
    std::error_code ec;
    // A rename would replace an existing file, so a free name is sought first: the plain one, then
    // "-2", "-3" and so on.
    for (int n = 1;; ++n)
    {
        aside = m_database.parent_path() /
                (n == 1 ? fmt::format("{}.db", base) : fmt::format("{}-{}.db", base, n));
        if (!std::filesystem::exists(aside, ec))
            break;
    }
    std::filesystem::rename(m_database, aside, ec);
    if (ec)
    {
        error = "cannot move " + m_database.string() + " aside: " + ec.message();
        return std::nullopt;
    }
    // The log and journal belong to that file: they go with it, or a new database would take them in.
    for (const char* suffix : {"-wal", "-journal"})
    {
        std::filesystem::path from = m_database, to = aside;
        from += suffix;
        to += suffix;
        if (std::filesystem::exists(from, ec))
            std::filesystem::rename(from, to, ec);
    }
    // SQLite rebuilds the shared-memory index from the log, so it is dropped rather than moved.
    std::filesystem::path shm = m_database;
    shm += "-shm";
    std::filesystem::remove(shm, ec);
    return aside;
}

std::unique_ptr<SqlitePrefsStore> PrefsBackups::OpenOrRecover(const LocalDateTime& now, PrefsOpenError* error)
{
    PrefsOpenError why = PrefsOpenError::None;
    auto store = SqlitePrefsStore::Open(m_database, &why);
    // Recovery is only for a file whose content was refused. One that cannot be opened or written
    // stays where it is, as its content may be fine.
    if (store || (why != PrefsOpenError::Damaged && why != PrefsOpenError::WrongLayout))
    {
        if (error)
            *error = why;
        return store;
    }
    std::string moveError;
    // The refused Open has closed its connection by now, so the file can be renamed.
    const auto aside = MoveAside(now, moveError);
    if (!aside)
    {
        Log::Error("{}", moveError);
        if (error)
            *error = why;
        return nullptr;
    }
    Log::Warning("save {} was refused; it was moved aside to {} and kept", m_database.string(),
                 aside->string());
    bool restored = false;
    for (const auto& copy : List())
    {
        // Fresh for each copy, because ReadChecked takes text already in it as a failure.
        std::string problem;
        // Only the verdict matters here; the values read are dropped.
        if (!SqlitePrefsStore::ReadChecked(copy, problem))
        {
            Log::Warning("backup {} is not usable ({}); trying an older one", copy.string(), problem);
            continue;
        }
        if (!SqlitePrefsStore::CopyFile(copy, m_database, problem))
        {
            Log::Error("backup {} could not be restored: {}", copy.string(), problem);
            continue;
        }
        Log::Warning("save {} restored from backup {}", m_database.string(), copy.string());
        restored = true;
        break;
    }
    if (!restored)
        Log::Warning("no usable backup of {}; a new save is started", m_database.string());
    // Creates a new database when nothing was restored. Open resets `error`, so after a successful
    // recovery it reads None and only the log tells what happened.
    store = SqlitePrefsStore::Open(m_database, error);
    return store;
}

} // namespace engine
