/*
 * Reads a CSV file whole into memory, then splits it into records in one pass over the characters.
 * Load chains ReadFile and Parse and turns a failure of either into one diagnostic, so parsing
 * stops at the first error. Parse appends to the caller's records without clearing them, and
 * records ended before an error stay there.
 */
#include "CsvReader.h"

#include <fstream>
#include <sstream>

bool CsvReader::Parse(const std::string& text, std::vector<CsvRecord>& records, int& errorLine,
                      std::string& error)
{
    size_t pos = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
    {
        pos = 3;
    }
    int line = 1;
    CsvRecord record;
    record.line = line;
    std::string cell;
    // Tells a blank line from a record whose cell is empty: a line holding only "" or a comma
    // still counts, though the cell text is empty.
    bool cellStarted = false; // the record has at least one character or separator
    auto endRecord = [&]()
    {
        if (cellStarted || !cell.empty() || !record.fields.empty())
        {
            record.fields.push_back(cell);
            records.push_back(record);
        }
        record = CsvRecord();
        cell.clear();
        cellStarted = false;
    };
    while (pos < text.size())
    {
        char c = text[pos];
        // A quote opens a quoted cell only at the very start of a cell; one met later in unquoted
        // text falls through to the error below.
        if (c == '"' && cell.empty() && (!cellStarted || pos == 0 || text[pos - 1] == ','))
        {
            // Quoted cell: runs to the closing quote; "" is one quote.
            int startLine = line;
            ++pos;
            cellStarted = true;
            bool closed = false;
            while (pos < text.size())
            {
                char q = text[pos];
                if (q == '"')
                {
                    // Looks one character ahead, so "a""b" gives a"b and the scan goes on inside
                    // the cell.
                    if (pos + 1 < text.size() && text[pos + 1] == '"')
                    {
                        cell += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    closed = true;
                    break;
                }
                if (q == '\n')
                {
                    // Line breaks inside quotes stay in the cell but still count, which keeps
                    // later line numbers right.
                    ++line;
                }
                cell += q;
                ++pos;
            }
            if (!closed)
            {
                // Reports where the quote opened, since by now the scan has run to the end of the
                // text.
                errorLine = startLine;
                error = "quoted cell is never closed";
                return false;
            }
            if (pos < text.size() && text[pos] != ',' && text[pos] != '\n' && text[pos] != '\r')
            {
                errorLine = line;
                error = "text after the closing quote of a cell";
                return false;
            }
            continue;
        }
        if (c == ',')
        {
            record.fields.push_back(cell);
            cell.clear();
            cellStarted = true;
            ++pos;
            continue;
        }
        // Drops only the CR of a CRLF, leaving the LF to end the record; a lone CR is kept as cell
        // text.
        if (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
        {
            ++pos;
            continue;
        }
        if (c == '\n')
        {
            endRecord();
            ++line;
            // Set after endRecord, which resets the record and its line to 0.
            record.line = line;
            ++pos;
            continue;
        }
        if (c == '"')
        {
            errorLine = line;
            error = "quote inside an unquoted cell (quote the whole cell and double the quote)";
            return false;
        }
        cell += c;
        cellStarted = true;
        ++pos;
    }
    // Ends a last record that has no line break; after a final line break this adds nothing.
    endRecord();
    return true;
}

bool CsvReader::ReadFile(const std::filesystem::path& path, std::string& text)
{
    // Binary mode hands Parse the bytes unchanged, line endings included.
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool CsvReader::Load(const std::filesystem::path& path, const std::string& displayName,
                     std::vector<CsvRecord>& records, Diagnostics& diagnostics)
{
    std::string text;
    if (!ReadFile(path, text))
    {
        diagnostics.Error({displayName, 0, ""}, "", "cannot read the file");
        return false;
    }
    int errorLine = 0;
    std::string error;
    if (!Parse(text, records, errorLine, error))
    {
        diagnostics.Error({displayName, errorLine, ""}, "", error);
        return false;
    }
    return true;
}
