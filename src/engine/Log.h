#pragma once
// Log: the one logging facade of the engine and the game, three levels, through spdlog.
// Lines go to the console and, once OpenFile was called, to a log file in the data directory.
// Tests read what was written with LogCapture.

#include <filesystem>
#include <spdlog/fmt/fmt.h>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class LogLevel
{
    Info,
    Warning,
    Error,
};

class Log
{
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    template <typename... Args> static void Info(fmt::format_string<Args...> f, Args&&... args)
    {
        Info(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> f, Args&&... args)
    {
        Warning(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> f, Args&&... args)
    {
        Error(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }

    // Adds a file sink at `path` (created with its folders). Returns false and logs when it cannot.
    static bool OpenFile(const std::filesystem::path& path);
    // Console output on or off (tests keep it quiet); the file and captures still receive lines.
    static void SetConsole(bool enabled);
};

struct LogLine
{
    LogLevel level;
    std::string text;
};

// Collects every line logged while it lives. Not nested-safe across threads; the game logs from the main
// thread only.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const;
    // Number of captured lines containing `fragment` (at any level, or at `level` only).
    int Count(std::string_view fragment) const;
    int Count(LogLevel level, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    void Clear();

private:
    struct Impl;
    Impl* m_impl;
};

} // namespace engine
