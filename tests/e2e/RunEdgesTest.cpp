// The edges of a headless run end to end: no game time at all, the screenshot drawn last and written
// whole, and refusals that come before the data directory is opened.

#include "e2e/E2eTest.h"

using namespace e2e;

namespace
{
class RunEdges : public E2eTest
{
protected:
    void SetUp() override { UseDummySdl(); }

    static std::vector<std::string> Common(std::vector<std::string> more)
    {
        std::vector<std::string> args = {
            "--headless", "--start-time", "2026-03-01T09:00:00", "--seed", "7", "--lang", "en"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
};
} // namespace

// --run-seconds 0 (and less than three frames) boots, grants, buys and prints the state; game seconds
// count from the end of start-up, so 0.05 s rounds up to two frames after it.
TEST_F(RunEdges, ZeroSeconds)
{
    std::filesystem::path dir;
    for (const std::string seconds : {"0", "0.05"})
    {
        dir = FreshDir("run_edges_zero_seconds");
        const ProgramRun run = Run(Common({"--data-dir", dir.string(), "--run-seconds", seconds,
                                           "--print-state", "--grant", "99999:5", "--buy", "level:1:1"}),
                                   0, "--run-seconds " + seconds);
        const auto state = State(run, "--run-seconds " + seconds);
        EXPECT_EQ(state.at("diamond"), 5) << "--run-seconds " << seconds << ": the grant of 5 diamonds\n"
                                          << state;
        EXPECT_TRUE(Matches(run.err, "refused level:1:1"))
            << "--run-seconds " << seconds << ": the purchase was not tried:\n"
            << run.err;
    }
    EXPECT_TRUE(Matches(ReadFile(dir / "tenfold.log"), R"(tenfold stopped after 0\.1 s of game time)"))
        << "0.05 s rounds up to two frames after start-up";
}

// A script that does not parse exits 2 before the data directory is made.
TEST_F(RunEdges, ScriptRefusedFirst)
{
    const auto dir = FreshDir("run_edges_script_refused_first");
    WriteFile(dir / "scripts" / "bad.txt", "wait 1\ntap ProgressBar\n");
    const ProgramRun run = Run(
        Common({"--data-dir", (dir / "data").string(), "--script", (dir / "scripts" / "bad.txt").string()}),
        2, "a script that does not parse");
    EXPECT_TRUE(Matches(run.err, R"(bad\.txt:2: unknown command "tap")"))
        << "the refusal should name line 2, got:\n"
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "data"))
        << "the data directory was made although the script was refused";
}

// After a fast run whose clock ran ahead of the wall clock (without --start-time a fast run's clock
// starts at the wall clock and runs ahead of it), the next run measures no negative absence.
TEST_F(RunEdges, ClockAhead)
{
    const auto dir = FreshDir("run_edges_clock_ahead");
    Run({"--headless", "--data-dir", dir.string(), "--seed", "7", "--run-seconds", "120"}, 0, "the fast run");
    const auto state = State(
        Run({"--headless", "--data-dir", dir.string(), "--seed", "7", "--run-seconds", "0", "--print-state"},
            0, "the next run"));
    EXPECT_EQ(state.at("offlineSeconds"), 0)
        << "the next run measured time away from a save made ahead of the clock";
}

#ifdef TENFOLD_HAS_WINDOW
// The screenshot shows the grants: two runs without a grant draw the same picture, the run with one
// draws another.
TEST_F(RunEdges, ScreenshotLast)
{
    const auto dir = FreshDir("run_edges_screenshot_last");
    std::map<std::string, std::string> pictures;
    for (const std::string name : {"plain", "plain_again", "granted"})
    {
        std::filesystem::create_directories(dir / name);
        std::vector<std::string> args = {"--data-dir", (dir / name).string(), "--run-seconds", "0"};
        if (name == "granted")
        {
            args.push_back("--grant");
            args.push_back("99998:6000");
        }
        args.push_back("--screenshot");
        args.push_back((dir / (name + ".png")).string());
        const ProgramRun run = Run(Common(args), 0, "the " + name + " run");
        ExpectDesignPng(dir / (name + ".png"), "the " + name + " run's screenshot", "\nstderr:\n" + run.err);
        pictures[name] = ReadFile(dir / (name + ".png"));
    }
    ASSERT_EQ(pictures["plain"], pictures["plain_again"])
        << "two runs alike drew different screenshots; the comparison below means nothing";
    EXPECT_NE(pictures["granted"], pictures["plain"])
        << "the screenshot was drawn before the grant of 6000 minutes of gold applied";
}

// A screenshot that cannot be written whole (/dev/full) exits 1, naming the file.
TEST_F(RunEdges, ScreenshotFullDisk)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here; nothing to check";
    const auto dir = FreshDir("run_edges_screenshot_full_disk");
    const ProgramRun run =
        Run(Common({"--data-dir", dir.string(), "--run-seconds", "0", "--screenshot", "/dev/full"}), 1,
            "a screenshot to /dev/full");
    EXPECT_TRUE(Matches(run.err, "/dev/full: cannot write the whole file"))
        << "the failed screenshot should be named on stderr, got:\n"
        << run.err;
}
#endif
