/*
 * Sends every message through one process-wide spdlog logger whose sinks are the console, at most
 * one file and any living captures. The public calls go through Write, which holds the state's
 * mutex while the sinks run; code that changes the sink list takes the same mutex. That mutex is
 * not recursive, so nothing may log while holding it. A LogCapture adds its own sink on
 * construction and takes it out again on destruction.
 */
#include "engine/Log.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <system_error>

namespace engine
{

namespace
{

// Folds spdlog's levels into three: critical counts as Error, trace and debug count as Info.
LogLevel FromSpdlog(spdlog::level::level_enum level)
{
    if (level >= spdlog::level::err)
        return LogLevel::Error;
    if (level == spdlog::level::warn)
        return LogLevel::Warning;
    return LogLevel::Info;
}

// Hands every line to a LogCapture; the text is the message alone, without time or level.
class CaptureSink : public spdlog::sinks::base_sink<std::mutex>
{
public:
    explicit CaptureSink(std::vector<LogLine>* lines) : m_lines(lines) {}

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        // The payload is a view without a terminating zero, so its size is passed along.
        m_lines->push_back({FromSpdlog(msg.level), std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}

private:
    std::vector<LogLine>* m_lines;
};

// One logger for the process. Sinks change only under m_mutex, which every line also holds, so a
// capture never receives half a line or a line after it was removed.
struct LogState
{
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    spdlog::sink_ptr console;
    spdlog::sink_ptr file;

    LogState()
    {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("tenfold", spdlog::sinks_init_list{console});
        logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        logger->set_level(spdlog::level::info);
        // Every line reaches the file at once, so a crash or a kill keeps the lines before it.
        logger->flush_on(spdlog::level::info);
    }
};

// Never destroyed: managers may still log while the process exits.
LogState& State()
{
    // A local static is set up once even when two threads log first at the same moment.
    static LogState* state = new LogState();
    return *state;
}

void Write(spdlog::level::level_enum level, std::string_view message)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The message is an argument and not the format, so braces in it are printed as they are.
    s.logger->log(level, "{}", message);
}

} // namespace

void Log::Info(std::string_view message)
{
    Write(spdlog::level::info, message);
}
void Log::Warning(std::string_view message)
{
    Write(spdlog::level::warn, message);
}
void Log::Error(std::string_view message)
{
    Write(spdlog::level::err, message);
}

bool Log::OpenFile(const std::filesystem::path& path)
{
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    spdlog::sink_ptr sink;
    try
    {
        // False means append: lines of earlier runs stay in the file.
        sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), false);
        // The logger's own pattern reached only the sinks it had at that time, so a later sink
        // needs it set here.
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    }
    catch (const spdlog::spdlog_ex& e)
    {
        // Error takes the state's mutex, which is why the sink is built before the lock below.
        Error("cannot open log file '{}': {}", path.string(), e.what());
        return false;
    }
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    auto& sinks = s.logger->sinks();
    // A second call replaces the earlier file; when opening fails, the earlier one stays in use.
    if (s.file)
        sinks.erase(std::remove(sinks.begin(), sinks.end(), s.file), sinks.end());
    s.file = sink;
    sinks.push_back(sink);
    return true;
}

void Log::SetConsole(bool enabled)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The sink stays in the list and only its level changes: trace lets everything through, off
    // nothing.
    s.console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

struct LogCapture::Impl
{
    std::vector<LogLine> lines;
    spdlog::sink_ptr sink;
};

LogCapture::LogCapture() : m_impl(new Impl)
{
    // The sink keeps a bare pointer to the lines, so Impl must outlive its place in the logger.
    m_impl->sink = std::make_shared<CaptureSink>(&m_impl->lines);
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.logger->sinks().push_back(m_impl->sink);
}

LogCapture::~LogCapture()
{
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        auto& sinks = s.logger->sinks();
        // Taken out under the lock before Impl is deleted, so no later line is written into freed
        // memory.
        sinks.erase(std::remove(sinks.begin(), sinks.end(), m_impl->sink), sinks.end());
    }
    delete m_impl;
}

const std::vector<LogLine>& LogCapture::Lines() const
{
    return m_impl->lines;
}

// Counts lines, not occurrences: a line holding the fragment twice counts once, and an empty
// fragment matches every line.
int LogCapture::Count(std::string_view fragment) const
{
    return static_cast<int>(std::count_if(m_impl->lines.begin(), m_impl->lines.end(),
                                          [&](const LogLine& l)
                                          { return l.text.find(fragment) != std::string::npos; }));
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const
{
    return static_cast<int>(std::count_if(
        m_impl->lines.begin(), m_impl->lines.end(),
        [&](const LogLine& l) { return l.level == level && l.text.find(fragment) != std::string::npos; }));
}

void LogCapture::Clear()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    m_impl->lines.clear();
}

} // namespace engine
