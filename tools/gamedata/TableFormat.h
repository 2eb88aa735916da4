#pragma once

#include <string>
#include <vector>

// The column types of the config tables, as the game reads them.
enum class FieldType
{
    Byte,
    Short,
    Int,
    Float,
    String,
    IntVector,
};

struct FieldFormat
{
    std::string name;
    FieldType type;
};

// One of the 19 config tables: its file stem, whether rows are found by binary search on field 0, and
// its fields in id order. The list mirrors the schemas in src/data/schemas/ and is in load order.
class TableFormat
{
public:
    TableFormat(std::string stem, bool keyed, std::vector<FieldFormat> fields);

    const std::string& GetStem() const { return m_stem; }
    std::string GetFileName() const { return m_stem + ".fpb"; }
    bool IsKeyed() const { return m_keyed; }
    const std::vector<FieldFormat>& GetFields() const { return m_fields; }
    // -1 when the table has no field of that name.
    int FindField(const std::string& name) const;

    static const std::vector<TableFormat>& All();
    static const TableFormat& Get(const std::string& stem);

private:
    std::string m_stem;
    bool m_keyed;
    std::vector<FieldFormat> m_fields;
};
