// Tests of the design-data builder and checker: the shipped sources pass, and broken copies of them fail
// with a message that names the file, the row and the field.

#include "GameDataBuilder.h"
#include "LanguageChecker.h"
#include "LevelRampExpander.h"
#include "TableChecksum.h"
#include "TableFormat.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
fs::path ShippedSources()
{
    return fs::path(TENFOLD_SOURCE_DIR) / "assets" / "gamedata";
}

std::string ReadText(const fs::path& path)
{
    // Binary mode keeps each byte as stored, which the comparison of written tables with their
    // buffers depends on.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Splits at line feeds and drops them. Index 0 is the header of a CSV file, so lines[n] is line n
// + 1 in the checker's messages; the fault cases below count on that offset.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        lines.push_back(line);
    }
    return lines;
}

// Ends every line with a line feed, so a file that lacked one after its last line gains it. The
// numbering of the lines stays the same.
std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
    {
        text += line + "\n";
    }
    return text;
}

// One error per line, used both as the text to search and as the output of a failed expectation.
std::string AllErrors(const Diagnostics& diagnostics)
{
    std::string text;
    for (const std::string& error : diagnostics.GetErrors())
    {
        text += error + "\n";
    }
    return text;
}

// A private copy of the shipped sources that a case may break.
class SourceCopy
{
public:
    SourceCopy()
    {
        // The running test gives the folder its name, so tests do not share a copy. There is no
        // current test outside a test's run, so a SourceCopy has to be created within one.
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
        {
            // Names of parameterised tests contain slashes, as in "Faults/BrokenSource", which
            // would otherwise turn into nested folders.
            if (c == '/')
            {
                c = '_';
            }
        }
        m_dir = fs::path(TENFOLD_BINARY_DIR) / "test-tmp" / ("tenfold_gamedata_" + name);
        // A run that was cut short may have left its folder behind, and fs::copy reports an error
        // for a file that already exists.
        fs::remove_all(m_dir);
        // Only the parent is needed here, since the recursive copy creates the folder itself.
        fs::create_directories(m_dir.parent_path());
        fs::copy(ShippedSources(), m_dir, fs::copy_options::recursive);
    }
    ~SourceCopy() { fs::remove_all(m_dir); }

    const fs::path& Dir() const { return m_dir; }

    // Hands the whole file to `edit` as lines, header included, and writes back whatever it
    // leaves. Lines may be added or removed, which shifts the numbers of those after them.
    void EditLines(const std::string& file, const std::function<void(std::vector<std::string>&)>& edit)
    {
        std::vector<std::string> lines = Lines(ReadText(m_dir / file));
        edit(lines);
        WriteText(m_dir / file, Join(lines));
    }

    // Changes the first match only. Patterns that start with a line feed are tied to the start of
    // a row: "\n3,1,50," cannot match inside a row that begins "13,1,50,".
    void Replace(const std::string& file, const std::string& from, const std::string& to)
    {
        std::string text = ReadText(m_dir / file);
        size_t at = text.find(from);
        // Shipped data that was retuned may no longer hold the text, and the case would then break
        // nothing. The assertion leaves only this function, so the calling test carries on,
        // already marked as failed.
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        text.replace(at, from.size(), to);
        WriteText(m_dir / file, text);
    }

private:
    fs::path m_dir;
};
} // namespace

// The shipped sources build into 19 verified tables and pass every check; this is the data check CI runs.
TEST(GameDataCheck, ShippedSourcesPass)
{
    GameDataBuilder builder(ShippedSources());
    EXPECT_TRUE(builder.Run()) << AllErrors(builder.GetDiagnostics());
    for (const char* stem : {"role_costlevelup_data", "language_data", "drop_data", "unit_data"})
    {
        // Looks at a few of the tables by stem, so that a run which reports success without
        // producing their bytes still fails.
        EXPECT_FALSE(builder.GetBytes(stem).empty()) << stem;
    }
}

