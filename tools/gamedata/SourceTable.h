#pragma once

#include "Diagnostics.h"
#include "TableFormat.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// One cell of a row. An absent cell is not written and reads as the field's default (0 or nothing).
struct FieldValue
{
    bool present = false;
    int64_t integer = 0;
    double real = 0.0;
    std::string text;
    std::vector<int32_t> list;
};

// One row of a table, with the place it came from.
struct SourceRow
{
    SourceLocation origin;
    std::vector<FieldValue> values;

    int32_t Int(size_t field) const { return static_cast<int32_t>(values[field].integer); }
    float Float(size_t field) const { return static_cast<float>(values[field].real); }
    const std::string& Text(size_t field) const { return values[field].text; }
    const std::vector<int32_t>& List(size_t field) const { return values[field].list; }
};

// The rows of one config table before they become a FlatBuffers file: read from CSV files whose header
// names the fields, or filled in by the expanders from parameters.
class SourceTable
{
public:
    explicit SourceTable(const TableFormat& format);

    const TableFormat& GetSpec() const { return *m_format; }
    const std::vector<SourceRow>& GetRows() const { return m_rows; }
    std::vector<SourceRow>& EditRows() { return m_rows; }

    // Appends the rows of one CSV file. The header must name fields of this table (any order, each once);
    // fields without a column stay absent. displayName is the file name used in messages.
    bool LoadCsv(const std::filesystem::path& path, const std::string& displayName, Diagnostics& diagnostics);

    // Appends a row with every field absent; the Set* calls then fill it by field name.
    SourceRow& AddRow(const SourceLocation& origin);
    void SetInt(SourceRow& row, const std::string& field, int64_t value) const;
    void SetFloat(SourceRow& row, const std::string& field, double value) const;
    void SetText(SourceRow& row, const std::string& field, const std::string& value) const;

private:
    bool ParseCell(const std::string& cell, const FieldFormat& field, FieldValue& value,
                   std::string& error) const;
    size_t FieldIndex(const std::string& field) const;

    const TableFormat* m_format;
    std::vector<SourceRow> m_rows;
};
