#include "engine/PrefsStore.h"

#include "engine/Log.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine
{

// --- MemoryPrefsStore

bool MemoryPrefsStore::HasKey(const std::string& key) const
{
    return m_values.count(key) > 0;
}

std::optional<PrefsValue> MemoryPrefsStore::Get(const std::string& key) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

void MemoryPrefsStore::Set(const std::string& key, PrefsValue value)
{
    m_values[key] = std::move(value);
}
void MemoryPrefsStore::DeleteKey(const std::string& key)
{
    m_values.erase(key);
}

bool MemoryPrefsStore::Flush()
{
    // There is nothing to write, so only the number of calls is kept.
    ++m_flushCount;
    return true;
}

// --- SqlitePrefsStore
//
// One table, prefs(key TEXT PRIMARY KEY, kind INTEGER, value). `kind` is the index of the value's type
// in PrefsValue and is part of the file format: never reorder PrefsValue.

namespace
{

// The value column has no declared type, so SQLite stores what was bound without converting it;
// ReadValue relies on that when it compares storage types.
constexpr const char* SCHEMA = "CREATE TABLE IF NOT EXISTS prefs ("
                               "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
// The parameter numbers are fixed in WritePending and BindValue. A conflict updates the kind along
// with the value, so a key may change its type.
constexpr const char* UPSERT_SQL =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* DELETE_SQL = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* SELECT_SQL = "SELECT key, kind, value FROM prefs";

// These numbers must equal the variant's indexes, because WritePending stores value->index() and
// ReadValue switches on these names.
enum Kind : int
{
    KIND_BOOL = 0,
    KIND_INT = 1,
    KIND_FLOAT = 2,
    KIND_LONG = 3,
    KIND_DOUBLE = 4,
    KIND_STRING = 5,
    KIND_BYTES = 6,
};
// The size and two positions are pinned, so adding a type or shifting one of these two stops the
// build instead of misreading old files.
static_assert(std::variant_size_v<PrefsValue> == 7);
static_assert(std::is_same_v<std::variant_alternative_t<KIND_INT, PrefsValue>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<KIND_BYTES, PrefsValue>, Bytes>);

// The value of a loaded row, or nothing when its kind and its stored value do not agree.
std::optional<PrefsValue> ReadValue(sqlite3_stmt* row, int kind)
{
    // The value must be column 2 of the query. Its type is asked for before any read, since
    // reading may convert the column.
    const int type = sqlite3_column_type(row, 2);
    switch (kind)
    {
    case KIND_BOOL:
    case KIND_INT:
    case KIND_LONG:
    {
        if (type != SQLITE_INTEGER)
            return std::nullopt;
        const std::int64_t v = sqlite3_column_int64(row, 2);
        if (kind == KIND_BOOL)
            return PrefsValue(v != 0);
        if (kind == KIND_LONG)
            return PrefsValue(v);
        // A number too large for 32 bits, such as 2147483648, is refused rather than cut down to a
        // different value.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return PrefsValue(static_cast<std::int32_t>(v));
    }
    case KIND_FLOAT:
    case KIND_DOUBLE:
    {
        // Whole numbers are accepted too and converted to floating point.
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER)
            return std::nullopt;
        const double v = sqlite3_column_double(row, 2);
        return kind == KIND_FLOAT ? PrefsValue(static_cast<float>(v)) : PrefsValue(v);
    }
    case KIND_STRING:
    {
        if (type != SQLITE_TEXT)
            return std::nullopt;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        // The length comes from SQLite, so text with zero bytes inside is kept whole. The text is
        // fetched first because the byte count refers to that form.
        return PrefsValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
    }
    case KIND_BYTES:
    {
        // BindValue stores an empty byte array as NULL, so NULL is a valid value here and reads
        // back as empty.
        if (type != SQLITE_BLOB && type != SQLITE_NULL)
            return std::nullopt;
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(row, 2));
        const int size = sqlite3_column_bytes(row, 2);
        return PrefsValue(data ? Bytes(data, data + size) : Bytes{});
    }
    default:
        return std::nullopt;
    }
}

std::string ColumnText(sqlite3_stmt* row, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
                : std::string();
}

