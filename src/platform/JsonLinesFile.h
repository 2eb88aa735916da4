#pragma once
// An append-only file of JSON records, one per line, in the application's data directory. Each record
// is written and flushed at once, so a crash loses at most the line being written. Without a data
// directory (tests that set none) or when the file cannot be opened, records are dropped with one
// warning naming the file.
//
// The file is bounded: once it holds MAX_BYTES it becomes "<stem>.1.jsonl" (replacing the one before)
// and a new file starts, so the two together always hold at least the last MAX_BYTES of records (three
// weeks and more of play at a day's tens of kilobytes) and never more than twice that.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform
{

class JsonLinesFile
{
public:
    static constexpr std::uintmax_t MAX_BYTES = 1u << 20;

    explicit JsonLinesFile(std::string fileName, std::uintmax_t maxBytes = MAX_BYTES)
        : m_fileName(std::move(fileName)), m_maxBytes(maxBytes)
    {
    }

    // Adds "time" (local time, "YYYY-MM-DDTHH:MM:SS") in front of the record's own fields.
    void Append(const nlohmann::ordered_json& record);

    const std::string& FileName() const { return m_fileName; }
    // "analytics_app.1.jsonl" beside "analytics_app.jsonl": the records before the last rotation.
    std::string PreviousFileName() const;

private:
    // Moves a full file aside before `lineBytes` more are written to `path`.
    void RotateIfFull(const std::filesystem::path& path, std::uintmax_t lineBytes);

    std::string m_fileName;
    std::uintmax_t m_maxBytes;
    // Bytes in the file as this run knows them: read once from the disk, then counted.
    std::optional<std::uintmax_t> m_bytes;
    std::filesystem::path m_bytesOf;
    bool m_warned = false;
};

} // namespace platform
