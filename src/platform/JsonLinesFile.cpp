/*
 * Appends one timestamped JSON object per call and reopens the file each time, so no handle stays
 * open between records. Both failure paths share m_warned, so an instance warns once at most and
 * later losses are silent.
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
    // Zero padding keeps the fields at a fixed width: 9:05:03 is written as "T09:05:03".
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
    // A field of the record that is itself called "time" replaces the stamp but keeps its place in
    // front.
    for (const auto& [key, value] : record.items())
        line[key] = value;
    std::ofstream out(dir / m_fileName, std::ios::binary | std::ios::app);
    out << line.dump() << '\n';
    out.flush();
    if (!out && !m_warned)
    {
        m_warned = true;
        engine::Log::Warning("{}: cannot be written; its records are dropped", (dir / m_fileName).string());
    }
}

} // namespace platform
