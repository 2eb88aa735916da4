#pragma once
// The preferences store: typed values under case-sensitive string keys, kept in memory and made durable
// only by Flush. SqlitePrefsStore keeps them in one SQLite database file (WAL mode); a flush writes every
// value set since the previous flush in one transaction, so a crash never leaves half a flush.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine
{

using Bytes = std::vector<std::uint8_t>;

// The kinds a value can have; a getter of another kind than the stored one finds nothing.
using PrefsValue = std::variant<bool, std::int32_t, float, std::int64_t, double, std::string, Bytes>;

class IPrefsStore
{
public:
    virtual ~IPrefsStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    // The stored value, or nothing when the key is absent.
    virtual std::optional<PrefsValue> Get(const std::string& key) const = 0;
    virtual void Set(const std::string& key, PrefsValue value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Makes every change since the last flush durable. False (and a logged error naming the file) when the
    // storage refused; the changes then stay pending for the next flush.
    virtual bool Flush() = 0;

    // Typed conveniences over Get.
    std::optional<bool> GetBool(const std::string& key) const { return As<bool>(key); }
    std::optional<std::int32_t> GetInt(const std::string& key) const { return As<std::int32_t>(key); }
    std::optional<float> GetFloat(const std::string& key) const { return As<float>(key); }
    std::optional<std::int64_t> GetLong(const std::string& key) const { return As<std::int64_t>(key); }
    std::optional<double> GetDouble(const std::string& key) const { return As<double>(key); }
    std::optional<std::string> GetString(const std::string& key) const { return As<std::string>(key); }
    std::optional<Bytes> GetBytes(const std::string& key) const { return As<Bytes>(key); }

private:
    template <typename T> std::optional<T> As(const std::string& key) const
    {
        auto v = Get(key);
        if (v && std::holds_alternative<T>(*v))
            return std::get<T>(*v);
        return std::nullopt;
    }
};

// Plain map, never durable; Flush only counts. For tests and for runs without a data directory.
class MemoryPrefsStore : public IPrefsStore
{
public:
    bool HasKey(const std::string& key) const override;
    std::optional<PrefsValue> Get(const std::string& key) const override;
    void Set(const std::string& key, PrefsValue value) override;
    void DeleteKey(const std::string& key) override;
    bool Flush() override;
    int FlushCount() const { return m_flushCount; }

private:
    std::map<std::string, PrefsValue> m_values;
    int m_flushCount = 0;
};

// Why a database file was not opened.
enum class PrefsOpenError
{
    None,
    CannotOpen,  // the file or its folder cannot be reached (permissions, a missing device, ...)
    NotWritable, // it opens but refuses a write: a read-only file or a full disk
    Damaged,     // not a database, or one that fails its check
    WrongLayout, // a sound database that is not a preferences store (another table layout)
};

// SQLite-backed store. Open(":memory:") gives an in-memory database with the same code path.
// Values live in memory from Open on; Set and DeleteKey only mark keys pending, and Flush writes every
// pending key with prepared statements in one transaction. Destroying the store drops what was not
// flushed, as a kill would.
class SqlitePrefsStore : public IPrefsStore
{
public:
    using Values = std::map<std::string, PrefsValue>;

    // Opens or creates the database (and its folder), checks it and loads every value. The check runs
    // before anything is written: a file that is not a database, fails SQLite's integrity check or has
    // another layout is refused untouched (Damaged, WrongLayout). A good file must then take a real
    // write (NotWritable otherwise, Damaged when SQLite finds the file at fault), so a save that could
    // never be flushed is refused at once. The write-ahead log is kept to a few hundred kilobytes.
    // Nothing, with a logged error naming the file and `error` set, when refused.
    // A row whose value does not fit its kind is logged with its key and skipped; the rest loads.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file,
                                                  PrefsOpenError* error = nullptr);
    // Reads a database file without changing it and checks it fully: SQLite's integrity check, the
    // layout, every row a value of its kind, and at least one row. The values, or nothing with `why`
    // saying what is wrong.
    static std::optional<Values> ReadChecked(const std::filesystem::path& file, std::string& why);
    // Whether `file` passes SQLite's integrity check and has the layout (an empty file, which SQLite
    // takes as a new database, passes); read only. False with `why`.
    static bool CheckFile(const std::filesystem::path& file, std::string& why);
    // A consistent copy of `source` (a closed database file) at `target`, as CopyTo does.
    static bool CopyFile(const std::filesystem::path& source, const std::filesystem::path& target,
                         std::string& error);
    ~SqlitePrefsStore() override;

    // Whether the open file passes SQLite's integrity check and has the layout; false with `why`.
    bool IsSound(std::string& why);
    // A consistent copy of what was flushed, written by SQLite (VACUUM INTO) to a new file beside
    // `target`, synced and renamed onto it, so `target` is either the old file or the whole copy. The
    // copy is a plain database (no write-ahead log). Refused, with `error` saying why, when the file
    // fails its full check (the damage would spread to the copy), when `target` is there and is not a
    // regular file (a device, a FIFO, a symbolic link: never written through or replaced), or when it
    // cannot be written.
    bool CopyTo(const std::filesystem::path& target, std::string& error);
    // A new database holding every value held here, flushed or not, made as CopyTo makes its copies
    // (from the values, not from the file, so it is sound whatever the file has become).
    bool WriteAllTo(const std::filesystem::path& target, std::string& error) const;
    // Closes the file, lets `swap` put another in its place, and opens the file again with the checks of
    // Open (the values held stay). `holdsEverything`: the new file holds every value, so nothing stays
    // pending. False when `swap` failed or the file cannot be opened again (flushes then fail).
    bool ReopenAfter(const std::function<bool()>& swap, bool holdsEverything);
    // Called by a flush that failed for the file's own fault (SQLite finds it damaged; not a full disk).
    // True when it put a sound file holding every value in place: the flush counts as done.
    using DamageHandler = std::function<bool(SqlitePrefsStore&)>;
    void SetDamageHandler(DamageHandler handler);
    // Makes `values` the whole content: keys not in it are deleted. Durable at the next Flush.
    void ReplaceAll(const Values& values);
    const std::string& File() const;
    // How many values are held, and all of them.
    std::size_t Size() const;
    Values Snapshot() const;

    bool HasKey(const std::string& key) const override;
    std::optional<PrefsValue> Get(const std::string& key) const override;
    void Set(const std::string& key, PrefsValue value) override;
    void DeleteKey(const std::string& key) override;
    bool Flush() override;
    // On (the default), a flush returns once its commit is on the disk, so it survives a power cut too.
    // Off, a commit survives a kill of the process but the disk catches up at its own pace: for runs
    // that flush thousands of times a second. Turned back on, the next flush waits for all before it.
    void SetSyncEveryFlush(bool on);

private:
    struct Impl;
    explicit SqlitePrefsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
