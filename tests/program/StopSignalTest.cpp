// Ctrl-C, SIGTERM and a closed terminal stop the game with a save, in the window as well as headless; a
// reader that went away or a file size limit never kill it unsaved.

#include "ProgramRun.h"

#include <csignal>
#include <gtest/gtest.h>

using namespace programtest;
using namespace std::chrono_literals;

namespace
{

struct Case
{
    const char* name;
    int signal;
    bool window;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class StopSignalTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(StopSignalTest, TheSignalSavesAndQuitsWithStatusZero)
{
    // Regression: the window ignored both signals and ran on for more than 20 minutes. The game runs
    // until its frames go (the window on SDL's dummy driver, no display needed); the signal ends it
    // with status 0 and the quit's save, logged as the stop.
#ifndef TENFOLD_HAS_WINDOW
    if (GetParam().window)
        GTEST_SKIP() << "built without the window";
#endif
    Folder folder;
    const auto data = folder.Path() / "data";
    std::vector<std::string> args = {"--data-dir", data.string()};
    if (!GetParam().window)
        args.push_back("--headless");
    Running game(args, folder.Path(), {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    const std::string ready = GetParam().window ? "window open" : "starting";
    ASSERT_TRUE(WaitForText(data / "tenfold.log", ready, 60s)) << game.Err();
    ASSERT_TRUE(WaitForText(data / "tenfold.log", "ad service integration", 60s)) << game.Err();
    const auto sent = std::chrono::steady_clock::now();
    game.Signal(GetParam().signal);
    const auto status = game.Wait(20s);
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
    ASSERT_TRUE(status) << "still running 20 s after the signal";
    EXPECT_EQ(*status, 0) << game.Err();
    EXPECT_NE(ReadFile(data / "tenfold.log").find("tenfold stopped after"), std::string::npos);
    std::printf("stopped %lld ms after the signal\n", static_cast<long long>(took.count()));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
                         ::testing::Values(Case{"WindowSigterm", SIGTERM, true},
                                           Case{"WindowSigint", SIGINT, true},
                                           Case{"WindowSighup", SIGHUP, true},
                                           Case{"HeadlessSigterm", SIGTERM, false},
                                           Case{"HeadlessSighup", SIGHUP, false}),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> Headless(const std::filesystem::path& data, const std::string& seconds)
{
    return {"--headless", "--data-dir", data.string(),  "--run-seconds",      seconds,
            "--seed",     "1",          "--start-time", "2026-03-01T09:00:00"};
}

TEST(StopSignalTest, AReaderThatWentAwayLeavesTheRunToEndAndSave)
{
    // Regression: `tenfold ... 2>&1 | head` died of SIGPIPE at the first line after head ended, without
    // a save. The writes fail instead; the run plays to its end and saves.
    Folder folder;
    const auto data = folder.Path() / "data";
    Limits gone;
    gone.closedOutput = true;
    const Finished run = RunProgram(Headless(data, "120"), gone);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(ReadFile(data / "tenfold.log").find("tenfold stopped after 120.0 s"), std::string::npos);
    EXPECT_GT(ReadSave(data / "tenfold.db").totalGold, 0);
}

TEST(StopSignalTest, AFileSizeLimitFailsTheSaveInsteadOfKillingTheGame)
{
    // Regression: under `ulimit -f` (SIGXFSZ at its default) the game died of the signal. The write
    // past the limit fails like one on a full disk: status 1, the line saying so, the last good save.
    Folder folder;
    const auto data = folder.Path() / "data";
    Limits limit;
    limit.fileSize = 64 * 1024;
    limit.ignoreFileSizeSignal = false;
    // A fast run saves every five game minutes: two game hours make more saves than the limit holds.
    const Finished run = RunProgram(Headless(data, "7200"), limit);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("tenfold: the last save failed"), std::string::npos) << run.err;
    EXPECT_TRUE(ReadSave(data / "tenfold.db").integrityOk);
}

} // namespace
