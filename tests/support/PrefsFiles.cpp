/*
 * Writes save databases through SQLite, then breaks them by editing the raw bytes of chosen pages.
 * The damage helpers first ask SQLite which pages belong to a table or index, then read the whole
 * file, change it in memory and write it back. That needs the content to be in the main file and
 * no connection open during the edit, so each helper closes its own. The guard at the end blocks
 * writes by file attribute or by permission bits.
 */
#include "support/PrefsFiles.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace enginetest
{

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void RunSql(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

void WriteSave(const std::filesystem::path& file, const std::string& sql)
{
    // sqlite3_exec runs statements separated by semicolons, so the caller's SQL follows the
    // table's creation in the same call; an empty string just leaves an empty table.
    RunSql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);" + sql);
}

void WriteDamagedSave(const std::filesystem::path& file)
{
    std::string rows;
    for (int i = 0; i < 1500; ++i)
        rows += (rows.empty() ? "" : ",") + std::string("('role_") + std::to_string(i) + "', 1, " +
                std::to_string(i) + ")";
    WriteSave(file, "INSERT INTO prefs VALUES " + rows);
    std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 3u * 4096);
    // Page 2 is the table's root: its cell pointers now point outside the page.
    for (std::size_t i = 4096 + 12; i < 4096 + 200; ++i)
        bytes[i] = 'Z';
    WriteBytes(file, bytes);
}

namespace
{

// The pages of the table or index `name` in the save at `file`, after its log was folded in.
std::vector<int> PagesOf(const std::filesystem::path& file, const std::string& name, int& pageSize)
{
    // Recent changes may still be only in the write-ahead log, where an edit of the main file
    // would miss them.
    RunSql(file, "PRAGMA wal_checkpoint(TRUNCATE)");
    std::vector<int> pages;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // Ordering by path puts the root page first, which DamageTable relies on when it takes the
    // front entry.
    sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = ?1 ORDER BY path", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        pages.push_back(sqlite3_column_int(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr);
    pageSize = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return pages;
}

} // namespace

void DamageKeyIndex(const std::filesystem::path& file, const std::string& key)
{
    int pageSize = 0;
    const std::vector<int> pages = PagesOf(file, "sqlite_autoindex_prefs_1", pageSize);
    std::string bytes = ReadBytes(file);
    for (int page : pages)
    {
        // SQLite counts pages from 1: with 4096-byte pages, page 3 starts at byte 8192.
        const std::size_t start = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(pageSize);
        const std::size_t at = bytes.find(key, start);
        // The search runs on to the end of the file, so a hit counts only if the whole key lies
        // inside this page.
        if (at != std::string::npos && at + key.size() <= start + static_cast<std::size_t>(pageSize))
        {
            // Bit 0x20 is the case bit of an ASCII letter: 'r' (0x72) becomes 'R' (0x52), and the
            // key keeps its length.
            bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
            WriteBytes(file, bytes);
            return;
        }
    }
    ADD_FAILURE() << "key '" << key << "' not found in the key index of " << file;
}

void DamageTable(const std::filesystem::path& file)
{
    int pageSize = 0;
    const std::vector<int> pages = PagesOf(file, "prefs", pageSize);
    ASSERT_FALSE(pages.empty()) << file;
    std::string bytes = ReadBytes(file);
    const std::size_t start =
        static_cast<std::size_t>(pages.front() - 1) * static_cast<std::size_t>(pageSize);
    for (std::size_t i = start; i < start + 200; ++i)
        bytes[i] = 'Z'; // from the page type on, which no page has
    WriteBytes(file, bytes);
}

ReadOnlyFile::ReadOnlyFile(std::filesystem::path file) : m_file(std::move(file))
{
    auto refusesWrites = [this]
    {
        // Actually opening the file is the test, because root can write despite the permission
        // bits.
        const int fd = ::open(m_file.c_str(), O_RDWR);
        if (fd >= 0)
            ::close(fd);
        return fd < 0;
    };
    const std::string quoted = "'" + m_file.string() + "'";
    if (std::system(("chattr +i " + quoted + " 2>/dev/null").c_str()) == 0 && refusesWrites())
    {
        m_mode = Mode::Immutable;
        return;
    }
    std::filesystem::permissions(m_file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    if (refusesWrites())
        m_mode = Mode::Permissions;
}

ReadOnlyFile::~ReadOnlyFile()
{
    // The attribute has to come off first, as an immutable file also refuses a change of
    // permissions.
    if (m_mode == Mode::Immutable)
        static_cast<void>(std::system(("chattr -i '" + m_file.string() + "' 2>/dev/null").c_str()));
    // With an error code the call does not throw on a file system error, which in a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::permissions(
        m_file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
}

} // namespace enginetest
