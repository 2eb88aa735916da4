// The managers boot in one fixed order and the updaters tick in one fixed order. The
// composition names each step, and the test holds its lists against the whole orders.

#include "core/EventManager.h"
#include "core/SaveDataTools.h"
#include "core/UpdatorManager.h"
#include "rules/RulesComposition.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

const std::vector<std::string> BOOT_ORDER = {
    "BuffManager",        "ItemManager", "JitianManager", "TaskManager",   "QteManager",    "SignManager",
    "SaveTimer",          "MainManager", "StatsManager",  "InvestManager", "BattleManager", "RewardManager",
    "RandomEventManager", "BoxManager",  "RankManager",   "TitleManager",  "ShopManager",
};

// In the order they are added after the event bus; the driver ticks them from the last to the first.
const std::vector<std::string> TICK_LIST = {"TaskManager", "QteManager",   "SaveTimer",
                                            "MainManager", "StatsManager", "RandomEventManager",
                                            "TitleManager"};

template <typename Steps> std::vector<std::string> Names(const Steps& steps)
{
    std::vector<std::string> names;
    for (const auto& step : steps)
        names.emplace_back(step.name);
    return names;
}

class CompositionOrderTest : public GameFixture
{
};

} // namespace

// All seventeen boot steps, each once, in their order.
TEST_F(CompositionOrderTest, BootOrder)
{
    EXPECT_EQ(Names(RulesComposition::BootSteps()), BOOT_ORDER);
}

// The driver's list after a first start (a next title exists, so the titles tick): the event bus
// first, then the seven updaters in the order of the tick list, each registered once.
TEST_F(CompositionOrderTest, TickOrder)
{
    const std::vector<RulesComposition::TickStep> steps = RulesComposition::TickSteps();
    EXPECT_EQ(Names(steps), TICK_LIST);
    InitGameManagers();
    const std::vector<IUpdator*>& updators = UpdatorManager::GetInstance().Updators();
    ASSERT_EQ(updators.size(), steps.size() + 1);
    EXPECT_EQ(updators[0], &EventManager::GetInstance());
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(updators[i + 1], steps[i].updator) << steps[i].name;
}

// What the order is for: the tap bonus and the sign-in already listen when the wallet announces the
// first start's new day, so both write their day reset.
TEST_F(CompositionOrderTest, FirstNewDayReachesTheListenersBeforeTheWallet)
{
    SaveDataTools::SetBool("hasSigned", true);
    SaveDataTools::SetInt("qteCount", 17);
    InitGameManagers();
    EXPECT_FALSE(SaveDataTools::GetBool("hasSigned", true));
    EXPECT_EQ(SaveDataTools::GetInt("qteCount", -1), 0);
}