bool IsDamage(int code)
{
    // The low byte is the primary code. Open turns extended codes on, and 779 (a corrupt index)
    // must still count as 11, SQLITE_CORRUPT.
    return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

struct Problem
{
    PrefsOpenError kind;
    std::string what;
};

Problem FromCode(sqlite3* db)
{
    // Reads the connection's latest error, so it must run before another call on that connection
    // replaces it.
    return {IsDamage(sqlite3_errcode(db)) ? PrefsOpenError::Damaged : PrefsOpenError::CannotOpen,
            sqlite3_errmsg(db)};
}

// What is wrong with an open database, found by reading only: SQLite's whole integrity check (the quick
// one skips the index contents, where one flipped bit fails every later write), then the layout. A
// database without any table is a new one and passes; `hasTable` tells which it was.
std::optional<Problem> Inspect(sqlite3* db, bool& hasTable)
{
    hasTable = false;
    sqlite3_stmt* stmt = nullptr;
    // The first statement is where a file that is not a database shows itself.
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK)
        return FromCode(db);
    int rc = sqlite3_step(stmt);
    std::string verdict = rc == SQLITE_ROW ? ColumnText(stmt, 0) : std::string();
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
        return FromCode(db);
    if (verdict != "ok")
    {
        // The first finding, without the "*** in database main ***" heading.
        if (verdict.rfind("***", 0) == 0 && verdict.find('\n') != std::string::npos)
            verdict.erase(0, verdict.find('\n') + 1);
        return Problem{PrefsOpenError::Damaged,
                       "it fails its check: " + verdict.substr(0, verdict.find('\n'))};
    }

    if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return FromCode(db);
    std::string columns;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        columns += ColumnText(stmt, 0) + (sqlite3_column_int(stmt, 1) == 1 ? "*" : "") + " ";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return FromCode(db);
    if (!columns.empty())
    {
        hasTable = true;
        if (columns != "key* kind value ")
            return Problem{PrefsOpenError::WrongLayout, "its prefs table has the columns " + columns +
                                                            "instead of key (the primary key), kind, value"};
        return std::nullopt;
    }
    // No prefs table: a new database when it has no table at all, else another program's.
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &stmt, nullptr) != SQLITE_OK)
        return FromCode(db);
    rc = sqlite3_step(stmt);
    const int objects = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    if (objects < 0)
        return FromCode(db);
    if (objects > 0)
        return Problem{PrefsOpenError::WrongLayout, "it holds other tables and no prefs table"};
    return std::nullopt;
}

bool SyncPath(const std::filesystem::path& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A copy only ever replaces a regular file: renamed onto a device node or a FIFO it would put a file
// in its place (/dev/null itself, for root); a symbolic link is refused too, so nobody mistakes where
// the copy went.
bool RegularOrAbsent(const std::filesystem::path& target, std::string& error)
{
    struct stat st = {};
    if (::lstat(target.c_str(), &st) != 0)
    {
        if (errno == ENOENT)
            return true;
        error = std::string("cannot look at the target: ") + std::strerror(errno);
        return false;
    }
    if (S_ISREG(st.st_mode))
        return true;
    error = S_ISLNK(st.st_mode) ? "it is a symbolic link, not a file" : "it is not a regular file";
    return false;
}

// The empty file a copy is written into before it takes its name: made here, new, so nothing that stood
// at that name (a link, a pipe) is written through.
bool MakePartial(const std::filesystem::path& partial, std::string& error)
{
    std::error_code ec;
    std::filesystem::remove(partial, ec);
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        error = "cannot create " + partial.string() + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

// Syncs the finished copy at `partial`, renames it onto `target` and syncs the folder, so a crash
// leaves either the old target or the whole copy. The partial file is gone either way.
bool PlaceFile(const std::filesystem::path& partial, const std::filesystem::path& target, std::string& error)
{
    std::error_code ec;
    bool ok = RegularOrAbsent(target, error);
    if (ok && !SyncPath(partial, O_RDONLY))
    {
        ok = false;
        error = std::string("cannot sync the copy: ") + std::strerror(errno);
    }
    if (ok)
    {
        std::filesystem::rename(partial, target, ec);
        if (ec)
        {
            ok = false;
            error = "cannot rename the copy into place: " + ec.message();
        }
    }
    if (!ok)
    {
        std::filesystem::remove(partial, ec);
        return false;
    }
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    SyncPath(folder, O_RDONLY | O_DIRECTORY);
    return true;
}

std::filesystem::path PartialOf(const std::filesystem::path& target)
{
    std::filesystem::path partial = target;
    partial += ".partial";
    return partial;
}

// VACUUM INTO a new file beside `target`, then PlaceFile. The target name is bound, never spliced into
// SQL.
bool VacuumInto(sqlite3* db, const std::filesystem::path& target, std::string& error)
{
    const std::filesystem::path partial = PartialOf(target);
    if (!RegularOrAbsent(target, error) || !MakePartial(partial, error))
        return false;
    sqlite3_stmt* stmt = nullptr;
    const bool ok = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &stmt, nullptr) == SQLITE_OK &&
                    sqlite3_bind_text(stmt, 1, partial.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                    sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok)
        error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    if (!ok)
    {
        std::error_code ec;
        std::filesystem::remove(partial, ec);
        return false;
    }
    return PlaceFile(partial, target, error);
}

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

// A read-only connection: checking or copying a file never changes it, not even to roll back a journal
// left beside it. Nothing, with `why`, when it cannot be opened.
Connection OpenReadOnly(const std::filesystem::path& file, std::string& why)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection connection(db, sqlite3_close_v2);
    if (rc != SQLITE_OK)
    {
        why = std::string("it cannot be opened: ") + (db ? sqlite3_errmsg(db) : "out of memory");
        return Connection(nullptr, sqlite3_close_v2);
    }
    sqlite3_extended_result_codes(db, 1);
    return connection;
}

