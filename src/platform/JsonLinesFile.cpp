/*
 * Appends records as single JSON lines stamped with the local time, and moves a full file aside
 * under a second name. Append builds the whole line first, because RotateIfFull needs its size
 * before the file is opened. The size is kept in m_bytes between calls, so the disk is asked only
 * for a new path. All failures share m_warned, so an instance warns once.
 */
#include "platform/JsonLinesFile.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <cstdio>
#include <fstream>

namespace platform
{

namespace
{

std::string LocalTimeText()
{
    const engine::LocalDateTime t = engine::FromTicks(engine::Runtime::Clock().NowTicks());
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

} // namespace

void JsonLinesFile::Append(const nlohmann::ordered_json& record)
{
    const auto& dir = engine::Runtime::App().DataDirectory();
    if (dir.empty())
    {
        if (!m_warned)
            engine::Log::Warning("{}: no data directory; its records are not kept", m_fileName);
        m_warned = true;
        return;
    }
    nlohmann::ordered_json line;
    line["time"] = LocalTimeText();
    // A record with its own "time" key replaces the stamp, which keeps its first place.
    for (const auto& [key, value] : record.items())
        line[key] = value;
    const std::string text = line.dump() + '\n';
    const std::filesystem::path path = dir / m_fileName;
    RotateIfFull(path, text.size());
    // Binary mode keeps the newline one byte on every platform, so the counted size matches the
    // file.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
    // Flushed before the test, so a failed write shows in the stream state and is not counted.
    out.flush();
    if (out)
        *m_bytes += text.size();
    if (!out && !m_warned)
    {
        m_warned = true;
        engine::Log::Warning("{}: cannot be written; its records are dropped", (dir / m_fileName).string());
    }
}

std::string JsonLinesFile::PreviousFileName() const
{
    // "events.jsonl" becomes "events.1.jsonl".
    const std::filesystem::path name(m_fileName);
    return (name.stem().string() + ".1") + name.extension().string();
}

void JsonLinesFile::RotateIfFull(const std::filesystem::path& path, std::uintmax_t lineBytes)
{
    std::error_code error;
    if (!m_bytes || m_bytesOf != path)
    {
        m_bytesOf = path;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        m_bytes = error ? 0 : size;
    }
    // With a bound of 1000 and 950 bytes written, a 50-byte line still fits and 51 bytes rotate.
    // An empty file is never moved, so a line longer than the bound is still written.
    if (*m_bytes == 0 || *m_bytes + lineBytes <= m_maxBytes)
        return;
    const std::filesystem::path previous = path.parent_path() / PreviousFileName();
    std::filesystem::rename(path, previous, error);
    if (error)
    {
        // Kept growing rather than losing records; said once.
        if (!m_warned)
            engine::Log::Warning("{}: cannot be moved to {} ({}); it grows past its bound", path.string(),
                                 previous.string(), error.message());
        m_warned = true;
    }
    // After a failed move too: the next try comes after another full file, not at every record.
    m_bytes = 0;
}

} // namespace platform
