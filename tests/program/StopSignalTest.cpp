// Ctrl-C and SIGTERM stop the game with a save, in the window as well as headless.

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
                                           Case{"HeadlessSigterm", SIGTERM, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