// Every written file is its verified buffer followed by the checksum trailer, which opens back to
// exactly that buffer.
TEST(GameDataCheck, WrittenFilesCarryTheirChecksum)
{
    GameDataBuilder builder(ShippedSources());
    ASSERT_TRUE(builder.Run()) << AllErrors(builder.GetDiagnostics());
    const fs::path out = fs::path(TENFOLD_BINARY_DIR) / "test-tmp" / "tenfold_gamedata_written";
    fs::remove_all(out);
    // Only the parent is made, so WriteFiles starts without an output folder.
    fs::create_directories(out.parent_path());
    ASSERT_TRUE(builder.WriteFiles(out)) << AllErrors(builder.GetDiagnostics());
    for (const TableFormat& format : TableFormat::All())
    {
        const std::string text = ReadText(out / format.GetFileName());
        std::vector<uint8_t> bytes(text.begin(), text.end());
        std::string fault;
        // Open takes the trailer off `bytes` in place, so the same vector can be compared with the
        // built table on the next line.
        ASSERT_TRUE(TableChecksum::Open(bytes, fault)) << format.GetFileName() << ": " << fault;
        EXPECT_EQ(bytes, builder.GetBytes(format.GetStem())) << format.GetFileName();
    }
    // A failed assertion above returns before this, leaving the files to be looked at; the next
    // run clears them at its start.
    fs::remove_all(out);
}

// One deliberate fault: the name becomes part of the test's name, breakIt edits a fresh copy of
// the sources, and `expected` holds the pieces of the message it must cause.
struct BrokenSourceCase
{
    std::string name;
    std::function<void(SourceCopy&)> breakIt;
    std::vector<std::string> expected; // every piece must appear in one error line
};

