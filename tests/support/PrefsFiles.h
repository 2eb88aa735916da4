#pragma once
// Database files for the store's tests: saves written straight through SQLite, damaged ones, and a file
// made read-only for as long as a guard lives.

#include <filesystem>
#include <string>

namespace enginetest
{

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
// Runs SQL on the file through its own connection, as another program would (creating the file).
void RunSql(const std::filesystem::path& file, const std::string& sql);
// A database with the store's layout and some values, then `sql` on it.
void WriteSave(const std::filesystem::path& file, const std::string& sql = "");
// A save with enough values for several pages, whose table page then had its cell pointers overwritten:
// it opens, but fails SQLite's quick check.
void WriteDamagedSave(const std::filesystem::path& file);
// Flips the case of the first letter of `key` where the key index of the save at `file` holds it (its
// write-ahead log folded in first). The rows and SQLite's quick check are still fine; the full check is
// not, and a write of that key meets the damage.
void DamageKeyIndex(const std::filesystem::path& file, const std::string& key);
// Overwrites the header and cell pointers of the prefs table's root page in the save at `file` (its log
// folded in first): every read and write of the table meets the damage.
void DamageTable(const std::filesystem::path& file);

// Makes a file refuse writes, for root too (the immutable attribute), until destroyed.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(std::filesystem::path file);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    // False when neither way worked here: the test cannot run.
    bool Active() const { return m_mode != Mode::None; }

private:
    enum class Mode
    {
        None,
        Immutable,
        Permissions,
    };
    std::filesystem::path m_file;
    Mode m_mode = Mode::None;
};

} // namespace enginetest
