// The data tool declares each table's columns in its formats; the game reads them through the schemas
// under src/data/schemas/. These cases hold the two to the same tables, fields, ids, types and keys, by
// parsing the schema files with the FlatBuffers schema parser.

#include "TableFormat.h"

#include <filesystem>
#include <flatbuffers/idl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
fs::path SchemaDir()
{
    return fs::path(TENFOLD_SOURCE_DIR) / "src" / "data" / "schemas";
}

std::string ReadText(const fs::path& path)
{
    // A file that can't be opened isn't reported here: the result is then an empty string, so the
    // caller checks first that it exists.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Upper(std::string text)
{
    // The cast is needed because std::toupper is undefined for negative values other than EOF.
    // Underscores pass through: "sample_data" becomes "SAMPLE_DATA".
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The format's field type as the schema parser spells a field's type.
bool SameType(FieldType type, const flatbuffers::Type& schema)
{
    using flatbuffers::BaseType;
    switch (type)
    {
    // FlatBuffers calls its signed 8-bit type CHAR, so a schema `byte` matches here and a `ubyte`
    // does not.
    case FieldType::Byte:
        return schema.base_type == BaseType::BASE_TYPE_CHAR;
    case FieldType::Short:
        return schema.base_type == BaseType::BASE_TYPE_SHORT;
    case FieldType::Int:
        return schema.base_type == BaseType::BASE_TYPE_INT;
    case FieldType::Float:
        return schema.base_type == BaseType::BASE_TYPE_FLOAT;
    case FieldType::String:
        return schema.base_type == BaseType::BASE_TYPE_STRING;
    case FieldType::IntVector:
        return schema.base_type == BaseType::BASE_TYPE_VECTOR && schema.element == BaseType::BASE_TYPE_INT;
    }
    return false;
}

// The parser keeps a field's vtable offset, not its id. The vtable opens with two 16-bit sizes, 4
// bytes, and each field then takes 2, so offset 4 is id 0, 6 is id 1 and 8 is id 2.
int FieldId(const flatbuffers::FieldDef& field)
{
    return (static_cast<int>(field.value.offset) - 4) / 2;
}

// Every way `format` and the schema text `schema` differ, one line each; empty when they agree.
std::vector<std::string> Disagreements(const TableFormat& format, const std::string& schema)
{
    std::vector<std::string> faults;
    flatbuffers::Parser parser;
    // Nothing can be compared without a parsed schema, so this fault is returned alone.
    if (!parser.Parse(schema.c_str(), nullptr, (format.GetStem() + ".fbs").c_str()))
        return {"schema does not parse: " + parser.error_};

    // One stem names two tables: sample_data gives the row SAMPLE_DATA and the root
    // SAMPLE_DATA_ARRAY. Both pointers belong to `parser` and are valid only while it lives.
    const std::string element = Upper(format.GetStem());
    const auto* root = parser.structs_.Lookup("dataconfig." + element + "_ARRAY");
    const auto* row = parser.structs_.Lookup("dataconfig." + element);
    if (!root || !row)
        return {"schema has no tables dataconfig." + element + " and " + element + "_ARRAY"};
    // From here on faults are collected, so one run lists them all. A schema without a root type
    // is caught too, as the pointer is then null.
    if (parser.root_struct_def_ != root)
        faults.push_back("root type is not " + element + "_ARRAY");
    const auto& items = root->fields.vec;
    // The size is tested first, so items[0] is read only when it exists. For a vector of tables,
    // struct_def is the element's table.
    if (items.size() != 1 || items[0]->name != "Items" || FieldId(*items[0]) != 0 ||
        items[0]->value.type.base_type != flatbuffers::BaseType::BASE_TYPE_VECTOR ||
        items[0]->value.type.struct_def != row)
        faults.push_back("the root must hold one field, Items (id 0), a vector of " + element);

    const auto& declared = format.GetFields();
    const auto& fields = row->fields.vec;
    // A column the schema lacks shows only in this count, as the loop below walks the schema's
    // fields.
    if (fields.size() != declared.size())
        faults.push_back("schema has " + std::to_string(fields.size()) + " fields, the format " +
                         std::to_string(declared.size()));
    for (const flatbuffers::FieldDef* field : fields)
    {
        const int id = FieldId(*field);
        if (id < 0 || static_cast<size_t>(id) >= declared.size())
        {
            faults.push_back("schema field " + field->name + " (id " + std::to_string(id) +
                             ") has no column in the format");
            continue;
        }
        // A column's position in the format is its id, so the two sides are paired by id, not by
        // name. When the names differ the types aren't compared: swapping Level and Ids gives one
        // fault for id 1 and one for id 2.
        const FieldFormat& column = declared[static_cast<size_t>(id)];
        if (column.name != field->name)
            faults.push_back("field id " + std::to_string(id) + " is " + field->name + " in the schema, " +
                             column.name + " in the format");
        else if (!SameType(column.type, field->value.type))
            faults.push_back("field " + field->name + " has another type in the schema");
        if (field->deprecated)
            faults.push_back("field " + field->name + " is deprecated in the schema");
        // Only the first column of a keyed format is the key. The test works both ways: a dropped
        // key and an unwanted one are both faults.
        const bool key = id == 0 && format.IsKeyed();
        if (field->key != key)
            faults.push_back("field " + field->name + (key ? " must" : " must not") + " be the key");
    }
    return faults;
}

// Joined into one string so that a failed comparison with "" prints the faults themselves.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}
} // namespace

// Every table the tool writes has its schema file, and they agree field by field.
TEST(TableFormatSchemaTest, EveryFormatAgreesWithItsSchema)
{
    for (const TableFormat& format : TableFormat::All())
    {
        const fs::path schema = SchemaDir() / (format.GetStem() + ".fbs");
        // A missing file ends the test here, before it is read; a disagreement only records a
        // failure, so the remaining tables are still compared.
        ASSERT_TRUE(fs::exists(schema)) << schema;
        EXPECT_EQ(Lines(Disagreements(format, ReadText(schema))), "") << format.GetStem();
    }
}

// No config schema is left without a format: the tool writes every table the game loads.
TEST(TableFormatSchemaTest, EverySchemaHasAFormat)
{
    std::set<std::string> formats;
    for (const TableFormat& format : TableFormat::All())
        formats.insert(format.GetStem());
    for (const auto& entry : fs::directory_iterator(SchemaDir()))
    {
        if (entry.path().extension() == ".fbs")
        {
            // A set holds a stem at most once, so the count is 1 when a format has it and 0 when
            // none does.
            EXPECT_EQ(formats.count(entry.path().stem().string()), 1u) << entry.path();
        }
    }
}

// The comparison itself finds each kind of drift, named by field, on a small table.
TEST(TableFormatSchemaTest, DriftIsNamedByField)
{
    const TableFormat format(
        "sample_data", true,
        {{"Id", FieldType::Int}, {"Level", FieldType::Short}, {"Ids", FieldType::IntVector}});
    // Only the row's fields and the root type vary; the array table stays the same in each case.
    const auto schema = [](const std::string& fields, const std::string& root = "SAMPLE_DATA_ARRAY")
    {
        return "namespace dataconfig;\ntable SAMPLE_DATA {\n" + fields +
               "}\ntable SAMPLE_DATA_ARRAY { Items:[SAMPLE_DATA] (id: 0); }\nroot_type " + root + ";\n";
    };
    const std::string good = "Id:int (id: 0, key); Level:short (id: 1); Ids:[int] (id: 2);";
    ASSERT_EQ(Lines(Disagreements(format, schema(good))), "");

    struct Case
    {
        const char* what;
        std::string schema;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"two fields swapped", schema("Id:int (id: 0, key); Ids:[int] (id: 1); Level:short (id: 2);"),
         "field id 1 is Ids in the schema, Level in the format"},
        {"a narrower type", schema("Id:int (id: 0, key); Level:byte (id: 1); Ids:[int] (id: 2);"),
         "field Level has another type in the schema"},
        {"a vector of another type", schema("Id:int (id: 0, key); Level:short (id: 1); Ids:[short] (id: 2);"),
         "field Ids has another type in the schema"},
        {"the key dropped", schema("Id:int (id: 0); Level:short (id: 1); Ids:[int] (id: 2);"),
         "field Id must be the key"},
        {"a field the format lacks",
         schema("Id:int (id: 0, key); Level:short (id: 1); Ids:[int] (id: 2); Extra:int (id: 3);"),
         "schema field Extra (id 3) has no column in the format"},
        {"a field missing", schema("Id:int (id: 0, key); Level:short (id: 1);"),
         "schema has 2 fields, the format 3"},
        {"another root", schema(good, "SAMPLE_DATA"), "root type is not SAMPLE_DATA_ARRAY"},
    };
    // One drift can give several lines, so the expected one is searched for: the Extra field also
    // makes the count 4 against 3.
    for (const Case& c : cases)
        EXPECT_NE(Lines(Disagreements(format, c.schema)).find(c.expected), std::string::npos)
            << c.what << ":\n"
            << Lines(Disagreements(format, c.schema));

    // The same columns without a key turn the `key` on Id in the good schema into a fault.
    const TableFormat positional(
        "sample_data", false,
        {{"Id", FieldType::Int}, {"Level", FieldType::Short}, {"Ids", FieldType::IntVector}});
    EXPECT_NE(Lines(Disagreements(positional, schema(good))).find("field Id must not be the key"),
              std::string::npos);
}
