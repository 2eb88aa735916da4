#pragma once

#include "Diagnostics.h"

#include <filesystem>
#include <string>
#include <vector>

// One record of a CSV file and the line on which it starts (a quoted cell may span lines).
struct CsvRecord
{
    int line = 0;
    std::vector<std::string> fields;
};

// A small RFC 4180 reader: comma-separated cells, records ended by LF or CRLF, cells in double quotes
// may hold commas, line breaks and doubled quotes. A UTF-8 byte order mark is skipped and blank lines are
// ignored. On malformed input Parse returns false with the line and a reason.
class CsvReader
{
public:
    static bool Parse(const std::string& text, std::vector<CsvRecord>& records, int& errorLine,
                      std::string& error);
    static bool ReadFile(const std::filesystem::path& path, std::string& text);
    // Reads and parses a whole file. A file that cannot be read, or the line where it stops parsing, is
    // reported under displayName.
    static bool Load(const std::filesystem::path& path, const std::string& displayName,
                     std::vector<CsvRecord>& records, Diagnostics& diagnostics);
};
