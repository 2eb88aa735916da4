/*
 * Starts a program with fork and exec, either waiting for its end with the output drained from
 * pipes, or leaving it in the background with the output in files. Both ways meet in ExecCommand,
 * which sets up the child between fork and exec, and StatusOf turns what waitpid reports into one
 * number. The remaining helpers lay out an installed copy, poll a file for text, and query a save
 * through SQLite connections of their own, so a save can be read while the program runs.
 */
#include "ProgramRun.h"

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace programtest
{

namespace
{

const char* Program()
{
    return TENFOLD_BINARY_DIR "/tenfold";
}

int StatusOf(int raw)
{
    // Exit status 1 stays 1; death by SIGKILL gives -9, so the two ranges never overlap.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
}

// In the child: output to the given descriptors, limits applied, then `command` (found on the PATH
// when it names no folder).
[[noreturn]] void ExecCommand(const std::vector<std::string>& command, const Limits& limits,
                              const std::vector<std::string>& env, int out, int err)
{
    // The duplicates lack the close-on-exec flag, so 1 and 2 survive the exec while the pipe ends
    // they came from close.
    dup2(out, 1);
    dup2(err, 2);
    if (int gone[2]; limits.closedOutput && pipe(gone) == 0)
    {
        // With the read end closed first, the program's first write already finds no reader.
        close(gone[0]);
        dup2(gone[1], 1);
        dup2(gone[1], 2);
        std::signal(SIGPIPE, SIG_DFL);
    }
    if (limits.fileSize)
    {
        // An ignored signal stays ignored across exec; a default one is the program's to change.
        std::signal(SIGXFSZ, limits.ignoreFileSizeSignal ? SIG_IGN : SIG_DFL);
        // The hard limit is lowered too, so an unprivileged program cannot raise it again.
        rlimit limit{static_cast<rlim_t>(*limits.fileSize), static_cast<rlim_t>(*limits.fileSize)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // putenv keeps the pointer, not a copy, so the loop must go by reference; the strings live
    // until the exec.
    for (const auto& e : env)
        putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const auto& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached when the exec failed. _exit skips the exit handlers and stdio buffers inherited from
    // the test process; 127 is the shell's status for a command not found.
    _exit(127);
}

// The same with the program and its arguments.
[[noreturn]] void Exec(const std::vector<std::string>& args, const Limits& limits,
                       const std::vector<std::string>& env, int out, int err)
{
    std::vector<std::string> command{Program()};
    command.insert(command.end(), args.begin(), args.end());
    ExecCommand(command, limits, env, out, err);
}

} // namespace

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // A missing file reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Finished RunProgram(const std::vector<std::string>& args, const Limits& limits,
                    const std::vector<std::string>& env)
{
    std::vector<std::string> command{Program()};
    command.insert(command.end(), args.begin(), args.end());
    return RunCommand(command, limits, env);
}

Finished RunCommand(const std::vector<std::string>& command, const Limits& limits,
                    const std::vector<std::string>& env)
{
    // Pipes, not files: a file size limit given to the program must not cut its own output.
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
    {
        ADD_FAILURE() << "no pipes";
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0)
        ExecCommand(command, limits, env, out[1], err[1]);
    // The parent must drop its write ends, or the reads in drain would never see the end of the
    // output.
    close(out[1]);
    close(err[1]);
    Finished done;
    auto drain = [](int fd, std::string& into)
    {
        char buffer[4096];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0)
            into.append(buffer, static_cast<std::size_t>(n));
        close(fd);
    };
    // Both pipes are read at once: read in turn, a program filling the second would block while
    // this side waited on the first.
    std::thread errReader(drain, err[0], std::ref(done.err));
    drain(out[0], done.out);
    errReader.join();
    int raw = 0;
    // Reaped after draining, since a program blocked on a full pipe would never exit.
    waitpid(pid, &raw, 0);
    done.status = StatusOf(raw);
    return done;
}

Running::Running(const std::vector<std::string>& args, const std::filesystem::path& outputDir,
                 const std::vector<std::string>& env, const std::filesystem::path& program)
    : m_err(outputDir / "running.err")
{
    const auto outFile = outputDir / "running.out";
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    m_pid = fork();
    if (m_pid == 0)
    {
        if (program.empty())
            Exec(args, {}, env, out, err);
        std::vector<std::string> command{program.string()};
        command.insert(command.end(), args.begin(), args.end());
        ExecCommand(command, {}, env, out, err);
    }
    close(out);
    close(err);
}

Running::~Running()
{
    // A reaped pid may already belong to another process, and after a failed fork m_pid is -1,
    // which kill takes as every process it may signal.
    if (!m_reaped && m_pid > 0)
    {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

void Running::Signal(int signal) const
{
    kill(m_pid, signal);
}

std::optional<int> Running::Wait(std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        int raw = 0;
        // Checked before the deadline, so a zero timeout still polls once. After a successful Wait
        // there is no child left, and another call runs out its timeout and returns nothing.
        if (waitpid(m_pid, &raw, WNOHANG) == m_pid)
        {
            m_reaped = true;
            return StatusOf(raw);
        }
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string Running::Err() const
{
    return ReadFile(m_err);
}

std::filesystem::path InstallUnder(const std::filesystem::path& prefix)
{
    namespace fs = std::filesystem;
    const fs::path program = prefix / "bin" / "tenfold";
    const fs::path share = prefix / "share" / "tenfold";
    // The prefix must not hold an install yet: the links and copies below throw on names that
    // exist.
    fs::create_directories(program.parent_path());
    fs::create_directories(share);
    // The program finds its share/ from its own path, which a link would hide.
    std::error_code ec;
    fs::create_hard_link(Program(), program, ec);
    // A hard link cannot cross file systems; a prefix on another one gets a copy.
    if (ec)
        fs::copy_file(Program(), program);
    for (const char* folder : {"Image", "Sound", "layout"})
        fs::create_directory_symlink(fs::path(TENFOLD_SOURCE_DIR) / "assets" / folder, share / folder);
    fs::copy(fs::path(TENFOLD_BINARY_DIR) / "assets" / "GameData", share / "GameData");
    return program;
}

bool WaitForText(const std::filesystem::path& file, const std::string& text,
                 std::chrono::milliseconds timeout)
{
    // The whole file is searched at each poll, so text from an earlier run matches too. Unlike
    // Running::Wait, a zero timeout returns false without looking.
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end)
    {
        if (ReadFile(file).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

SaveState ReadSave(const std::filesystem::path& file)
{
    SaveState state;
    sqlite3* db = nullptr;
    // Read-only mode does not create a missing file: the open fails, and the state returns with
    // integrityOk false and the error as its text.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        state.integrity = sqlite3_errmsg(db);
        sqlite3_close(db);
        return state;
    }
    // Waits up to two seconds for a lock the running program holds.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    // A sound database yields the single row "ok"; problems come as other rows. If the statement
    // cannot be prepared there are no rows, and the empty text also counts as failed.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        state.integrity += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    state.integrityOk = state.integrity == "ok";
    std::map<std::string, double> values;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            values[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                sqlite3_column_double(stmt, 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // An amount is a number and a power of 1000: 2.5 with unit 2 is 2,500,000. An absent key reads
    // as 0, so a missing unit multiplies by 1.
    auto big = [&](const std::string& key)
    { return static_cast<long double>(values[key]) * std::pow(1000.0L, values[key + "Unit"]); };
    state.gold = big("save_key_gold");
    state.totalGold = big("save_key_total_gold");
    // A role without a key gets no entry, rather than level 0.
    for (int role = 1; role <= 10; ++role)
        if (auto it = values.find("role_" + std::to_string(role)); it != values.end())
            state.levels[role] = static_cast<int>(it->second);
    return state;
}

std::string DumpSave(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    std::string dump;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* stmt = nullptr;
        // quote() writes each value as an SQL literal, so text '5' and number 5 differ and NULL is
        // still text.
        if (sqlite3_prepare_v2(db, "SELECT key, kind, quote(value) FROM prefs ORDER BY key", -1, &stmt,
                               nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                dump += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + "=" +
                        std::to_string(sqlite3_column_int(stmt, 1)) + ":" +
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)) + "\n";
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    // Empty when the file or table cannot be read, so two unreadable saves compare equal; check
    // for an empty dump first.
    return dump;
}

} // namespace programtest