// Test listings show the case by its name rather than as raw bytes.
void PrintTo(const BrokenSourceCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds nothing of its own; it ties the case type to TEST_P, so each fault runs as a separate test
// with its own copy of the sources.
class BrokenSource : public testing::TestWithParam<BrokenSourceCase>
{
};

// A copy of the sources with one fault is rejected, and the message names the file, row and field.
TEST_P(BrokenSource, IsRejectedWithTheRowNamed)
{
    // The fault has to be in place before the builder runs, and the copy has to outlive the
    // builder's use of its folder.
    SourceCopy copy;
    GetParam().breakIt(copy);
    GameDataBuilder builder(copy.Dir());
    ASSERT_FALSE(builder.Run()) << "the broken source was accepted";
    bool found = false;
    for (const std::string& error : builder.GetDiagnostics().GetErrors())
    {
        // The pieces must meet in a single error. Otherwise a file name from one message and a
        // field from another could pass together. An empty list would accept any error.
        bool all = true;
        for (const std::string& piece : GetParam().expected)
        {
            all = all && error.find(piece) != std::string::npos;
        }
        found = found || all;
    }
    EXPECT_TRUE(found) << AllErrors(builder.GetDiagnostics());
}

// Each case makes one edit or a small group of them, and expects the file line where the checker
// should notice it. That can differ from the edited line: a row removed or swapped shows up at the
// row that no longer fits its predecessor. Where a case leaves out the line number, rows added to
// that file do not upset it. The last argument names the tests after the cases, so a name may hold
// only letters, digits and underscores, and no two may be equal.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenSource,
    testing::Values(
        BrokenSourceCase{"UnsortedInvestmentKey",
                         [](SourceCopy& c) {
                             c.EditLines("invest_data.csv",
                                         [](auto& lines) { std::swap(lines[2], lines[3]); });
                         },
                         {"invest_data.csv:4: Id:", "key 2 comes after 3"}},
        BrokenSourceCase{"DuplicateItemKey",
                         [](SourceCopy& c) {
                             c.EditLines("item_data.csv",
                                         [](auto& lines) { lines.insert(lines.begin() + 2, lines[1]); });
                         },
                         {"item_data.csv:3: Id:", "appears twice"}},
        BrokenSourceCase{"MissingTapDrop",
                         [](SourceCopy& c)
                         {
                             c.EditLines("drop_data.csv",
                                         [](auto& lines) {
                                             // rfind from position 0 tests for a prefix, so every
                                             // row of drop 9998 goes, while a row that merely
                                             // contains the number stays.
                                             std::erase_if(lines, [](const std::string& l)
                                                           { return l.rfind("9998,", 0) == 0; });
                                         });
                         },
                         {"drop_data.csv", "DropID", "drop 9998 is missing"}},
        BrokenSourceCase{"DropOfUnknownItem",
                         [](SourceCopy& c) { c.Replace("drop_data.csv", "\n9999,99998,", "\n9999,5555,"); },
                         {"drop_data.csv:", "ItemID", "item 5555 has no item_data row"}},
        BrokenSourceCase{"BoxNamesMissingDrop",
                         [](SourceCopy& c) { c.Replace("luckdraw_data.csv", "201 211", "201 777"); },
                         {"luckdraw_data.csv:2: DropID", "drop 777 has no drop_data rows"}},
        BrokenSourceCase{"BattleLevelsOutOfOrder",
                         [](SourceCopy& c) { c.Replace("battle_data.csv", "\n3,1,50,", "\n3,1,20,"); },
                         {"battle_data.csv:4: Level", "is not above the level 25 of battle 2"}},
        BrokenSourceCase{"BattlePastTheRoleTop",
                         [](SourceCopy& c) { c.Replace("battle_data.csv", "\n20,1,4000,", "\n20,1,90000,"); },
                         {"battle_data.csv:21: Level", "90000 lies past the top level", "never be reached"}},
        BrokenSourceCase{"RivalsShareFans",
                         [](SourceCopy& c) { c.Replace("rankinglist_data.csv", "\n2,50427,", "\n2,60000,"); },
                         {"rankinglist_data.csv:3: Fans", "also rival 1's"}},
        BrokenSourceCase{"RivalOutOfReach",
                         [](SourceCopy& c)
                         { c.Replace("rankinglist_data.csv", "\n1,60000,", "\n1,900000,"); },
                         {"rankinglist_data.csv:2: Fans", "the fans of every role at its top level"}},
        BrokenSourceCase{"PrestigeBracketGap",
                         [](SourceCopy& c) {
                             c.EditLines("reborn_data.csv",
                                         [](auto& lines) { lines.erase(lines.begin() + 10); });
                         },
                         {"reborn_data.csv:11: IncomeMinParam", "contiguous"}},
        BrokenSourceCase{"CardWithoutTopStar",
                         [](SourceCopy& c) { c.Replace("stars.json", "30,\n        0", "30,\n        4"); },
                         {"stars.json (card 1011 star 10): CostNum", "needs CostNum 0"}},
        BrokenSourceCase{"UnknownColumn",
                         [](SourceCopy& c) { c.Replace("task_data.csv", "AwardNum", "AwardCount"); },
                         {"task_data.csv:1: AwardCount", "no such field"}},
        BrokenSourceCase{"TextUsesMoreParametersThanCallersPass",
                         [](SourceCopy& c)
                         {
                             // The new key is first added with plain texts, giving Replace below a
                             // unique row to find.
                             c.EditLines("language/10_common.csv",
                                         [](auto& lines) { lines.push_back("zzExtra,a,b,c"); });
                             // Declares that callers pass two parameters, so only {0} and {1} may
                             // appear in the texts.
                             c.EditLines("text_keys.csv",
                                         [](auto& lines) { lines.push_back("zzExtra,2,test"); });
                             // The columns after the key are CN, TN and EN, so the third text,
                             // "{2} left", is the one that asks for a parameter too many.
                             c.Replace("language/10_common.csv", "zzExtra,a,b,c", "zzExtra,{0},{1},{2} left");
                         },
                         {"language/10_common.csv:", "EN: uses {2} but callers pass 2 parameter(s)"}},
        BrokenSourceCase{"ListedKeyWithoutText",
                         [](SourceCopy& c) {
                             // The key is listed for callers, but no language file gets a row for
                             // it.
                             c.EditLines("text_keys.csv",
                                         [](auto& lines) { lines.push_back("zzNowhere,0,test"); });
                         },
                         {"text_keys.csv:", "Key: text \"zzNowhere\" has no row in the language files"}}),
    [](const testing::TestParamInfo<BrokenSourceCase>& info) { return info.param.name; });

