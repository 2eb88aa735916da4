#pragma once
// An append-only file of JSON records, one per line, in the application's data directory. Each record
// is written and flushed at once, so a crash loses at most the line being written. Without a data
// directory (tests that set none) or when the file cannot be opened, records are dropped with one
// warning naming the file.

#include <nlohmann/json.hpp>
#include <string>

namespace platform
{

class JsonLinesFile
{
public:
    explicit JsonLinesFile(std::string fileName) : m_fileName(std::move(fileName)) {}

    // Adds "time" (local time, "YYYY-MM-DDTHH:MM:SS") in front of the record's own fields.
    void Append(const nlohmann::ordered_json& record);

    const std::string& FileName() const { return m_fileName; }

private:
    std::string m_fileName;
    bool m_warned = false;
};

} // namespace platform
