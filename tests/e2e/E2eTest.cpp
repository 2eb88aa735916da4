/*
 * Runs the game as a child process for the end-to-end cases, then checks what it leaves behind:
 * printed JSON, PNG headers and rows of the SQLite save. A case first sets the program and
 * environment, which later runs share; Run builds the command line from them, and State parses the
 * stdout it returns. The save helpers open the database file directly, so they belong between
 * runs. A run or file that can't be used ends in an E2eFailure carrying the details, so callers
 * needn't test return values.
 */
#include "e2e/E2eTest.h"

#include "program/ProgramRun.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <sqlite3.h>
#include <sstream>

namespace e2e
{

void E2eTest::UseShippedTables()
{
    // Affects only the runs started after this call.
    m_program = TENFOLD_SHIPPED_PROGRAM;
}

std::filesystem::path E2eTest::ScriptsDir()
{
    return std::filesystem::path(TENFOLD_SOURCE_DIR) / "tests" / "e2e" / "scripts";
}

std::filesystem::path E2eTest::DataRoot()
{
    return TENFOLD_E2E_DATA_ROOT;
}

void E2eTest::UseDummySdl()
{
    SetEnv("SDL_VIDEODRIVER", "dummy");
    SetEnv("SDL_AUDIODRIVER", "dummy");
}

ProgramRun E2eTest::RunCommand(const std::vector<std::string>& command) const
{
    // The map holds one value per name, so setting TZ again between two runs replaces the earlier
    // zone.
    std::vector<std::string> env;
    for (const auto& [name, value] : m_env)
        env.push_back(name + "=" + value);
    const programtest::Finished done = programtest::RunCommand(command, {}, env);
    return {done.status, done.out, done.err};
}

ProgramRun E2eTest::Run(const std::vector<std::string>& args, int expectedExit, const std::string& what) const
{
    std::vector<std::string> command = {Program().string()};
    command.insert(command.end(), args.begin(), args.end());
    ProgramRun run = RunCommand(command);
    if (run.exitCode != expectedExit)
    {
        std::string name = what;
        if (name.empty())
        {
            // The opening quote makes the size 1, so the first argument gets no space before it
            // and the rest do: '--headless --seed 5'.
            name = "'";
            for (const std::string& arg : args)
                name += (name.size() > 1 ? " " : "") + arg;
            name += "'";
        }
        throw E2eFailure(name + " exited " + std::to_string(run.exitCode) +
                         (expectedExit != 0 ? ", expected " + std::to_string(expectedExit) : "") +
                         run.Output());
    }
    return run;
}

nlohmann::json E2eTest::State(const ProgramRun& run, const std::string& what)
{
    // With exceptions off, bad JSON gives a discarded value, so the failure below can show both
    // output streams. The whole of stdout must be one JSON document; an extra line of text fails
    // it.
    const nlohmann::json state = nlohmann::json::parse(run.out, nullptr, false);
    if (state.is_discarded() || !state.is_object())
        throw E2eFailure(what + " printed no JSON state:\n" + run.out + "\nstderr:\n" + run.err);
    return state;
}

std::filesystem::path E2eTest::FreshDir(const std::string& name)
{
    const std::filesystem::path dir = DataRoot() / name;
    // A directory that doesn't exist is no error here. The path is only cleared, not created, so a
    // case that needs it before the first run creates it itself.
    std::filesystem::remove_all(dir);
    return dir;
}

std::string E2eTest::ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw E2eFailure("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void E2eTest::WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw E2eFailure("cannot write " + path.string());
}

std::filesystem::path E2eTest::CopyScript(const std::string& name, const std::filesystem::path& to,
                                          const std::map<std::string, std::string>& fill)
{
    std::string text = ReadFile(ScriptsDir() / name);
    // The search resumes after the inserted text, so a value that contains its own key can't loop
    // forever.
    for (const auto& [key, value] : fill)
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    WriteFile(to, text);
    return to;
}

void E2eTest::ExpectDesignPng(const std::filesystem::path& file, const std::string& what,
                              const std::string& more, int scale)
{
    if (!std::filesystem::exists(file))
        throw E2eFailure("no " + what + " written" + more);
    const std::string bytes = ReadFile(file);
    // Width and height, big-endian, at bytes 16 to 23 of the header chunk.
    std::string size;
    // Builds the eight bytes expected: at scale 1, 720 gives 00 00 02 d0 and 1280 gives 00 00 05
    // 00.
    for (const unsigned value : {720u * static_cast<unsigned>(scale), 1280u * static_cast<unsigned>(scale)})
        for (int shift = 24; shift >= 0; shift -= 8)
            size += static_cast<char>((value >> shift) & 0xffu);
    // The length test comes first because compare throws std::out_of_range when the file is
    // shorter than 16 bytes.
    if (bytes.size() < 24 || bytes.compare(16, 8, size) != 0)
    {
        std::ostringstream hex;
        for (std::size_t i = 16; i < 24 && i < bytes.size(); ++i)
        {
            static const char* DIGITS = "0123456789abcdef";
            // Where char is signed, a byte of 0x80 or more would be a negative index without this
            // cast.
            const auto b = static_cast<unsigned char>(bytes[i]);
            hex << DIGITS[b >> 4] << DIGITS[b & 15];
        }
        throw E2eFailure(what + " is not " + std::to_string(720 * scale) + " x " +
                         std::to_string(1280 * scale) + " (header " + hex.str() + ")");
    }
}

int E2eTest::CountMatches(const std::string& text, const std::string& regex)
{
    // Matches are counted without overlap, and a malformed pattern throws std::regex_error.
    const std::regex pattern(regex);
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

void E2eTest::WriteSave(const std::filesystem::path& dir,
                        const std::vector<std::tuple<std::string, int, double>>& values)
{
    // The prefs table must already exist, so a run has to create the save first. Without the table
    // the prepare leaves stmt null, the step returns an error, and the failure names the key.
    sqlite3* db = nullptr;
    const std::string file = (dir / "tenfold.db").string();
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
    {
        // SQLite can hand back a handle even when opening fails, and it still has to be closed.
        sqlite3_close(db);
        throw E2eFailure("cannot open " + file);
    }
    for (const auto& [key, kind, value] : values)
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO "
                           "UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 2, kind);
        // The kind decides whether SQLite stores an integer or a real. Kind 3 is rounded to the
        // nearest integer, while 0 and 1 drop any fraction.
        if (kind == 0 || kind == 1)
            sqlite3_bind_int(stmt, 3, static_cast<int>(value));
        else if (kind == 3)
            sqlite3_bind_int64(stmt, 3, std::llround(value));
        else
            sqlite3_bind_double(stmt, 3, value);
        const int rc = sqlite3_step(stmt);
        // Finalized before the result is checked, because sqlite3_close refuses to close a
        // connection with a live statement.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
        {
            sqlite3_close(db);
            throw E2eFailure("cannot write " + key + " into " + file);
        }
    }
    sqlite3_close(db);
}

std::map<std::string, std::string> E2eTest::ReadSave(const std::filesystem::path& dir,
                                                     const std::string& prefix)
{
    sqlite3* db = nullptr;
    const std::string file = (dir / "tenfold.db").string();
    // Read-only mode doesn't create a missing file, so an absent save fails here instead of
    // reading as one without values.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        sqlite3_close(db);
        throw E2eFailure("cannot open " + file);
    }
    std::map<std::string, std::string> found;
    sqlite3_stmt* stmt = nullptr;
    // Comparing with substr keeps the prefix literal; in a LIKE pattern the underscores of keys
    // such as save_key_jitian_time would match any character.
    sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM prefs WHERE substr(key, 1, length(?1)) = ?1",
                       -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, prefix.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
    {
        // A NULL value comes back as a null pointer and is recorded as empty text.
        const auto* value = sqlite3_column_text(stmt, 1);
        found[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
            value ? reinterpret_cast<const char*>(value) : "";
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return found;
}

} // namespace e2e
