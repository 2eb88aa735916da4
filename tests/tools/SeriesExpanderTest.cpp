// The table builder's continuation of row tables (series.json) and its unit names past two letters, on
// small parameter files written here.

#include "SeriesExpander.h"

#include "TableFormat.h"
#include "UnitTableExpander.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{

// gtest builds a new fixture object for each test, so the four tables start empty and a test sees
// just the rows its own Expand call adds, next to those it put in itself. Expand picks the target
// table by the name given in the rule, and the Int and Real helpers read the resulting rows back
// by field name.
class SeriesExpanderTest : public ::testing::Test
{
protected:
    // Expands `text` as series.json onto the invest, battle, ranking and language tables, with the top
    // at 10^30, role 1's top level at 120 and role 2's at 90 (210 fans at most).
    bool Expand(const std::string& text)
    {
        // The stream is a temporary that closes at the end of its statement, so the whole text is
        // on disk before the expander opens the file.
        const auto file = m_folder.Path() / "series.json";
        std::ofstream(file) << text;
        SeriesExpander::Tops tops;
        tops.log10 = 30.0;
        tops.roleLevels = {{1, 120}, {2, 90}};
        return SeriesExpander::Expand(
            file, "series.json", tops,
            [this](const std::string& stem) -> SourceTable*
            {
                if (stem == "invest_data")
                    return &m_invest;
                if (stem == "battle_data")
                    return &m_battles;
                if (stem == "rankinglist_data")
                    return &m_rivals;
                // Null stands for a stem that is no table here; the title_sheet case below expects
                // it to be reported as "not a config table".
                return stem == "language_data" ? &m_texts : nullptr;
            },
            m_diagnostics);
    }
    // The field index is used unchecked, so `name` must be a field of the table's spec and `row`
    // must exist. This reads the integer part of the value; amounts such as Cost are read through
    // Real.
    static std::int64_t Int(const SourceTable& table, size_t row, const char* name)
    {
        return table.GetRows()[row].values[static_cast<size_t>(table.GetSpec().FindField(name))].integer;
    }
    int Field(const char* name) const { return m_invest.GetSpec().FindField(name); }
    std::int64_t Int(size_t row, const char* name) const { return Int(m_invest, row, name); }
    double Real(size_t row, const char* name) const
    {
        return m_invest.GetRows()[row].values[static_cast<size_t>(Field(name))].real;
    }

    TempFolder m_folder;
    SourceTable m_invest{TableFormat::Get("invest_data")};
    SourceTable m_battles{TableFormat::Get("battle_data")};
    SourceTable m_rivals{TableFormat::Get("rankinglist_data")};
    SourceTable m_texts{TableFormat::Get("language_data")};
    Diagnostics m_diagnostics;
};

TEST_F(SeriesExpanderTest, ARisingSeriesRunsToTheTopAndSplitsItsAmounts)
{
    // Prices 10^20.5, 10^22.5 ... : the last one within 10^30 is 10^28.5, the fifth row.
    ASSERT_TRUE(Expand(R"({"series": [{"table": "invest_data", "untilTop": "Cost", "fields": {
        "Id": {"from": 10, "step": 1},
        "Cost": {"log10": 20.5, "log10Step": 2, "zeros": "ZeroNum"},
        "Effect": {"cycle": [2, 4]},
        "Parameter": {"value": 3}}}]})"))
        << m_diagnostics.GetErrors().front();
    // A fatal check, since the loop below indexes five rows and must not run on fewer.
    ASSERT_EQ(m_invest.GetRows().size(), 5u);
    for (size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Int(i, "Id"), 10 + static_cast<std::int64_t>(i));
        EXPECT_NEAR(Real(i, "Cost"), 3.1623, 1e-4); // 10^0.5
        // An exponent of 20.5 splits into the amount 10^0.5 and 20 zeros. The step of 2 is whole,
        // so it moves just the zeros (20, 22, 24, 26, 28) while the amount stays the same on all
        // five rows.
        EXPECT_EQ(Int(i, "ZeroNum"), 20 + 2 * static_cast<std::int64_t>(i));
        EXPECT_EQ(Int(i, "Effect"), i % 2 == 0 ? 2 : 4);
        EXPECT_EQ(Int(i, "Parameter"), 3);
    }
}

// The series gives the keys 3, 5 and 7 to a table that already holds 1, 2 and 7. Its rows must be
// merged in by key instead of being appended, and the second 7 is kept beside the first, not
// dropped or refused.
TEST_F(SeriesExpanderTest, RowsOfAKeyedTableGoWhereTheirKeysBelong)
{
    for (int id : {1, 2, 7})
        m_invest.SetInt(m_invest.AddRow({"invest_data.csv", id, ""}), "Id", id);
    ASSERT_TRUE(Expand(R"({"series": [{"table": "invest_data", "count": 3, "fields": {
        "Id": {"from": 3, "step": 2}}}]})"));
    std::vector<std::int64_t> ids;
    for (size_t i = 0; i < m_invest.GetRows().size(); ++i)
        ids.push_back(Int(i, "Id"));
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3, 5, 7, 7}));
}

