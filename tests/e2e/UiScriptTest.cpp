// The script runner and screenshots through the real program, headless (the screenshots need the
// window backend's software renderer).

#include "e2e/E2eTest.h"

using namespace e2e;

#ifdef TENFOLD_HAS_WINDOW
namespace
{
class UiScript : public E2eTest
{
protected:
    void SetUp() override { UseDummySdl(); }

    std::vector<std::string> Common(const std::filesystem::path& dir) const
    {
        return {"--headless",          "--data-dir", dir.string(), "--start-time",
                "2026-03-01T09:00:00", "--seed",     "3"};
    }

    static std::vector<std::string> Plus(std::vector<std::string> args, const std::vector<std::string>& more)
    {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
};
} // namespace

// A script on the boot screen passes and takes a screenshot (720 x 1280 PNG), and the run's own
// --screenshot is written too; exit status 0.
TEST_F(UiScript, LaunchScript)
{
    const auto dir = FreshDir("ui_launch_script");
    std::filesystem::create_directories(dir);
    const auto script =
        CopyScript("ui_launch.txt", dir / "launch.txt", {{"${SHOT}", (dir / "from_script.png").string()}});
    const ProgramRun run =
        Run(Plus(Common(dir), {"--script", script.string(), "--screenshot", (dir / "at_end.png").string()}),
            0, "the boot screen script");
    for (const std::string shot : {"from_script", "at_end"})
        ExpectDesignPng(dir / (shot + ".png"), shot + ".png", "\nstderr:\n" + run.err);
}

// A script whose check fails exits 1 and names its file and line on stderr.
TEST_F(UiScript, FailingCheck)
{
    const auto dir = FreshDir("ui_failing_check");
    const ProgramRun run =
        Run(Plus(Common(dir), {"--script", (ScriptsDir() / "ui_failing_check.txt").string()}), 1,
            "a failed check");
    EXPECT_TRUE(Matches(run.err, R"(ui_failing_check\.txt:4: no object Canvas/NoSuchPanel)"))
        << "the failure should name the file and line 4, got:\n"
        << run.err;
}

// A script with an unknown command runs nothing and exits 2, naming the line.
TEST_F(UiScript, BadScript)
{
    const auto dir = FreshDir("ui_bad_script");
    WriteFile(dir / "bad.txt", "wait 1\ntap ProgressBar\n");
    const ProgramRun run =
        Run(Plus(Common(dir), {"--script", (dir / "bad.txt").string()}), 2, "a script that does not parse");
    EXPECT_TRUE(Matches(run.err, R"(bad\.txt:2: unknown command "tap")"))
        << "the refusal should name line 2, got:\n"
        << run.err;
}
#endif
