#include "engine/PrefsBackups.h"

#include "engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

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

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix)
{
    std::filesystem::path with = file;
    with += suffix;
    return with;
}

void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    struct stat x = {}, y = {};
    return ::lstat(a.c_str(), &x) == 0 && ::lstat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
}

// `to` becomes another name of `from` (a copy where the file system has no hard links).
bool KeepUnder(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error)
{
    if (::link(from.c_str(), to.c_str()) == 0)
        return true;
    std::error_code ec;
    std::filesystem::copy_file(from, to, ec);
    if (ec)
        error = "cannot keep " + from.string() + " as " + to.string() + ": " + ec.message();
    return !ec;
}

// An empty file is what SQLite makes a new database of: the restore file when no copy is usable.
bool WriteEmpty(const std::filesystem::path& target, std::string& error)
{
    const std::filesystem::path partial = WithSuffix(target, ".partial");
    std::error_code ec;
    std::filesystem::remove(partial, ec);
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 || ::fsync(fd) != 0)
    {
        error = "cannot create " + partial.string() + ": " + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    std::filesystem::rename(partial, target, ec);
    if (ec)
        error = "cannot rename " + partial.string() + ": " + ec.message();
    return !ec;
}

} // namespace

PrefsBackups::PrefsBackups(std::filesystem::path database, std::filesystem::path folder)
    : m_database(std::move(database)), m_folder(std::move(folder))
{
}

std::filesystem::path PrefsBackups::FreeName(const std::filesystem::path& folder, const std::string& base)
{
    std::error_code ec;
    for (int n = 1;; ++n)
    {
        const std::filesystem::path name =
            folder / (n == 1 ? fmt::format("{}.db", base) : fmt::format("{}-{}.db", base, n));
        if (!std::filesystem::exists(std::filesystem::symlink_status(name, ec)))
            return name;
    }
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

bool PrefsBackups::MakeDaily(SqlitePrefsStore& store, const LocalDateTime& now, std::string& error) const
{
    // A new save holds nothing to keep, and a day's slot taken by it would push out a played copy.
    if (store.Size() == 0)
        return true;
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    if (ec)
    {
        error = "cannot create the backup folder " + m_folder.string() + ": " + ec.message();
        return false;
    }
    const std::filesystem::path today = m_folder / (m_database.stem().string() + "-" + DayName(now) + ".db");
    if (!std::filesystem::exists(today, ec))
    {
        if (std::string why; !store.IsSound(why) && !Repair(store, now, why))
        {
            error = "backup " + today.string() + ": the save is damaged (" + why + ")";
            return false;
        }
        if (!store.CopyTo(today, error))
        {
            error = "backup " + today.string() + ": " + error;
            return false;
        }
        Log::Info("save backed up to {}", today.string());
    }
    const auto copies = List();
    if (copies.size() > static_cast<std::size_t>(KEEP))
    {
        // The rotation never takes the last copy that could be restored.
        std::string why;
        bool goodKept = false;
        for (std::size_t i = 0; i < static_cast<std::size_t>(KEEP) && !goodKept; ++i)
            goodKept = SqlitePrefsStore::ReadChecked(copies[i], why).has_value();
        for (std::size_t i = KEEP; i < copies.size(); ++i)
        {
            if (!goodKept && SqlitePrefsStore::ReadChecked(copies[i], why))
            {
                goodKept = true;
                Log::Warning("backup {} is kept past {} days: no newer copy passes the full check",
                             copies[i].string(), KEEP);
                continue;
            }
            std::filesystem::remove(copies[i], ec);
        }
    }
    // What a copy cut short by a kill left behind.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, ec))
        if (entry.path().extension() == ".partial" && entry.path() != today.string() + ".partial")
            std::filesystem::remove(entry.path(), ec);
    return true;
}

std::filesystem::path PrefsBackups::RestoreFile() const
{
    return WithSuffix(m_database, ".restore");
}

std::optional<std::filesystem::path> PrefsBackups::KeepAside(const LocalDateTime& now,
                                                             std::string& error) const
{
    const std::string prefix = m_database.stem().string() + "-damaged-";
    const std::filesystem::path dir = m_database.has_parent_path() ? m_database.parent_path() : ".";
    std::optional<std::filesystem::path> aside;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".db" &&
            SameFile(entry.path(), m_database))
            aside = entry.path();
    }
    if (!aside)
    {
        aside = FreeName(dir, prefix + DayName(now) +
                                  fmt::format("-{:02}{:02}{:02}", now.hour, now.minute, now.second));
        if (!KeepUnder(m_database, *aside, error))
            return std::nullopt;
    }
    // The log and journal belong to that file: they are kept with it.
    for (const char* suffix : {"-wal", "-journal"})
    {
        const auto from = WithSuffix(m_database, suffix), to = WithSuffix(*aside, suffix);
        if (!std::filesystem::exists(from, ec) || SameFile(from, to))
            continue;
        std::filesystem::remove(to, ec);
        if (!KeepUnder(from, to, error))
            return std::nullopt;
    }
    SyncFolder(dir);
    return aside;
}