TEST_F(SeriesExpanderTest, TextsTakeTheirNumberInPlace)
{
    ASSERT_TRUE(Expand(R"({"series": [{"table": "language_data", "count": 2, "fields": {
        "Key": {"format": "Title{}", "from": 41, "step": 1},
        "EN": {"format": "Grand, {} Stars", "from": 2, "step": 1}}}]})"));
    ASSERT_EQ(m_texts.GetRows().size(), 2u);
    // Row 1 is the second row, one step on: 41 + 1 gives Title42 and 2 + 1 gives 3 Stars. Text
    // takes the column's index, 0 for Key and 3 for EN.
    EXPECT_EQ(m_texts.GetRows()[1].Text(0), "Title42");
    EXPECT_EQ(m_texts.GetRows()[1].Text(3), "Grand, 3 Stars");
}

// One run per role: each ends at its role's top level (all roles: the lowest top), the ids of a run
// interleaved with the others' by the run's step, and the rows in key order.
TEST_F(SeriesExpanderTest, EachRunEndsAtItsRolesTopLevel)
{
    // The lists under "each" are read side by side, so the third run has 99 in both RID and
    // TargetRole. An id is 500 + 10 * row + run: the second row of the third run gets 500 + 10 + 2
    // = 512.
    ASSERT_TRUE(Expand(R"({"series": [{"table": "battle_data",
        "each": {"RID": [1, 2, 99], "TargetRole": [1, 2, 99]},
        "untilLevelTop": {"level": "Level", "role": "RID"},
        "fields": {"Id": {"from": 500, "step": 10, "eachStep": 1}, "Level": {"from": 50, "step": 20},
                   "Effect": {"cycle": [2, 3]}}}]})"))
        << m_diagnostics.GetErrors().front();
    struct Row
    {
        // The order of the members matters, as the rows below are filled by position.
        std::int64_t id, role, level, target, effect;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows;
    for (size_t i = 0; i < m_battles.GetRows().size(); ++i)
        rows.push_back({Int(m_battles, i, "Id"), Int(m_battles, i, "RID"), Int(m_battles, i, "Level"),
                        Int(m_battles, i, "TargetRole"), Int(m_battles, i, "Effect")});
    // Levels go 50, 70, 90, 110. Role 1 stops before 130, which is over 120, so it has four rows;
    // role 2 and the run for 99 stop at 90, a level equal to the top still being included. Effect
    // cycles by the row within a run, so rows of one level share it.
    const std::vector<Row> expected = {
        {500, 1, 50, 1, 2},   {501, 2, 50, 2, 2},   {502, 99, 50, 99, 2}, {510, 1, 70, 1, 3},
        {511, 2, 70, 2, 3},   {512, 99, 70, 99, 3}, {520, 1, 90, 1, 2},   {521, 2, 90, 2, 2},
        {522, 99, 90, 99, 2}, {530, 1, 110, 1, 3},
    };
    EXPECT_EQ(rows, expected);
}

// Rivals grow by a factor up to below the most fans a player can have (210 here: 100, 150, not 225);
// their names take as many rows, a word of each list in turn.
TEST_F(SeriesExpanderTest, RivalsGrowToTheMostFansAndTheirNamesFollow)
{
    // The second series has no length of its own: "countOf" takes the row count of the series
    // named "rivals", so two rivals give two names.
    ASSERT_TRUE(Expand(R"({"series": [
        {"name": "rivals", "table": "rankinglist_data", "untilFansTop": "Fans",
         "fields": {"Id": {"from": 51, "step": 1}, "Fans": {"from": 100, "times": 1.5}}},
        {"table": "language_data", "countOf": "rivals",
         "fields": {"Key": {"format": "RankingList{}", "from": 51, "step": 1},
                    "EN": {"words": [["Red", "Blue", "Gold"], ["Band", "Choir"]], "format": "The {} {}"}}}]})"))
        << m_diagnostics.GetErrors().front();
    ASSERT_EQ(m_rivals.GetRows().size(), 2u);
    EXPECT_EQ(Int(m_rivals, 0, "Fans"), 100);
    EXPECT_EQ(Int(m_rivals, 1, "Fans"), 150);
    ASSERT_EQ(m_texts.GetRows().size(), 2u);
    EXPECT_EQ(m_texts.GetRows()[0].Text(0), "RankingList51");
    EXPECT_EQ(m_texts.GetRows()[0].Text(3), "The Red Band");
    // Both word lists move on together with each row, so the second row pairs the second word of
    // each: Blue with Choir, not Red with Choir.
    EXPECT_EQ(m_texts.GetRows()[1].Text(3), "The Blue Choir");
}