// Equal values of one kind; floating-point ones bit for bit, so 0 and -0 (or two NaNs) are told apart
// as the file would tell them.
bool SameBits(const PrefsValue& a, const PrefsValue& b)
{
    // Must come first: the std::get calls below throw when the other value holds a different type.
    if (a.index() != b.index())
        return false;
    // The == of floats calls 0 and -0 equal, and Set would then skip a change of sign.
    if (const auto* x = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    if (const auto* x = std::get_if<double>(&a))
        return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(std::get<double>(b));
    return a == b;
}

int BindValue(sqlite3_stmt* stmt, const PrefsValue& value)
{
    return std::visit(
        [stmt](const auto& v) -> int
        {
            using T = std::decay_t<decltype(v)>;
            // All whole-number types are stored the same way; only the kind column tells a bool 1
            // from an int 1 at the next load.
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                          std::is_same_v<T, std::int64_t>)
                return sqlite3_bind_int64(stmt, 3, static_cast<sqlite3_int64>(v));
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                return sqlite3_bind_double(stmt, 3, static_cast<double>(v));
            else if constexpr (std::is_same_v<T, std::string>)
                return sqlite3_bind_text64(stmt, 3, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            else
                return sqlite3_bind_blob64(stmt, 3, v.empty() ? nullptr : v.data(), v.size(),
                                           SQLITE_TRANSIENT);
        },
        value);
}

// One row through `stmt` (the upsert, or with no value the delete), left ready for the next.
bool WriteRow(sqlite3_stmt* stmt, const std::string& key, const PrefsValue* value)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    bool ok =
        sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
    if (ok && value)
        ok = sqlite3_bind_int(stmt, 2, static_cast<int>(value->index())) == SQLITE_OK &&
             BindValue(stmt, *value) == SQLITE_OK;
    ok = ok && sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    return ok;
}

// The write-ahead log is folded back into the database once it holds 64 pages, and cut back to 256 KB
// after that, so the save's files stay a few hundred kilobytes beside a save of tens: the game keeps
// saving on a disk with little room left. A checkpoint costs a sync, once every few dozen flushes.
constexpr const char* WAL_LIMITS = "PRAGMA wal_autocheckpoint = 64; PRAGMA journal_size_limit = 262144";

} // namespace

struct SqlitePrefsStore::Impl
{
    std::string file;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    // A flush's two ends, prepared once: a fast run flushes thousands of times.
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    bool syncEveryFlush = true;
    std::map<std::string, PrefsValue> values;
    // Changes since the last successful flush: a value to write, or nothing for a delete.
    std::map<std::string, std::optional<PrefsValue>> pending;
    DamageHandler onDamage;

    ~Impl() { Close(); }