bool PrefsBackups::SwapIn(std::string& error) const
{
    std::error_code ec;
    for (const char* suffix : {"-wal", "-journal", "-shm"})
    {
        std::filesystem::remove(WithSuffix(m_database, suffix), ec);
        if (ec)
        {
            error = "cannot remove " + WithSuffix(m_database, suffix).string() + ": " + ec.message();
            return false;
        }
    }
    std::filesystem::rename(RestoreFile(), m_database, ec);
    if (ec)
    {
        error = "cannot move " + RestoreFile().string() + " to " + m_database.string() + ": " + ec.message();
        return false;
    }
    SyncFolder(m_database.has_parent_path() ? m_database.parent_path() : ".");
    return true;
}

void PrefsBackups::FinishInterruptedRestore(const LocalDateTime& now) const
{
    std::error_code ec;
    std::filesystem::remove(WithSuffix(RestoreFile(), ".partial"), ec);
    if (!std::filesystem::exists(RestoreFile(), ec))
        return;
    std::string why;
    if (!SqlitePrefsStore::CheckFile(RestoreFile(), why))
    {
        Log::Warning("{} left by an earlier recovery is not usable ({}); it is removed",
                     RestoreFile().string(), why);
        std::filesystem::remove(RestoreFile(), ec);
        return;
    }
    Log::Warning("a recovery of {} was cut short; it is finished now", m_database.string());
    std::optional<std::filesystem::path> aside;
    if (std::filesystem::exists(m_database, ec) && !(aside = KeepAside(now, why)))
    {
        Log::Error("{}", why);
        return;
    }
    if (aside)
        Log::Warning("save {} was moved aside to {} and kept", m_database.string(), aside->string());
    if (!SwapIn(why))
        Log::Error("{}", why);
}

std::unique_ptr<SqlitePrefsStore> PrefsBackups::OpenOrRecover(const LocalDateTime& now,
                                                              PrefsOpenError* error) const
{
    FinishInterruptedRestore(now);
    PrefsOpenError why = PrefsOpenError::None;
    auto store = SqlitePrefsStore::Open(m_database, &why);
    if (store || (why != PrefsOpenError::Damaged && why != PrefsOpenError::WrongLayout))
    {
        if (error)
            *error = why;
        return store;
    }
    std::string problem;
    const auto aside = KeepAside(now, problem);
    if (!aside)
    {
        Log::Error("{}", problem);
        if (error)
            *error = why;
        return nullptr;
    }
    Log::Warning("save {} was refused; it was moved aside to {} and kept", m_database.string(),
                 aside->string());
    bool restored = false;
    for (const auto& copy : List())
    {
        if (!SqlitePrefsStore::ReadChecked(copy, problem))
        {
            Log::Warning("backup {} is not usable ({}); trying an older one", copy.string(), problem);
            continue;
        }
        if (!SqlitePrefsStore::CopyFile(copy, RestoreFile(), problem))
        {
            Log::Error("backup {} could not be restored: {}", copy.string(), problem);
            continue;
        }
        Log::Warning("save {} restored from backup {}", m_database.string(), copy.string());
        restored = true;
        break;
    }
    if (!restored)
    {
        Log::Warning("no usable backup of {}; a new save is started", m_database.string());
        if (!WriteEmpty(RestoreFile(), problem))
            Log::Error("{}", problem);
    }
    if (!SwapIn(problem))
        Log::Error("{}", problem);
    return SqlitePrefsStore::Open(m_database, error);
}

bool PrefsBackups::Repair(SqlitePrefsStore& store, const LocalDateTime& now, const std::string& why) const
{
    Log::Error("save {} is damaged ({}); it is written anew from the game's values", m_database.string(),
               why);
    std::string problem;
    if (!store.WriteAllTo(RestoreFile(), problem))
    {
        Log::Error("save {} could not be written anew: {}", m_database.string(), problem);
        return false;
    }
    const bool repaired = store.ReopenAfter(
        [&]
        {
            const auto aside = KeepAside(now, problem);
            if (aside)
                Log::Warning("save {} was moved aside to {} and kept", m_database.string(), aside->string());
            return aside && SwapIn(problem);
        },
        true);
    if (repaired)
        Log::Warning("save {} was written anew with its {} values", m_database.string(), store.Size());
    else
        Log::Error("save {} could not be replaced: {}", m_database.string(),
                   problem.empty() ? "the new file does not open" : problem);
    return repaired;
}

void PrefsBackups::RepairOnDamage(SqlitePrefsStore& store, std::function<LocalDateTime()> now) const
{
    // A copy of the two paths: the store may outlive this object.
    store.SetDamageHandler([backups = *this, now = std::move(now)](SqlitePrefsStore& damaged)
                           { return backups.Repair(damaged, now(), "a flush was refused"); });
}

} // namespace engine