// Each case breaks one rule. The expansion must fail, its first error must contain the given
// fragment, and the checked tables must stay empty.
TEST_F(SeriesExpanderTest, AFaultyRuleIsNamedAndAddsNothing)
{
    struct Case
    {
        const char* series;
        const char* message;
    };
    // Two of the less obvious cases: a Level step of 0 would never pass the role's top, so the run
    // would have no end; and word lists of 2 and 4 words, moving on together, repeat after 4 rows,
    // which is too few for 7 different texts.
    const Case cases[] = {
        {R"({"table": "invest_data", "count": 1, "fields": {"Price": {"value": 1}}})", "Price"},
        {R"({"table": "invest_data", "count": 1, "fields": {"Id": {}}})", "needs \"value\""},
        {R"({"table": "invest_data", "fields": {"Id": {"value": 1}}})", "needs \"count\", \"countOf\""},
        {R"({"table": "invest_data", "untilTop": "Id", "fields": {"Id": {"value": 1}}})", "untilTop"},
        {R"({"table": "invest_data", "count": 1, "fields": {"Cost": {"log10": 2, "zeros": "Nope"}}})",
         "zeros"},
        {R"({"table": "invest_data", "count": 1, "fields": {"Id": {"log10": 2.5, "zeros": "ZeroNum"}}})",
         "whole exponents"},
        {R"({"table": "title_sheet", "count": 1, "fields": {}})", "not a config table"},
        {R"({"table": "invest_data", "countOf": "later", "fields": {"Id": {"value": 1}}})",
         "names no series"},
        {R"({"table": "battle_data", "untilLevelTop": {"level": "Level", "role": "RID"},
             "fields": {"RID": {"from": 1, "step": 1}, "Level": {"from": 5, "step": 5}}})",
         "one value in every row"},
        {R"({"table": "battle_data", "untilLevelTop": {"level": "Level", "role": "RID"},
             "fields": {"RID": {"value": 1}, "Level": {"from": 5, "step": 0}}})",
         "rises from row to row"},
        {R"({"table": "battle_data", "count": 1, "each": {"RID": [1, 2], "TargetRole": [1]}, "fields": {}})",
         "lists of one length"},
        {R"({"table": "language_data", "count": 1, "fields": {"EN": {"words": [["a"], ["b"]], "format": "{}"}}})",
         "for each list"},
        {R"({"table": "language_data", "count": 7, "fields": {"EN": {"words": [["a", "b"], ["c", "d", "e", "f"]],
             "format": "{} {}"}}})",
         "4 different texts for 7 rows"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.series);
        // The fixture is shared by all the cases, so the errors start afresh here; otherwise
        // front() would still return the first case's message.
        m_diagnostics = Diagnostics();
        EXPECT_FALSE(Expand(std::string(R"({"series": [)") + c.series + "]}"));
        ASSERT_FALSE(m_diagnostics.GetErrors().empty());
        EXPECT_NE(m_diagnostics.GetErrors().front().find(c.message), std::string::npos)
            << m_diagnostics.GetErrors().front();
        // The tables are not reset between cases, so a row left by one case would fail the later
        // ones too; the trace of the first failure names the rule at fault.
        EXPECT_TRUE(m_invest.GetRows().empty());
        EXPECT_TRUE(m_battles.GetRows().empty());
        EXPECT_TRUE(m_texts.GetRows().empty());
    }
}

// With the letters "ab" there are 4 names of two letters and 8 of three, so with the one named
// unit the most is 1 + 4 + 8 = 13. A count of 9 ends at the fourth three-letter name, "abb", and
// 14 is one too many.
TEST(UnitTableExpander, NamesGoOnWithThreeLettersAfterTwo)
{
    TempFolder folder;
    const auto file = folder.Path() / "units.json";
    std::ofstream(file) << R"({"named": ["M"], "letters": "ab", "count": 9})";
    SourceTable units(TableFormat::Get("unit_data"));
    Diagnostics diagnostics;
    ASSERT_TRUE(UnitTableExpander::Expand(file, "units.json", units, diagnostics));
    std::vector<std::string> names;
    for (const SourceRow& row : units.GetRows())
        names.push_back(row.Text(1));
    EXPECT_EQ(names, (std::vector<std::string>{"M", "aa", "ab", "ba", "bb", "aaa", "aab", "aba", "abb"}));

    std::ofstream(file) << R"({"named": ["M"], "letters": "ab", "count": 14})";
    // A second table keeps the nine rows above out of this run. The diagnostics are shared, which
    // is why the check below looks at the last error.
    SourceTable more(TableFormat::Get("unit_data"));
    EXPECT_FALSE(UnitTableExpander::Expand(file, "units.json", more, diagnostics));
    EXPECT_NE(diagnostics.GetErrors().back().find("three letters"), std::string::npos);
}

} // namespace
