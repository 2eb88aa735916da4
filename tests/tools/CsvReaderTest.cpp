// Tests of the RFC 4180 reader that reads every row table and the language files.

#include "CsvReader.h"

#include <gtest/gtest.h>

// Quoting, line ends and the byte order mark, each against the cells they must give.
TEST(CsvReader, CellsOfWellFormedInput)
{
    // `lines` runs parallel to `cells`: the line on which each record starts, counted from 1.
    struct Case
    {
        std::string name;
        std::string text;
        std::vector<std::vector<std::string>> cells;
        std::vector<int> lines;
    };
    const std::vector<Case> cases = {
        {"plain", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"crlf and no final newline", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"quoted comma and quote",
         "k,t\nx,\"say \"\"hi\"\", then go\"\n",
         {{"k", "t"}, {"x", "say \"hi\", then go"}},
         {1, 2}},
        {"quoted line break keeps the record's first line",
         "k,t\nx,\"two\nlines\"\ny,z\n",
         {{"k", "t"}, {"x", "two\nlines"}, {"y", "z"}},
         {1, 2, 4}},
        {"empty cells", "a,b,c\n,,\n", {{"a", "b", "c"}, {"", "", ""}}, {1, 2}},
        {"blank lines skipped", "a\n\n1\n", {{"a"}, {"1"}}, {1, 3}},
        {"byte order mark", "\xEF\xBB\xBFKey,EN\n", {{"Key", "EN"}}, {1}},
    };
    for (const Case& c : cases)
    {
        std::vector<CsvRecord> records;
        int errorLine = 0;
        std::string error;
        ASSERT_TRUE(CsvReader::Parse(c.text, records, errorLine, error)) << c.name << ": " << error;
        // Must stop the test on a mismatch, as the loop below indexes `cells` and `lines` by
        // record.
        ASSERT_EQ(records.size(), c.cells.size()) << c.name;
        for (size_t i = 0; i < records.size(); ++i)
        {
            EXPECT_EQ(records[i].fields, c.cells[i]) << c.name;
            EXPECT_EQ(records[i].line, c.lines[i]) << c.name;
        }
    }
}

// Malformed quoting is refused with the line where it happens.
TEST(CsvReader, MalformedInputNamesTheLine)
{
    struct Case
    {
        std::string text;
        int line;
    };
    const std::vector<Case> cases = {
        {"a,b\nx,\"never closed\n", 2},
        {"a,b\nx,y\"z\n", 2},
        {"a\n\"q\"tail\n", 2},
    };
    for (const Case& c : cases)
    {
        std::vector<CsvRecord> records;
        int errorLine = 0;
        std::string error;
        EXPECT_FALSE(CsvReader::Parse(c.text, records, errorLine, error)) << c.text;
        EXPECT_EQ(errorLine, c.line) << c.text;
        EXPECT_FALSE(error.empty());
    }
}
