// Values that enter the real program from outside: grants on the command line and the settings file.

#include "e2e/E2eTest.h"

#include <sys/stat.h>

using namespace e2e;

namespace
{
class Inputs : public E2eTest
{
protected:
    ProgramRun RunGame(const std::filesystem::path& dir, const std::vector<std::string>& more,
                       const std::string& what) const
    {
        std::vector<std::string> args = {
            "--headless", "--data-dir", dir.string(),   "--run-seconds",      "1",
            "--seed",     "3",          "--start-time", "2026-03-02T10:00:00"};
        args.insert(args.end(), more.begin(), more.end());
        return Run(args, 0, what);
    }
};
} // namespace

// Regression: granting 2147483647 diamonds and then one more wrapped to -2147483648 (UBSan: signed
// overflow). They stop at 2147483647; a second run on the same save may spend them all but not one more;
// an item id outside the item table (--grant 5:10) is reported as refused and never stored.
TEST_F(Inputs, DiamondGrantsSaturateAndNeverGoNegative)
{
    const auto dir = FreshDir("inputs_diamonds");
    ProgramRun run = RunGame(dir, {"--grant", "99999:2147483647", "--grant", "99999:1,5:10", "--print-state"},
                             "granting past the largest count");
    nlohmann::json state = State(run);
    EXPECT_EQ(state.at("diamond"), 2147483647) << run.Output();
    EXPECT_TRUE(Matches(run.err, R"(refused grant 5:10 \(no such item\))")) << run.Output();
    EXPECT_FALSE(state.at("items").contains("5")) << "item 5 was stored:" << run.Output();

    run = RunGame(dir, {"--grant", "99999:-2147483647", "--grant", "99999:-1", "--print-state"},
                  "spending all and one more");
    state = State(run);
    EXPECT_EQ(state.at("diamond"), 0) << run.Output();
    EXPECT_TRUE(Matches(run.err, "refused grant 99999:-1")) << run.Output();
}

// Regression: a settings value of 1e309 aborted every start (exit 134, an uncaught out_of_range). The
// game starts, names the one setting in the log and reads the rest of the file.
TEST_F(Inputs, SettingsNumberBeyondADoubleKeepsOnlyItsDefault)
{
    const auto dir = FreshDir("inputs_settings_number");
    std::filesystem::create_directories(dir);
    WriteFile(dir / "settings.json", R"({"ads": {"videoSeconds": 1e309, "simulate": true}})"
                                     "\n");
    RunGame(dir, {}, "a start with videoSeconds 1e309");
    const std::string log = ReadFile(dir / "tenfold.log");
    EXPECT_TRUE(Matches(log, R"(settings\.json: "ads\.videoSeconds")")) << log;
    EXPECT_FALSE(Matches(log, "not valid JSON"))
        << "the whole file was given up instead of the one setting:\n"
        << log;
}

// Regression: a pipe in place of settings.json hung the start, deaf to SIGTERM. The game names the file,
// runs on the default settings and quits.
TEST_F(Inputs, SettingsPipeIsNotRead)
{
    const auto dir = FreshDir("inputs_settings_pipe");
    std::filesystem::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "settings.json").c_str(), 0600), 0);
    RunGame(dir, {}, "a start with a pipe as settings.json");
    const std::string log = ReadFile(dir / "tenfold.log");
    EXPECT_TRUE(Matches(log, "settings.json: is not a regular file")) << log;
}
