#pragma once

#include <string>
#include <vector>

// Where a table row came from: a source file, the line of its record (0 when the row was expanded from
// parameters) and, for expanded rows, a short description such as "role 3 cost segment 12".
struct SourceLocation
{
    std::string file;
    int line = 0;
    std::string detail;

    std::string ToString() const;
};

// The errors and warnings of one data build. Every message names the file, the row and the field, so a
// designer can find the cell to fix: "invest_data.csv:12: Cost: must be above 0".
class Diagnostics
{
public:
    void Error(const SourceLocation& where, const std::string& field, const std::string& message);
    void Warning(const SourceLocation& where, const std::string& field, const std::string& message);

    bool HasErrors() const { return !m_errors.empty(); }
    const std::vector<std::string>& GetErrors() const { return m_errors; }
    const std::vector<std::string>& GetWarnings() const { return m_warnings; }

private:
    static std::string Format(const SourceLocation& where, const std::string& field,
                              const std::string& message);

    std::vector<std::string> m_errors;
    std::vector<std::string> m_warnings;
};
