#include "e2e/E2eTest.h"

#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace e2e
{

std::filesystem::path E2eTest::Program()
{
    return TENFOLD_PROGRAM;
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
    // Everything the child needs is built before the fork.
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e)
    {
        const std::string entry = *e;
        if (!m_env.count(entry.substr(0, entry.find('='))))
            envText.push_back(entry);
    }
    for (const auto& [name, value] : m_env)
        envText.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : envText)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> argText = command;
    std::vector<char*> argv;
    for (std::string& arg : argText)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        throw E2eFailure("cannot make pipes for " + command[0]);
    const pid_t pid = fork();
    if (pid < 0)
        throw E2eFailure("cannot start " + command[0]);
    if (pid == 0)
    {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(outPipe[1]);
        close(errPipe[0]);
        close(errPipe[1]);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);

    ProgramRun run;
    std::array<pollfd, 2> fds = {pollfd{outPipe[0], POLLIN, 0}, pollfd{errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0)
    {
        if (poll(fds.data(), fds.size(), -1) < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i)
        {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[65536];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0)
            {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            }
            else
            {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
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
    const nlohmann::json state = nlohmann::json::parse(run.out, nullptr, false);
    if (state.is_discarded() || !state.is_object())
        throw E2eFailure(what + " printed no JSON state:\n" + run.out + "\nstderr:\n" + run.err);
    return state;
}

std::filesystem::path E2eTest::FreshDir(const std::string& name)
{
    const std::filesystem::path dir = DataRoot() / name;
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
    for (const auto& [key, value] : fill)
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    WriteFile(to, text);
    return to;
}

void E2eTest::ExpectDesignPng(const std::filesystem::path& file, const std::string& what,
                              const std::string& more)
{
    if (!std::filesystem::exists(file))
        throw E2eFailure("no " + what + " written" + more);
    const std::string bytes = ReadFile(file);
    // Width and height, big-endian, at bytes 16 to 23 of the header chunk.
    static const std::string DESIGN_SIZE = {0, 0, 2, static_cast<char>(0xd0), 0, 0, 5, 0};
    if (bytes.size() < 24 || bytes.compare(16, 8, DESIGN_SIZE) != 0)
    {
        std::ostringstream hex;
        for (std::size_t i = 16; i < 24 && i < bytes.size(); ++i)
        {
            static const char* DIGITS = "0123456789abcdef";
            const auto b = static_cast<unsigned char>(bytes[i]);
            hex << DIGITS[b >> 4] << DIGITS[b & 15];
        }
        throw E2eFailure(what + " is not 720 x 1280 (header " + hex.str() + ")");
    }
}

int E2eTest::CountMatches(const std::string& text, const std::string& regex)
{
    const std::regex pattern(regex);
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

} // namespace e2e
