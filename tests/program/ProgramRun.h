#pragma once
// Runs the real program (the tenfold binary of this build) as a player or a system would: in the
// foreground with its output collected, or in the background to be signalled or killed; and reads what
// it left in its save database.

#include "support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace programtest
{

struct Limits
{
    // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored so a write past it fails as on a full disk.
    std::optional<long> fileSize;
    // Off: SIGXFSZ keeps its default (the process is killed by it) unless the program ignores it itself,
    // as a shell's `ulimit -f` leaves it.
    bool ignoreFileSizeSignal = true;
    // Standard output and error go to a pipe nobody reads any more (`tenfold ... | head` after head
    // ended), with SIGPIPE at its default.
    bool closedOutput = false;
};

struct Finished
{
    // The exit status, or -signal when a signal ended it.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program with `args` and waits for it. `env` entries ("NAME=value") are added.
Finished RunProgram(const std::vector<std::string>& args, const Limits& limits = {},
                    const std::vector<std::string>& env = {});
// The same for any command: its path (or a name found on the PATH) and its arguments.
Finished RunCommand(const std::vector<std::string>& command, const Limits& limits = {},
                    const std::vector<std::string>& env = {});

// A program running in the background; its output goes to files under `outputDir`.
class Running
{
public:
    // `program` empty: the tenfold of this build.
    Running(const std::vector<std::string>& args, const std::filesystem::path& outputDir,
            const std::vector<std::string>& env = {}, const std::filesystem::path& program = {});
    ~Running(); // kills it (SIGKILL) if it still runs
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    pid_t Pid() const { return m_pid; }
    void Signal(int signal) const;
    // The status as in Finished, or nothing when it still ran after `timeout`.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    std::string Err() const;

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
    std::filesystem::path m_err;
};

// The program of this build installed under `prefix` as an installed copy finds its files:
// bin/tenfold, and share/tenfold/ with the sprites, sounds and layouts of the source tree and a copy of
// the built tables that the caller may damage. The program path.
std::filesystem::path InstallUnder(const std::filesystem::path& prefix);

// Waits until `file` contains `text` (true) or `timeout` passed (false).
bool WaitForText(const std::filesystem::path& file, const std::string& text,
                 std::chrono::milliseconds timeout);

// What the save database at `file` holds, read through a read-only connection.
struct SaveState
{
    bool integrityOk = false;
    std::string integrity;
    long double gold = 0;
    long double totalGold = 0;
    std::map<int, int> levels; // role type -> level, for the keys present
};
SaveState ReadSave(const std::filesystem::path& file);
// Every row of the prefs table as "key=kind:value" lines, sorted.
std::string DumpSave(const std::filesystem::path& file);

using Folder = TempFolder;

std::string ReadFile(const std::filesystem::path& file);

} // namespace programtest
