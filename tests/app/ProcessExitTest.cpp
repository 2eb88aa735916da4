// Leaving the process after play: no manager is torn down by static destruction, so none of their
// destructors can unregister from a tick driver or an event bus that exit has already freed.

#include "core/EventManager.h"
#include "core/UpdatorManager.h"
#include "economy/MainManager.h"
#include "rules/RulesComposition.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

// A static made before any manager, so exit destroys it after everything the game made later. Its
// destructor finds out whether the managers were still there and intact at that point.
struct LastAtExit
{
    ~LastAtExit()
    {
        const bool alive = UpdatorManager::Exists() && MainManager::Exists() && EventManager::Exists();
        const auto& tickers = alive ? UpdatorManager::GetInstance().Updators() : std::vector<IUpdator*>{};
        const bool ticked =
            alive && std::find(tickers.begin(), tickers.end(), &MainManager::Instance()) != tickers.end();
        if (!ticked)
        {
            std::fputs("the managers were torn down before the end of exit\n", stderr);
            std::_Exit(2);
        }
    }
};

void MakeLastAtExit()
{
    static LastAtExit probe;
    (void)probe;
}

class ProcessExitTest : public GameFixture
{
protected:
    // The child process boots the game itself, after its probe.
    void SetUp() override {}
};

// Regression: the wallet's destructor, run by static destruction at exit, removed itself from a tick
// driver freed just before it (first used after the wallet, so destroyed first): a crash on leaving the
// program, seen at the end of benchmark runs. The game boots in that order here, as the benchmarks do,
// in a fresh process that must end cleanly.
TEST_F(ProcessExitTest, ExitAfterPlayLeavesTheManagersAlone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MakeLastAtExit();
            ResetWorld();
            LoadGameData();
            RulesComposition::InitGameManagers();
            UpdatorManager::GetInstance().Init();
            Frames(90, FRAME);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
