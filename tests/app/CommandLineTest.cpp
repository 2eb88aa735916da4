// The command line: what each form of option reaches AppOptions as, and the one-line refusals.

#include "app/CommandLine.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Args = std::vector<std::string>;

// The words go in without a program name, so an empty list is already a whole command line.
CommandLine::Result Parse(const Args& args)
{
    return CommandLine::Parse(args);
}

TEST(CommandLine, NoArgumentsIsAGoodCommandLineWithNothingAskedFor)
{
    const CommandLine::Result r = Parse({});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_FALSE(r.options.headless);
    // An absent run length differs from a length of 0, which is a real request; hence the check on
    // has_value and not on the number.
    EXPECT_FALSE(r.options.runSeconds.has_value());
    EXPECT_TRUE(r.options.dataDir.empty());
}

TEST(CommandLine, ValuesReachTheirFieldsAsTheNextWordOrAfterAnEqualsSign)
{
    // Scenario: every value option, in both forms, with the flags around them.
    const std::string folder = std::filesystem::temp_directory_path().string();
    // The seed is 2^64 - 1, the largest that fits 64 unsigned bits, so a detour through a signed
    // or floating type would show here. The screenshot and the export go into the temp folder
    // because a missing parent folder is refused while parsing.
    const CommandLine::Result r =
        Parse({"--headless", "--data-dir", "/tmp/somewhere", "--run-seconds=2.5", "--start-time",
               "2026-03-01T09:00:00", "--seed=18446744073709551615", "--lang", "zh-Hant", "--print-state",
               "--dev-dialogs", "--screenshot=" + folder + "/shot.png", "--export-save", folder + "/out.db",
               "--import-save", "/elsewhere/in.db"});
    ASSERT_TRUE(r.Ok()) << r.error;
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/somewhere");
    // Comparing an optional with a plain value also fails when it is empty, so no separate
    // has_value check is needed. 2.5 is exact in binary, which makes plain equality right.
    EXPECT_EQ(o.runSeconds, 2.5);
    // Must stop the test when empty, since the next lines read through it.
    ASSERT_TRUE(o.startTime.has_value());
    EXPECT_EQ(o.startTime->year, 2026);
    EXPECT_EQ(o.startTime->hour, 9);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.language, engine::SystemLanguage::ChineseTraditional);
    EXPECT_TRUE(o.printState);
    EXPECT_TRUE(o.devDialogs);
    EXPECT_EQ(o.screenshot, folder + "/shot.png");
    EXPECT_EQ(o.exportSave, folder + "/out.db");
    // The file to import is checked when it is read, not here.
    EXPECT_EQ(o.importSave, "/elsewhere/in.db");
}