namespace
{
// Builds the shipped data with one change to the expanded rows, which have no source line to edit.
std::string ErrorsAfterEdit(const std::function<void(const std::string&, std::vector<SourceRow>&)>& edit)
{
    GameDataBuilder builder(ShippedSources());
    // The builder hands the edit a table's stem along with its rows, so an edit has to check the
    // stem before it changes anything. It must be set before Run.
    builder.SetSourceEdit(edit);
    // This does not stop the function, so the caller still receives the errors, or an empty text
    // if the build passed, and its own searches then fail as well.
    EXPECT_FALSE(builder.Run());
    return AllErrors(builder.GetDiagnostics());
}

// The stem is compared first, so column 0 is read as a number only in the cost table. Ids are the
// role times 1000000 plus the segment: 3000040 is segment 40 of role 3.
bool IsCostRow(const std::string& stem, const SourceRow& row, int id)
{
    return stem == "role_costlevelup_data" && row.Int(0) == id;
}
} // namespace

// A cost segment that a reachable level needs is missing: the level and the row id are named.
TEST(GameDataCheck, MissingCostRowIsNamed)
{
    std::string errors = ErrorsAfterEdit(
        [](const std::string& stem, std::vector<SourceRow>& rows)
        { std::erase_if(rows, [&](const SourceRow& row) { return IsCostRow(stem, row, 3000040); }); });
    EXPECT_NE(errors.find("levels.json (role 3, level"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Id: no cost row 3000040 for this level"), std::string::npos) << errors;
}

// A segment row whose LevelMin does not match the levels that map to it is named with the right value.
TEST(GameDataCheck, WrongLevelMinIsNamed)
{
    std::string errors = ErrorsAfterEdit(
        [](const std::string& stem, std::vector<SourceRow>& rows)
        {
            for (SourceRow& row : rows)
            {
                if (IsCostRow(stem, row, 2000030))
                {
                    // Column 2 is LevelMin. Segment 30 of role 2 starts at level 65, so the edit
                    // makes it 66, and the message has to give both figures.
                    row.values[2].integer += 1;
                }
            }
        });
    EXPECT_NE(errors.find("(role 2 cost segment 30, levels 65-69): LevelMin: is 66, the first level of "
                          "segment 2000030 is 65"),
              std::string::npos)
        << errors;
}

// A hand-edited ramp that makes a later level cheaper than the one before is caught.
TEST(GameDataCheck, FallingPriceIsNamed)
{
    std::string errors = ErrorsAfterEdit(
        [](const std::string& stem, std::vector<SourceRow>& rows)
        {
            for (SourceRow& row : rows)
            {
                if (IsCostRow(stem, row, 1000025))
                {
                    // Only segment 25 of role 1 loses the term. The segment before it keeps its
                    // own, so the price drops where the two meet.
                    row.values[5].real = 0.0; // drop the revise term
                }
            }
        });
    EXPECT_NE(errors.find("role 1: cost falls from"), std::string::npos) << errors;
}

// The segment lookup matches the worked example: steps 10, 15, 25 for role 3.
TEST(GameDataCheck, SegmentIdsFollowTheStepList)
{
    const std::vector<int> steps = {10, 15, 25};
    // The listed segments end at the running sums of the steps, each end included: 10, then 10 +
    // 15 = 25, then 25 + 25 = 50. Past the list the last step repeats, but from there a multiple
    // of 25 opens a new segment: level 74 is still in segment 4, 75 starts segment 5 and 100
    // starts segment 6. The cases sit on both sides of these borders, where an off-by-one would
    // show.
    const std::vector<std::pair<int, int64_t>> cases = {
        {0, 3000001},  {1, 3000001},   {10, 3000001}, {11, 3000002}, {25, 3000002},
        {26, 3000003}, {50, 3000003},  {51, 3000004}, {74, 3000004}, {75, 3000005},
        {99, 3000005}, {100, 3000006}, {124, 3000006}};
    for (auto [level, id] : cases)
    {
        EXPECT_EQ(LevelRampExpander::SegmentId(3, level, steps), id) << "level " << level;
    }
    EXPECT_EQ(LevelRampExpander::SegmentId(1, 500, {}), 1000001) << "an empty list must not divide by zero";
}

// Composite format strings: placeholders are found through escapes, alignments and formats; malformed
// braces are rejected.
TEST(LanguageCheck, PlaceholdersOfFormatStrings)
{
    struct Case
    {
        std::string text;
        bool valid;
        std::vector<int> indices;
    };
    // A doubled brace is a literal one. In "{{{0}}}" the outer pairs are therefore escapes around
    // a real {0}, while "{{0}}" holds no placeholder at all. What follows a comma or colon inside
    // the braces is alignment or format and does not affect the index, so "{2,5}" gives 2 and
    // "{1:F2}" gives 1. A name in place of a number is rejected.
    const std::vector<Case> cases = {
        {"plain text", true, {}},
        {"{0} earns {1:F2} in {2,5}", true, {0, 1, 2}},
        {"{{0}} is not a placeholder", true, {}},
        {"{{{0}}}", true, {0}},
        {"{10:D2}", true, {10}},
        {"lone } brace", false, {}},
        {"open { brace", false, {}},
        {"{name}", false, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<int> indices;
        std::string error;
        EXPECT_EQ(LanguageChecker::ParsePlaceholders(c.text, indices, error), c.valid) << c.text;
        // The indices matter only for a valid text; what a rejected one leaves in the list is left
        // open.
        if (c.valid)
        {
            EXPECT_EQ(indices, c.indices) << c.text;
        }
    }
}

// A tiny language fixture: a listed key with an empty column, a text asking for {2} of 2 parameters and
// a key given twice are each reported on their own row.
TEST(LanguageCheck, TinyFixtureReportsEachRow)
{
    fs::path dir = fs::path(TENFOLD_BINARY_DIR) / "test-tmp" / "tenfold_language_fixture";
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteText(dir / "a.csv", "Key,CN,TN,EN\n"
                             "greet,\"你好，{0}\",\"你好，{0}\",\"Hello, {0}\"\n"
                             "score,{0}/{1},{0}/{1},{0} of {2}\n"
                             "blank,空,,Empty\n"
                             "greet,again,again,again\n");
    WriteText(dir / "keys.csv", "Key,Params,UsedBy\ngreet,1,x\nscore,2,x\nblank,0,x\n");
    // The table's format supplies the columns, so the header written above has to match that of
    // language_data.
    SourceTable language(TableFormat::Get("language_data"));
    Diagnostics diagnostics;
    ASSERT_TRUE(language.LoadCsv(dir / "a.csv", "a.csv", diagnostics));
    std::map<std::string, LanguageChecker::TextKey> keys;
    ASSERT_TRUE(LanguageChecker::LoadTextKeys(dir / "keys.csv", "keys.csv", keys, diagnostics));
    LanguageChecker::Check(language, keys, {}, diagnostics);
    std::string errors = AllErrors(diagnostics);
    EXPECT_NE(errors.find("a.csv:3: EN: uses {2} but callers pass 2 parameter(s) (keys.csv:3)"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("a.csv:4: TN: text of \"blank\" is empty"), std::string::npos) << errors;
    EXPECT_NE(errors.find("a.csv:5: Key: \"greet\" already has a row at a.csv:2"), std::string::npos)
        << errors;
    // The exact count also rules out false alarms: {0}/{1} is within two parameters, and the
    // second "greet" uses none of its one parameter without a further error.
    EXPECT_EQ(diagnostics.GetErrors().size(), 3u) << errors;
    fs::remove_all(dir);
}