    void Close()
    {
        for (sqlite3_stmt** stmt : {&upsert, &remove, &begin, &commit})
        {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        sqlite3_close_v2(db);
        db = nullptr;
    }

    std::string Message() const { return db ? sqlite3_errmsg(db) : "the file is not open"; }
    int Code() const { return db ? sqlite3_extended_errcode(db) : SQLITE_MISUSE; }

    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Runs a prepared statement that returns no rows, leaving it ready for the next time.
    static bool Run(sqlite3_stmt* stmt)
    {
        const bool done = sqlite3_step(stmt) == SQLITE_DONE;
        // The reset ends the statement but keeps a failure's message on the connection, where the
        // caller reads it through Message.
        sqlite3_reset(stmt);
        return done;
    }

    // Opens the file, checks it in full before anything is written, then makes one real write. False,
    // with a logged error naming the file and `why` set, when refused.
    bool Connect(PrefsOpenError& why)
    {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK)
        {
            Log::Error("prefs file '{}' cannot be opened: {}", file, Message());
            why = PrefsOpenError::CannotOpen;
            return false;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        bool hasTable = false;
        if (auto problem = Inspect(db, hasTable))
        {
            if (problem->kind == PrefsOpenError::Damaged)
                Log::Error("prefs file '{}' is not a sound preferences database ({}); it was not changed",
                           file, problem->what);
            else if (problem->kind == PrefsOpenError::WrongLayout)
                Log::Error("prefs file '{}' is not a preferences database: {}; it was not changed", file,
                           problem->what);
            else
                Log::Error("prefs file '{}' cannot be read: {}", file, problem->what);
            why = problem->kind;
            return false;
        }
        // WAL with full sync: a committed flush survives a kill and a power cut; a torn one rolls back.
        // Then one real write (the format number in the header): a read-only file or a full disk shows
        // here, at the start, rather than as flushes that fail for the whole run.
        if (!Exec("PRAGMA journal_mode=WAL") ||
            !Exec(syncEveryFlush ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL") ||
            !Exec(WAL_LIMITS) || !Exec(SCHEMA) || !Exec("PRAGMA user_version = 1") ||
            sqlite3_db_readonly(db, "main") == 1)
        {
            const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
            // A write refused for the file's own fault is damage, not a full disk.
            why = !readOnly && IsDamage(Code()) ? PrefsOpenError::Damaged : PrefsOpenError::NotWritable;
            Log::Error("prefs file '{}' cannot be written: {}", file,
                       readOnly ? "it is read-only" : Message());
            return false;
        }
        if (sqlite3_prepare_v2(db, UPSERT_SQL, -1, &upsert, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, DELETE_SQL, -1, &remove, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr) != SQLITE_OK)
        {
            Log::Error("prefs file '{}' has an unexpected layout: {}", file, Message());
            why = PrefsOpenError::WrongLayout;
            return false;
        }
        return true;
    }

    bool Load()
    {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, SELECT_SQL, -1, &select, nullptr) != SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW)
        {
            const std::string key = ColumnText(select, 0);
            const int kind = sqlite3_column_int(select, 1);
            if (auto value = ReadValue(select, kind))
                values[key] = std::move(*value);
            else
                Log::Warning("prefs file '{}': key '{}' has a value that does not match its kind {}; ignored",
                             file, key, kind);
        }
        sqlite3_finalize(select);
        return rc == SQLITE_DONE;
    }

