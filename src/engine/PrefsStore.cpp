#include "engine/PrefsStore.h"

#include "engine/Log.h"

#include <limits>
#include <sqlite3.h>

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
    ++m_flushCount;
    return true;
}

// --- SqlitePrefsStore
//
// One table, prefs(key TEXT PRIMARY KEY, kind INTEGER, value). `kind` is the index of the value's type
// in PrefsValue and is part of the file format: never reorder PrefsValue.

namespace
{

constexpr const char* SCHEMA = "CREATE TABLE IF NOT EXISTS prefs ("
                               "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* UPSERT_SQL =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* DELETE_SQL = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* SELECT_SQL = "SELECT key, kind, value FROM prefs";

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
static_assert(std::variant_size_v<PrefsValue> == 7);
static_assert(std::is_same_v<std::variant_alternative_t<KIND_INT, PrefsValue>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<KIND_BYTES, PrefsValue>, Bytes>);

// The value of a loaded row, or nothing when its kind and its stored value do not agree.
std::optional<PrefsValue> ReadValue(sqlite3_stmt* row, int kind)
{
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
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return PrefsValue(static_cast<std::int32_t>(v));
    }
    case KIND_FLOAT:
    case KIND_DOUBLE:
    {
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
        return PrefsValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
    }
    case KIND_BYTES:
    {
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

int BindValue(sqlite3_stmt* stmt, const PrefsValue& value)
{
    return std::visit(
        [stmt](const auto& v) -> int
        {
            using T = std::decay_t<decltype(v)>;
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

} // namespace

struct SqlitePrefsStore::Impl
{
    std::string file;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::map<std::string, PrefsValue> values;
    // Changes since the last successful flush: a value to write, or nothing for a delete.
    std::map<std::string, std::optional<PrefsValue>> pending;

    ~Impl()
    {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_close_v2(db);
    }

    std::string Message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool Load()
    {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, SELECT_SQL, -1, &select, nullptr) != SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW)
        {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            std::string key =
                keyText ? std::string(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)))
                        : std::string();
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
        {
            sqlite3_stmt* stmt = value ? upsert : remove;
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            bool ok = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
                      SQLITE_OK;
            if (ok && value)
                ok = sqlite3_bind_int(stmt, 2, static_cast<int>(value->index())) == SQLITE_OK &&
                     BindValue(stmt, *value) == SQLITE_OK;
            ok = ok && sqlite3_step(stmt) == SQLITE_DONE;
            if (!ok)
            {
                failedKey = key;
                return false;
            }
            sqlite3_reset(stmt);
        }
        return true;
    }
};

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& file)
{
    auto impl = std::make_unique<Impl>();
    impl->file = file.string();
    if (impl->file != ":memory:" && file.has_parent_path())
    {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(impl->file.c_str(), &impl->db, flags, nullptr) != SQLITE_OK)
    {
        Log::Error("prefs file '{}' cannot be opened: {}", impl->file, impl->Message());
        return nullptr;
    }
    sqlite3_extended_result_codes(impl->db, 1);
    sqlite3_busy_timeout(impl->db, 2000);
    // WAL with full sync: a committed flush survives a kill and a power cut; a torn one rolls back.
    // The first statement is where a file that is not a database shows itself.
    if (!impl->Exec("PRAGMA journal_mode=WAL") || !impl->Exec("PRAGMA synchronous=FULL") ||
        !impl->Exec(SCHEMA))
    {
        const int code = sqlite3_errcode(impl->db);
        if ((code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT)
            Log::Error("prefs file '{}' is not a preferences database ({}); it was left untouched",
                       impl->file, impl->Message());
        else
            Log::Error("prefs file '{}' cannot be opened: {}", impl->file, impl->Message());
        return nullptr;
    }
    if (sqlite3_prepare_v2(impl->db, UPSERT_SQL, -1, &impl->upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(impl->db, DELETE_SQL, -1, &impl->remove, nullptr) != SQLITE_OK)
    {
        Log::Error("prefs file '{}' has an unexpected layout: {}", impl->file, impl->Message());
        return nullptr;
    }
    if (!impl->Load())
    {
        Log::Error("prefs file '{}' cannot be read: {}", impl->file, impl->Message());
        return nullptr;
    }
    return std::unique_ptr<SqlitePrefsStore>(new SqlitePrefsStore(std::move(impl)));
}

SqlitePrefsStore::SqlitePrefsStore(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
SqlitePrefsStore::~SqlitePrefsStore() = default;

bool SqlitePrefsStore::HasKey(const std::string& key) const
{
    return m_impl->values.count(key) > 0;
}

std::optional<PrefsValue> SqlitePrefsStore::Get(const std::string& key) const
{
    auto it = m_impl->values.find(key);
    if (it == m_impl->values.end())
        return std::nullopt;
    return it->second;
}

void SqlitePrefsStore::Set(const std::string& key, PrefsValue value)
{
    m_impl->values[key] = value;
    m_impl->pending[key] = std::move(value);
}

void SqlitePrefsStore::DeleteKey(const std::string& key)
{
    m_impl->values.erase(key);
    m_impl->pending[key] = std::nullopt;
}

bool SqlitePrefsStore::Flush()
{
    if (m_impl->pending.empty())
        return true;
    if (!m_impl->Exec("BEGIN IMMEDIATE"))
    {
        Log::Error("prefs file '{}': flush of {} changes failed to start: {}; they stay pending",
                   m_impl->file, m_impl->pending.size(), m_impl->Message());
        return false;
    }
    std::string failedKey;
    if (!m_impl->WritePending(failedKey) || !m_impl->Exec("COMMIT"))
    {
        const std::string why = m_impl->Message();
        sqlite3_reset(m_impl->upsert);
        sqlite3_reset(m_impl->remove);
        m_impl->Exec("ROLLBACK");
        Log::Error(
            "prefs file '{}': flush of {} changes failed{}: {}; nothing was written and they stay pending",
            m_impl->file, m_impl->pending.size(), failedKey.empty() ? "" : " at key '" + failedKey + "'",
            why);
        return false;
    }
    m_impl->pending.clear();
    return true;
}

} // namespace engine