// Both value forms share one field: "--seed 1" followed by "--seed=2" leaves 2. This covers good
// values only; an earlier bad one still refuses the whole line.
TEST(CommandLine, ARepeatedOptionKeepsItsLastValue)
{
    const CommandLine::Result r = Parse({"--seed", "1", "--lang", "en", "--seed=2", "--lang", "zh-Hans"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.options.seed, 2u);
    EXPECT_EQ(r.options.language, engine::SystemLanguage::ChineseSimplified);
}

// Lists are the exception to the last-value rule. A comma splits one value into entries, so
// "99998:600,99999:5" gives two grants and the later "1011:3" becomes the third, even with a --buy
// between them.
TEST(CommandLine, GrantsAndPurchasesAddUpAcrossRepeatsInTheirOrder)
{
    const CommandLine::Result r = Parse({"--grant", "99998:600,99999:5", "--buy", "unlock:2",
                                         "--grant=1011:3", "--buy", "level:1:max,level:2:10"});
    ASSERT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(r.options.grants.size(), 3u);
    EXPECT_EQ(r.options.grants[0].itemId, 99998);
    EXPECT_EQ(r.options.grants[0].count, 600);
    EXPECT_EQ(r.options.grants[1].itemId, 99999);
    EXPECT_EQ(r.options.grants[2].itemId, 1011);
    EXPECT_EQ(r.options.grants[2].count, 3);
    ASSERT_EQ(r.options.purchases.size(), 3u);
    EXPECT_EQ(r.options.purchases[0].text, "unlock:2");
    EXPECT_EQ(r.options.purchases[1].kind, ScriptedPurchases::Purchase::Kind::Level);
    EXPECT_EQ(r.options.purchases[1].step, LevelUpType::Max);
    EXPECT_EQ(r.options.purchases[2].roleType, 2);
    EXPECT_EQ(r.options.purchases[2].step, LevelUpType::Ten);
}

TEST(CommandLine, ZeroSecondsIsARun)
{
    // A run of no game time still boots, applies and prints (the run itself is Game's).
    const CommandLine::Result r = Parse({"--run-seconds", "0"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.options.runSeconds, 0.0);
}

// One row of the refusal table below.
struct BadCase
{
    // Goes only into the failure message, to tell the rows apart.
    const char* what;
    Args args;
    const char* mentions; // a part of the one line that says what is wrong
};

// Empty because the parameter is all the state a row needs.
class CommandLineRefusal : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(CommandLineRefusal, SaysWhatIsWrongInOneLine)
{
    const BadCase& c = GetParam();
    const CommandLine::Result r = Parse(c.args);
    // A line that was accepted has no error text worth checking, so the test stops here.
    ASSERT_FALSE(r.Ok()) << c.what;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.what << ": " << r.error;
}

// The screenshot row spells this path out again, because its expected text is a plain char pointer
// and cannot hold a joined string. Change both together.
const std::string g_missingFolder = "/no/such/folder/for/tenfold";

// Rows that look alike guard different rules. "-1" and "-3" are taken as values despite their
// dash, so the message quotes them instead of asking for a value. "1e999" overflows a double and
// 18446744073709551616 is one past the largest seed. In "12x" then "3" the later good value does
// not rescue the line. A script must exist already at parsing, unlike a save to import.
INSTANTIATE_TEST_SUITE_P(
    BadCommandLines, CommandLineRefusal,
    ::testing::Values(
        BadCase{"an unknown option", {"--bogus"}, "unknown option '--bogus'"},
        BadCase{"a word that is no option", {"--headless", "play"}, "unknown option 'play'"},
        BadCase{"a short option", {"-h"}, "unknown option '-h'"},
        BadCase{"a value missing at the end", {"--headless", "--run-seconds"}, "--run-seconds needs a value"},
        BadCase{"an empty value after '='", {"--seed="}, "--seed needs a value"},
        BadCase{"a value on a flag", {"--headless=yes"}, "--headless takes no value"},
        BadCase{"'true' on a flag", {"--print-state=true"}, "--print-state takes no value"},
        BadCase{"negative seconds", {"--run-seconds", "-1"}, "not '-1'"},
        BadCase{"infinite seconds", {"--run-seconds", "1e999"}, "--run-seconds"},
        BadCase{"seconds that are not a number", {"--run-seconds", "nan"}, "not 'nan'"},
        BadCase{"seconds with a unit", {"--run-seconds", "5s"}, "not '5s'"},
        BadCase{"a seed with letters", {"--seed", "12x"}, "not '12x'"},
        BadCase{"a negative seed", {"--seed", "-3"}, "not '-3'"},
        BadCase{"a seed past 64 bits", {"--seed", "18446744073709551616"}, "--seed"},
        BadCase{"a bad value before a good one", {"--seed", "12x", "--seed", "3"}, "not '12x'"},
        BadCase{"an unknown language", {"--lang", "fr"}, "not 'fr'"},
        BadCase{"a language in the wrong case", {"--lang", "EN"}, "not 'EN'"},
        BadCase{"a date that does not exist", {"--start-time", "2026-02-30T10:00:00"}, "--start-time"},
        BadCase{"a date without its time", {"--start-time", "2026-03-01"}, "--start-time"},
        BadCase{"an empty data directory", {"--data-dir", ""}, "--data-dir needs a directory"},
        BadCase{"a bad purchase", {"--buy", "unlock:11"}, "unlock:11"},
        BadCase{"a bad grant among good ones", {"--grant", "99999:5", "--grant", "0:5"}, "'0:5'"},
        BadCase{"a script that is not there", {"--script", g_missingFolder + "/play.txt"}, "--script"},
        BadCase{"a screenshot in a missing folder",
                {"--screenshot", g_missingFolder + "/x.png"},
                "there is no folder /no/such/folder/for/tenfold"},
        BadCase{"an export in a missing folder",
                {"--export-save", g_missingFolder + "/save.db"},
                "--export-save"}));

TEST(CommandLine, HelpGroupsTheOptionsAndShowsTheirDefaults)
{
    const std::string help = CommandLine::Usage();
    const std::vector<std::string> groups = {"Play:", "Headless runs:", "Testing aids:", "Saves:"};
    std::vector<std::size_t> at;
    for (const std::string& g : groups)
    {
        // Offsets are kept in the order of the headings, so an index here is also the group number
        // used below.
        at.push_back(help.find(g));
        // A heading that was not found would leave npos, the largest offset, and no option could
        // ever lie past it.
        ASSERT_NE(at.back(), std::string::npos) << "no group " << g << " in:\n" << help;
    }
    // Each option sits under its own group's heading (the groups print in this order).
    auto groupOf = [&](const std::string& option)
    {
        // The spaces around the name pin the match to the whole option in its indented entry, not
        // to a longer name that starts the same way.
        const std::size_t pos = help.find("  " + option + " ");
        int group = -1;
        // The last heading before the option wins: one lying after headings 0, 1 and 2 but before
        // 3 gives 2. An option missing from the help stays at -1, which matches no group.
        for (std::size_t i = 0; i < at.size(); ++i)
            if (pos != std::string::npos && pos > at[i])
                group = static_cast<int>(i);
        return group;
    };
    EXPECT_EQ(groupOf("--lang"), 0);
    EXPECT_EQ(groupOf("--run-seconds"), 1);
    EXPECT_EQ(groupOf("--grant"), 1);
    EXPECT_EQ(groupOf("--script"), 2);
    EXPECT_EQ(groupOf("--seed"), 2);
    EXPECT_EQ(groupOf("--export-save"), 3);
    EXPECT_EQ(groupOf("--import-save"), 3);
    EXPECT_NE(help.find("(default: $XDG_DATA_HOME/tenfold, else ~/.local/share/tenfold)"), std::string::npos)
        << help;
}

} // namespace