    // Writes every pending change inside the open transaction; on failure `failedKey` says where.
    bool WritePending(std::string& failedKey)
    {
        for (const auto& [key, value] : pending)
            if (!WriteRow(value ? upsert : remove, key, value ? &*value : nullptr))
            {
                failedKey = key;
                return false;
            }
        return true;
    }
};

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& file,
                                                         PrefsOpenError* error)
{
    if (error)
        *error = PrefsOpenError::None;
    auto impl = std::make_unique<Impl>();
    impl->file = file.string();
    if (impl->file != ":memory:" && file.has_parent_path())
    {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    PrefsOpenError why = PrefsOpenError::None;
    if (impl->Connect(why) && !impl->Load())
    {
        Log::Error("prefs file '{}' cannot be read: {}", impl->file, impl->Message());
        why = IsDamage(impl->Code()) ? PrefsOpenError::Damaged : PrefsOpenError::CannotOpen;
    }
    if (why != PrefsOpenError::None)
    {
        if (error)
            *error = why;
        return nullptr;
    }
    return std::unique_ptr<SqlitePrefsStore>(new SqlitePrefsStore(std::move(impl)));
}

bool SqlitePrefsStore::CheckFile(const std::filesystem::path& file, std::string& why)
{
    why.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
    {
        why = "it is not a file";
        return false;
    }
    if (std::filesystem::file_size(file, ec) == 0 && !ec)
        return true; // what SQLite makes a new database of
    const Connection db = OpenReadOnly(file, why);
    bool hasTable = false;
    if (db)
        if (auto problem = Inspect(db.get(), hasTable))
            why = problem->what;
    return db && why.empty();
}

std::optional<SqlitePrefsStore::Values> SqlitePrefsStore::ReadChecked(const std::filesystem::path& file,
                                                                      std::string& why)
{
    why.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
    {
        why = "it is not a file";
        return std::nullopt;
    }
    const Connection db = OpenReadOnly(file, why);
    if (!db)
        return std::nullopt;
    bool hasTable = false;
    if (auto problem = Inspect(db.get(), hasTable))
    {
        why = problem->what;
        return std::nullopt;
    }
    if (!hasTable)
    {
        why = "it holds no saved values";
        return std::nullopt;
    }
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT key, kind, value, typeof(key) FROM prefs", -1, &select,
                           nullptr) != SQLITE_OK)
    {
        why = sqlite3_errmsg(db.get());
        return std::nullopt;
    }
    Values values;
    int step;
    while ((step = sqlite3_step(select)) == SQLITE_ROW)
    {
        const std::string key = ColumnText(select, 0);
        auto value =
            ColumnText(select, 3) == "text" ? ReadValue(select, sqlite3_column_int(select, 1)) : std::nullopt;
        if (!value)
        {
            why = "the value of key '" + key + "' does not fit its kind";
            break;
        }
        values[key] = std::move(*value);
    }
    if (step != SQLITE_DONE && why.empty())
        why = sqlite3_errmsg(db.get());
    // A table without rows would wipe whatever save it replaced.
    if (why.empty() && values.empty())
        why = "it holds no saved values";
    sqlite3_finalize(select);
    if (!why.empty())
        return std::nullopt;
    return values;
}

bool SqlitePrefsStore::CopyFile(const std::filesystem::path& source, const std::filesystem::path& target,
                                std::string& error)
{
    std::string why;
    const Connection db = OpenReadOnly(source, why);
    if (!db)
    {
        error = "cannot open " + source.string() + ": " + why;
        return false;
    }
    return VacuumInto(db.get(), target, error);
}

bool SqlitePrefsStore::IsSound(std::string& why)
{
    if (!m_impl->db)
    {
        why = m_impl->Message();
        return false;
    }
    bool hasTable = false;
    if (auto problem = Inspect(m_impl->db, hasTable))
    {
        why = problem->what;
        return false;
    }
    return true;
}

bool SqlitePrefsStore::CopyTo(const std::filesystem::path& target, std::string& error)
{
    // A copy of a damaged file would carry the damage into the backups and exports that are meant to
    // outlive it.
    if (std::string why; !IsSound(why))
    {
        error = "the save fails its full check (" + why + "); no copy was made";
        return false;
    }
    return VacuumInto(m_impl->db, target, error);
}

