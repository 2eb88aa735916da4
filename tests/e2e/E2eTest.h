#pragma once
// The end-to-end fixture: runs the real program (built beside this driver) on a data directory of its
// own under <build>/tests/e2e/, and reads what it printed and left behind. Helpers that find the run
// unusable (wrong exit status, no printed state, a missing file) throw E2eFailure, which stops the case
// with the message, the program's output included; checks of values are ordinary EXPECTs.

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace e2e
{

struct E2eFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// What one run of a program did.
struct ProgramRun
{
    // The exit status, or -signal when a signal ended it.
    int exitCode = -1;
    std::string out;
    std::string err;

    std::string Output() const { return "\nstdout:\n" + out + "\nstderr:\n" + err; }
};

class E2eTest : public ::testing::Test
{
public:
    // The program on the tests' fixture tables, or, after UseShippedTables, the one built on the shipped
    // tables (for the cases that hold the shipped data to the rules).
    const std::filesystem::path& Program() const { return m_program; }
    void UseShippedTables();
    static std::filesystem::path ScriptsDir();
    // Where the data directories go: <build>/tests/e2e.
    static std::filesystem::path DataRoot();

    // Runs `command` (a path and its arguments) with this case's environment; waits for it to end.
    ProgramRun RunCommand(const std::vector<std::string>& command) const;
    // Runs the game; throws unless it exits with `expectedExit`. `what` names the run in the message
    // (the arguments when empty).
    ProgramRun Run(const std::vector<std::string>& args, int expectedExit = 0,
                   const std::string& what = "") const;
    // The JSON state a --print-state run printed on stdout; throws when there is none.
    static nlohmann::json State(const ProgramRun& run, const std::string& what = "the run");

    // SDL on its dummy video and audio drivers, so no display or sound card is needed.
    void UseDummySdl();
    void SetEnv(const std::string& name, const std::string& value) { m_env[name] = value; }

    // DataRoot()/name, removed with everything in it.
    static std::filesystem::path FreshDir(const std::string& name);
    static std::string ReadFile(const std::filesystem::path& path);
    static void WriteFile(const std::filesystem::path& path, const std::string& text);
    // Copies the script `name` from ScriptsDir() to `to`, each key of `fill` (such as "${SHOTS}") replaced.
    static std::filesystem::path CopyScript(const std::string& name, const std::filesystem::path& to,
                                            const std::map<std::string, std::string>& fill);
    // Throws unless `file` is a PNG at the 720 x 1280 design size times `scale`, read from its header.
    // `more` is added to the message for a missing file (what the program said, say).
    static void ExpectDesignPng(const std::filesystem::path& file, const std::string& what,
                                const std::string& more = "", int scale = 1);
    // Writes values into the save database of data directory `dir` as the store keeps them (kind 0 a
    // bool, 1 a 32-bit integer, 2 a float, 3 a 64-bit integer, 4 a double); a big number is a double
    // under its key and an integer under the key + "Unit".
    static void WriteSave(const std::filesystem::path& dir,
                          const std::vector<std::tuple<std::string, int, double>>& values);
    // Every value of that save whose key starts with `prefix`, as SQLite's text of it.
    static std::map<std::string, std::string> ReadSave(const std::filesystem::path& dir,
                                                       const std::string& prefix);
    // How many times `regex` (ECMAScript) matches in `text`.
    static int CountMatches(const std::string& text, const std::string& regex);
    static bool Matches(const std::string& text, const std::string& regex)
    {
        return CountMatches(text, regex) > 0;
    }

private:
    std::filesystem::path m_program = TENFOLD_PROGRAM;
    std::map<std::string, std::string> m_env;
};

} // namespace e2e
