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

class SeriesExpanderTest : public ::testing::Test
{
protected:
    // Expands `text` as series.json onto the invest and language tables, with the top at 10^30.
    bool Expand(const std::string& text)
    {
        const auto file = m_folder.Path() / "series.json";
        std::ofstream(file) << text;
        return SeriesExpander::Expand(
            file, "series.json", 30.0,
            [this](const std::string& stem) -> SourceTable*
            {
                if (stem == "invest_data")
                    return &m_invest;
                return stem == "language_data" ? &m_texts : nullptr;
            },
            m_diagnostics);
    }
    int Field(const char* name) const { return m_invest.GetSpec().FindField(name); }
    std::int64_t Int(size_t row, const char* name) const
    {
        return m_invest.GetRows()[row].values[static_cast<size_t>(Field(name))].integer;
    }
    double Real(size_t row, const char* name) const
    {
        return m_invest.GetRows()[row].values[static_cast<size_t>(Field(name))].real;
    }

    TempFolder m_folder;
    SourceTable m_invest{TableFormat::Get("invest_data")};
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
    ASSERT_EQ(m_invest.GetRows().size(), 5u);
    for (size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Int(i, "Id"), 10 + static_cast<std::int64_t>(i));
        EXPECT_NEAR(Real(i, "Cost"), 3.1623, 1e-4); // 10^0.5
        EXPECT_EQ(Int(i, "ZeroNum"), 20 + 2 * static_cast<std::int64_t>(i));
        EXPECT_EQ(Int(i, "Effect"), i % 2 == 0 ? 2 : 4);
        EXPECT_EQ(Int(i, "Parameter"), 3);
    }
}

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
    EXPECT_EQ(m_texts.GetRows()[1].Text(0), "Title42");
    EXPECT_EQ(m_texts.GetRows()[1].Text(3), "Grand, 3 Stars");
}

TEST_F(SeriesExpanderTest, AFaultyRuleIsNamedAndAddsNothing)
{
    struct Case
    {
        const char* series;
        const char* message;
    };
    const Case cases[] = {
        {R"({"table": "invest_data", "count": 1, "fields": {"Price": {"value": 1}}})", "Price"},
        {R"({"table": "invest_data", "count": 1, "fields": {"Id": {}}})", "needs \"value\""},
        {R"({"table": "invest_data", "fields": {"Id": {"value": 1}}})", "\"count\" or \"untilTop\""},
        {R"({"table": "invest_data", "untilTop": "Id", "fields": {"Id": {"value": 1}}})", "untilTop"},
        {R"({"table": "invest_data", "count": 1, "fields": {"Cost": {"log10": 2, "zeros": "Nope"}}})",
         "zeros"},
        {R"({"table": "invest_data", "count": 1, "fields": {"Id": {"log10": 2.5, "zeros": "ZeroNum"}}})",
         "whole exponents"},
        {R"({"table": "title_sheet", "count": 1, "fields": {}})", "not a config table"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.series);
        m_diagnostics = Diagnostics();
        EXPECT_FALSE(Expand(std::string(R"({"series": [)") + c.series + "]}"));
        ASSERT_FALSE(m_diagnostics.GetErrors().empty());
        EXPECT_NE(m_diagnostics.GetErrors().front().find(c.message), std::string::npos)
            << m_diagnostics.GetErrors().front();
        EXPECT_TRUE(m_invest.GetRows().empty());
    }
}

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
    SourceTable more(TableFormat::Get("unit_data"));
    EXPECT_FALSE(UnitTableExpander::Expand(file, "units.json", more, diagnostics));
    EXPECT_NE(diagnostics.GetErrors().back().find("three letters"), std::string::npos);
}

} // namespace
