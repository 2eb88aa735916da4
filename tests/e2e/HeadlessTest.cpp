// The headless program end to end: two runs share one save, and a bad command line is refused before
// any data directory is touched.

#include "e2e/E2eTest.h"

using namespace e2e;

namespace
{
class Headless : public E2eTest
{
};

// One refused command line: a case name and the words after --data-dir DIR.
struct BadCommandLine
{
    const char* name;
    std::vector<std::string> args;
};

class BadOption : public E2eTest, public ::testing::WithParamInterface<BadCommandLine>
{
};

std::string ParamName(const ::testing::TestParamInfo<BadCommandLine>& info)
{
    return info.param.name;
}
} // namespace

// Two 60-second runs on one fresh data directory. Both exit 0; the first leaves the save database and
// the log behind, the second opens that database rather than a new one (its log says "existing") and
// appends to the same log. That the second run reads the gold the first flushed is checked with the
// wallet's state in the economy runs.
TEST_F(Headless, TwoRunsShareTheSave)
{
    const auto dir = FreshDir("two_runs");
    const std::vector<std::string> run = {"--headless",          "--data-dir", dir.string(),
                                          "--run-seconds",       "60",         "--start-time",
                                          "2026-03-01T09:00:00", "--seed",     "7"};

    const ProgramRun first = Run(run, 0, "first run");
    for (const char* file : {"tenfold.db", "tenfold.log"})
        ASSERT_TRUE(std::filesystem::exists(dir / file))
            << "first run left no " << file << " in " << dir << first.Output();
    EXPECT_NE(std::filesystem::file_size(dir / "tenfold.db"), 0u) << "first run left an empty save database";
    EXPECT_TRUE(Matches(ReadFile(dir / "tenfold.log"), R"(save database [^\n]*tenfold\.db \(new\))"))
        << "first run did not create a new save database:\n"
        << ReadFile(dir / "tenfold.log");

    Run(run, 0, "second run");
    const std::string log = ReadFile(dir / "tenfold.log");
    EXPECT_TRUE(Matches(log, R"(save database [^\n]*tenfold\.db \(existing\))"))
        << "second run did not find the first run's save database:\n"
        << log;
    EXPECT_EQ(CountMatches(log, R"(tenfold stopped after 60\.0 s of game time)"), 2)
        << "expected both runs to stop after 60 s in one log:\n"
        << log;
}

// A bad option, value or purchase spec exits 2 with one line on stderr, starting "tenfold: ", and
// creates no data directory.
TEST_P(BadOption, ExitsWithOneLineAndTouchesNothing)
{
    const auto dir = FreshDir(std::string("bad_") + GetParam().name);
    std::vector<std::string> args = {"--data-dir", dir.string()};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());

    const ProgramRun run = Run(args, 2);
    std::string line = run.err;
    line.erase(0, line.find_first_not_of(" \t\r\n"));
    line.erase(line.find_last_not_of(" \t\r\n") + 1);
    EXPECT_TRUE(Matches(line, R"(^tenfold: [^\n]+$)"))
        << "should print one line starting with 'tenfold: ', got:\n"
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir))
        << "created the data directory although the command line was refused";
}

INSTANTIATE_TEST_SUITE_P(Headless, BadOption,
                         ::testing::Values(BadCommandLine{"unknown_option", {"--bogus"}},
                                           BadCommandLine{"missing_value", {"--run-seconds"}},
                                           BadCommandLine{"negative_seconds", {"--run-seconds", "-1"}},
                                           BadCommandLine{"seed_not_a_number", {"--seed", "12x"}},
                                           BadCommandLine{"unknown_language", {"--lang", "fr"}},
                                           BadCommandLine{"impossible_date",
                                                          {"--start-time", "2026-02-30T10:00:00"}},
                                           BadCommandLine{"value_on_a_flag", {"--headless=yes"}}),
                         ParamName);

// Bad --buy and --grant specs are refused the same way.
INSTANTIATE_TEST_SUITE_P(EconomySpec, BadOption,
                         ::testing::Values(BadCommandLine{"buy_role_out_of_range", {"--buy", "unlock:11"}},
                                           BadCommandLine{"buy_unknown_step", {"--buy", "level:1:5"}},
                                           BadCommandLine{"buy_unknown_kind", {"--buy", "sell:1"}},
                                           BadCommandLine{"buy_empty_entry", {"--buy", "unlock:1,,unlock:2"}},
                                           BadCommandLine{"grant_item_zero", {"--grant", "0:5"}},
                                           BadCommandLine{"grant_no_count", {"--grant", "101"}},
                                           BadCommandLine{"grant_count_not_a_number",
                                                          {"--grant", "101:many"}}),
                         ParamName);

// Missing script files and missing folders for written files are refused the same way.
INSTANTIATE_TEST_SUITE_P(
    RunEdges, BadOption,
    ::testing::Values(
        BadCommandLine{"script_missing", {"--script", "/nonexistent-tenfold-folder/play.txt"}},
        BadCommandLine{"screenshot_folder_missing", {"--screenshot", "/nonexistent-tenfold-folder/shot.png"}},
        BadCommandLine{"screenshot_scale_zero", {"--screenshot-scale", "0"}},
        BadCommandLine{"screenshot_scale_huge", {"--screenshot-scale", "12"}},
        BadCommandLine{"export_folder_missing", {"--export-save", "/nonexistent-tenfold-folder/save.db"}}),
    ParamName);
