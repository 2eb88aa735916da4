/*
 * Holds a table's rows in memory, with one cell per field of the TableFormat in each row. Rows
 * arrive either through LoadCsv, which maps header names to field indexes and parses each cell by
 * its field's type, or through AddRow followed by the Set* calls. Both ways fill the same
 * FieldValue members, so later readers need not know where a row came from. CSV problems are
 * reported as diagnostics, while an unknown name in a Set* call throws.
 */
#include "SourceTable.h"

#include "CsvReader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace
{
// Strips spaces and tabs only; a text made up of nothing else becomes empty.
std::string Trim(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
    {
        return "";
    }
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// The whole text as one number; a leading '+' is allowed, which from_chars alone refuses.
template <typename Number> bool ParseNumber(const std::string& text, Number& value)
{
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+')
    {
        ++begin;
    }
    auto result = std::from_chars(begin, end, value);
    // Requiring ptr to reach the end refuses trailing characters: "12.5" read as an integer stops
    // at the dot and fails.
    return result.ec == std::errc() && result.ptr == end && begin != end;
}

std::pair<int64_t, int64_t> IntegerRange(FieldType type)
{
    switch (type)
    {
    case FieldType::Byte:
        return {std::numeric_limits<int8_t>::min(), std::numeric_limits<int8_t>::max()};
    case FieldType::Short:
        return {std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()};
    // ParseCell handles strings, floats and lists before it asks for a range, so here this case
    // serves the 32-bit integers.
    default:
        return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    }
}

// Strings end up in FlatBuffers, whose readers expect UTF-8.
bool IsValidUtf8(const std::string& text)
{
    // The top bits of a lead byte tell how many continuation bytes follow, and each of those must
    // begin with the bits 10. For C3 A9, C3 >> 5 is 6, so one more byte is expected, and A9 >> 6
    // is 2, so it fits. A continuation byte in lead position matches no case and is refused.
    size_t i = 0;
    while (i < text.size())
    {
        auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        if (c >= 0x80)
        {
            if ((c >> 5) == 0x6)
            {
                extra = 1;
            }
            else if ((c >> 4) == 0xE)
            {
                extra = 2;
            }
            else if ((c >> 3) == 0x1E)
            {
                extra = 3;
            }
            else
            {
                return false;
            }
        }
        // The sequence is cut off by the end of the text; without this test the loop below would
        // read past it.
        if (i + extra >= text.size() && extra > 0)
        {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k)
        {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2)
            {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}
} // namespace

// Keeps a pointer to the format, which must outlive the table.
SourceTable::SourceTable(const TableFormat& format) : m_format(&format) {}

bool SourceTable::LoadCsv(const std::filesystem::path& path, const std::string& displayName,
                          Diagnostics& diagnostics)
{
    std::vector<CsvRecord> records;
    if (!CsvReader::Load(path, displayName, records, diagnostics))
    {
        return false;
    }
    if (records.empty())
    {
        diagnostics.Error({displayName, 0, ""}, "", "the file has no header line");
        return false;
    }
    // Header: map each column to a field.
    const CsvRecord& header = records.front();
    std::vector<int> columnField;
    std::vector<bool> seen(m_format->GetFields().size(), false);
    bool ok = true;
    for (const std::string& rawName : header.fields)
    {
        std::string name = Trim(rawName);
        int field = m_format->FindField(name);
        if (field < 0)
        {
            diagnostics.Error({displayName, header.line, ""}, name,
                              "no such field in " + m_format->GetStem() + " (the header names the fields)");
            ok = false;
        }
        else if (seen[static_cast<size_t>(field)])
        {
            diagnostics.Error({displayName, header.line, ""}, name, "column given twice");
            ok = false;
        }
        else
        {
            seen[static_cast<size_t>(field)] = true;
        }
        // An unknown name pushes -1 to keep columns aligned, but the function returns before any
        // row could use that as an index.
        columnField.push_back(field);
    }
    if (!ok)
    {
        return false;
    }
    std::string error;
    for (size_t r = 1; r < records.size(); ++r)
    {
        const CsvRecord& record = records[r];
        SourceLocation where{displayName, record.line, ""};
        // columnField has one entry per header column, so a row of another width cannot be mapped.
        // It is skipped and the remaining rows are still checked.
        if (record.fields.size() != header.fields.size())
        {
            diagnostics.Error(where, "",
                              "has " + std::to_string(record.fields.size()) + " cells, the header has " +
                                  std::to_string(header.fields.size()));
            ok = false;
            continue;
        }
        // Bad cells do not remove the row, so after a false result the table may hold rows that
        // are only partly filled.
        SourceRow& row = AddRow(where);
        for (size_t c = 0; c < record.fields.size(); ++c)
        {
            const FieldFormat& field = m_format->GetFields()[static_cast<size_t>(columnField[c])];
            if (!ParseCell(record.fields[c], field, row.values[static_cast<size_t>(columnField[c])], error))
            {
                diagnostics.Error(where, field.name, error);
                ok = false;
            }
        }
    }
    return ok;
}

bool SourceTable::ParseCell(const std::string& cell, const FieldFormat& field, FieldValue& value,
                            std::string& error) const
{
    if (field.type == FieldType::String)
    {
        if (!IsValidUtf8(cell))
        {
            error = "text is not valid UTF-8";
            return false;
        }
        // Text is stored untrimmed, so a string cell holding only blanks counts as present.
        value.present = !cell.empty();
        value.text = cell;
        return true;
    }
    std::string text = Trim(cell);
    if (text.empty())
    {
        return true; // absent: the field reads as 0
    }
    value.present = true;
    if (field.type == FieldType::Float)
    {
        // from_chars also accepts "inf" and "nan", hence the finite test. The limit is checked on
        // the double because the value is narrowed to float later.
        if (!ParseNumber(text, value.real) || !std::isfinite(value.real) ||
            std::fabs(value.real) > std::numeric_limits<float>::max())
        {
            error = "\"" + text + "\" is not a 32-bit floating-point number";
            return false;
        }
        return true;
    }
    if (field.type == FieldType::IntVector)
    {
        // A list of integers separated by spaces or semicolons, e.g. "1001 1002".
        size_t pos = 0;
        while (pos < text.size())
        {
            size_t end = text.find_first_of(" ;", pos);
            if (end == std::string::npos)
            {
                end = text.size();
            }
            std::string item = text.substr(pos, end - pos);
            pos = end + 1;
            // Two separators in a row yield an empty item: "1001; 1002" splits into "1001", "" and
            // "1002", and the middle one is dropped.
            if (item.empty())
            {
                continue;
            }
            int64_t number = 0;
            if (!ParseNumber(item, number) || number < std::numeric_limits<int32_t>::min() ||
                number > std::numeric_limits<int32_t>::max())
            {
                error = "\"" + item + "\" is not a 32-bit integer";
                return false;
            }
            value.list.push_back(static_cast<int32_t>(number));
        }
        return true;
    }
    auto [low, high] = IntegerRange(field.type);
    if (!ParseNumber(text, value.integer))
    {
        error = "\"" + text + "\" is not an integer";
        return false;
    }
    // Parsing into 64 bits first lets 300 in a Byte field be reported as out of range instead of
    // wrapping.
    if (value.integer < low || value.integer > high)
    {
        error = text + " is out of range " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    return true;
}

// Sizes the row to the format's field count, so any field index is valid in it. The returned
// reference lasts only until the next AddRow, which may move the rows.
SourceRow& SourceTable::AddRow(const SourceLocation& origin)
{
    SourceRow row;
    row.origin = origin;
    row.values.resize(m_format->GetFields().size());
    m_rows.push_back(std::move(row));
    return m_rows.back();
}

size_t SourceTable::FieldIndex(const std::string& field) const
{
    int index = m_format->FindField(field);
    if (index < 0)
    {
        // Field names passed to the Set* calls come from code, not from input files, so a wrong
        // one is thrown instead of reported.
        throw std::logic_error("no field " + field + " in " + m_format->GetStem());
    }
    return static_cast<size_t>(index);
}

// Checks neither the range nor the declared type of the field. A type mismatch shows up when
// TableBuilder reads the cell.
void SourceTable::SetInt(SourceRow& row, const std::string& field, int64_t value) const
{
    FieldValue& cell = row.values[FieldIndex(field)];
    cell.present = true;
    cell.integer = value;
}

void SourceTable::SetFloat(SourceRow& row, const std::string& field, double value) const
{
    FieldValue& cell = row.values[FieldIndex(field)];
    cell.present = true;
    cell.real = value;
}

void SourceTable::SetText(SourceRow& row, const std::string& field, const std::string& value) const
{
    FieldValue& cell = row.values[FieldIndex(field)];
    // Empty text counts as absent, the same rule ParseCell applies.
    cell.present = !value.empty();
    cell.text = value;
}