bool SqlitePrefsStore::WriteAllTo(const std::filesystem::path& target, std::string& error) const
{
    const std::filesystem::path partial = PartialOf(target);
    if (!RegularOrAbsent(target, error) || !MakePartial(partial, error))
        return false;
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(partial.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection db(raw, sqlite3_close_v2);
    sqlite3_stmt* upsert = nullptr;
    bool ok = rc == SQLITE_OK && sqlite3_exec(raw, SCHEMA, nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(raw, "PRAGMA user_version = 1; BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(raw, UPSERT_SQL, -1, &upsert, nullptr) == SQLITE_OK;
    for (auto it = m_impl->values.begin(); ok && it != m_impl->values.end(); ++it)
        ok = WriteRow(upsert, it->first, &it->second);
    sqlite3_finalize(upsert);
    ok = ok && sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        error = raw ? sqlite3_errmsg(raw) : "out of memory";
    db.reset();
    if (!ok)
    {
        std::error_code ec;
        std::filesystem::remove(partial, ec);
        return false;
    }
    return PlaceFile(partial, target, error);
}

bool SqlitePrefsStore::ReopenAfter(const std::function<bool()>& swap, bool holdsEverything)
{
    m_impl->Close();
    const bool swapped = swap();
    PrefsOpenError why = PrefsOpenError::None;
    if (!m_impl->Connect(why))
        return false;
    if (swapped && holdsEverything)
        m_impl->pending.clear();
    return swapped;
}

void SqlitePrefsStore::SetDamageHandler(DamageHandler handler)
{
    m_impl->onDamage = std::move(handler);
}

// Going from keys a and b to b and c queues a delete of a and writes of b and c, the latter even
// when equal. The file changes at the next Flush.
void SqlitePrefsStore::ReplaceAll(const Values& values)
{
    for (const auto& [key, value] : m_impl->values)
        if (!values.count(key))
            m_impl->pending[key] = std::nullopt;
    for (const auto& [key, value] : values)
        m_impl->pending[key] = value;
    m_impl->values = values;
}

const std::string& SqlitePrefsStore::File() const
{
    return m_impl->file;
}

std::size_t SqlitePrefsStore::Size() const
{
    return m_impl->values.size();
}

SqlitePrefsStore::Values SqlitePrefsStore::Snapshot() const
{
    return m_impl->values;
}

SqlitePrefsStore::SqlitePrefsStore(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
SqlitePrefsStore::~SqlitePrefsStore() = default;

bool SqlitePrefsStore::HasKey(const std::string& key) const
{
    return m_impl->values.count(key) > 0;
}

std::optional<PrefsValue> SqlitePrefsStore::Get(const std::string& key) const
{
    // Answers from memory, so a value is visible right after Set, before any flush.
    auto it = m_impl->values.find(key);
    if (it == m_impl->values.end())
        return std::nullopt;
    return it->second;
}

// The test for a pending change matters when a value goes back: with 5 in the file, Set 6 and then
// Set 5 must replace the queued 6, or the flush would write it.
void SqlitePrefsStore::Set(const std::string& key, PrefsValue value)
{
    // For every key without a pending change the file holds what `values` holds, so writing the same
    // value again would change nothing on disk: the flushes of a long run mostly rewrite unchanged keys.
    if (const auto it = m_impl->values.find(key);
        it != m_impl->values.end() && SameBits(it->second, value) && !m_impl->pending.contains(key))
        return;
    m_impl->values[key] = value;
    m_impl->pending[key] = std::move(value);
}

void SqlitePrefsStore::DeleteKey(const std::string& key)
{
    m_impl->values.erase(key);
    // Queued even for a key not in memory, so a row that Load skipped is deleted as well.
    m_impl->pending[key] = std::nullopt;
}

void SqlitePrefsStore::SetSyncEveryFlush(bool on)
{
    // In WAL mode a commit at FULL syncs the whole log, so the next flush also makes the unsynced
    // commits before it safe.
    m_impl->syncEveryFlush = on;
    if (!m_impl->Exec(on ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL"))
        Log::Error("prefs file '{}': cannot switch the sync of flushes: {}", m_impl->file, m_impl->Message());
}

bool SqlitePrefsStore::Flush()
{
    if (m_impl->pending.empty())
        return true;
    int code = SQLITE_OK;
    if (!Impl::Run(m_impl->begin))
    {
        code = m_impl->Code();
        Log::Error("prefs file '{}': flush of {} changes failed to start: {}; they stay pending",
                   m_impl->file, m_impl->pending.size(), m_impl->Message());
    }
    else if (std::string failedKey; !m_impl->WritePending(failedKey) || !Impl::Run(m_impl->commit))
    {
        code = m_impl->Code();
        const std::string why = m_impl->Message();
        sqlite3_reset(m_impl->upsert);
        sqlite3_reset(m_impl->remove);
        m_impl->Exec("ROLLBACK");
        Log::Error(
            "prefs file '{}': flush of {} changes failed{}: {}; nothing was written and they stay pending",
            m_impl->file, m_impl->pending.size(), failedKey.empty() ? "" : " at key '" + failedKey + "'",
            why);
    }
    else
    {
        m_impl->pending.clear();
        return true;
    }
    if ((code & 0xff) == SQLITE_FULL)
        m_impl->Exec("PRAGMA wal_checkpoint(TRUNCATE)"); // what the log gives back is room for the retry
    // A file that refuses writes for its own fault would refuse every flush of every session: it is set
    // aside and written anew from the values held here, which are every value of the game.
    if (IsDamage(code) && m_impl->onDamage)
        return m_impl->onDamage(*this);
    return false;
}

} // namespace engine
