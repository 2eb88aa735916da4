// The level-up step that buys up to the role's next battle milestone: its count and price come from
// the milestone levels the battles feature reports, clipped at the top level, and a purchase lands on
// the milestone. Role 2 at level 5 on a small cost table (level n costs n) with milestone levels set
// by the test.

#include "economy/LevelUpType.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "support/BigNumberAssert.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <utility>

namespace
{

class MilestoneStepTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        InitGameManagers();
        Role2().SetLevel(5, false);
        Role2().GetRoleLevelUpCost().SetMaxLevel(1000);
        Role2().GetRoleLevelUpCost().SetCostLookup([](std::int32_t, std::int32_t level)
                                                   { return Big(static_cast<double>(level)); });
        UseMilestones(1, 8);
    }

    static Role& Role2() { return *MainManager::Instance().GetRole(2); }
    // Role 2's last reached and next milestone levels, as the battles feature would answer them.
    static void UseMilestones(std::int32_t reached, std::int32_t next)
    {
        MainManager::Instance().SetBattleLevels(
            [reached, next](std::int32_t) {
                return std::pair<std::int32_t, std::int32_t>{reached, next};
            });
    }
    static void SetWallet(double gold)
    {
        MainManager& wallet = MainManager::Instance();
        wallet.ReduceGold(wallet.GetGold());
        wallet.AddGold(Big(gold));
    }
};

// The count is the distance to the next milestone; with every milestone reached (the next reported as
// the last reached) it buys one level; near the top level it stops there.
TEST_F(MilestoneStepTest, CountsTheLevelsToTheNextMilestone)
{
    struct Case
    {
        const char* what;
        std::int32_t reached;
        std::int32_t next;
        std::int32_t top;
        std::int32_t count;
        double price;
    };
    const Case cases[] = {
        {"three levels to a milestone at 8", 1, 8, 1000, 3, 5 + 6 + 7},
        {"one level below the milestone", 1, 6, 1000, 1, 5},
        {"every milestone reached", 4, 4, 1000, 1, 5},
        {"the top level comes first", 1, 200, 7, 2, 5 + 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UseMilestones(c.reached, c.next);
        Role2().GetRoleLevelUpCost().SetMaxLevel(c.top);
        const RoleLevelUpCost::Price price = Role2().GetLevelUpPrice(LevelUpType::Milestone);
        EXPECT_EQ(price.count, c.count);
        EXPECT_TRUE(SameValue(price.gold, Big(c.price)));
    }
}

// A purchase pays the levels to the milestone and lands on it; the next price counts to the milestone
// after it, not from the cache of the level before.
TEST_F(MilestoneStepTest, BuyingLandsOnTheMilestone)
{
    SetWallet(100);
    ASSERT_TRUE(Role2().TryLevelUp(LevelUpType::Milestone));
    EXPECT_EQ(Role2().GetLevel(), 8);
    EXPECT_TRUE(SameValue(MainManager::Instance().GetGold(), Big(100 - 18)));
    UseMilestones(8, 10);
    const RoleLevelUpCost::Price next = Role2().GetLevelUpPrice(LevelUpType::Milestone);
    EXPECT_EQ(next.count, 2);
    EXPECT_TRUE(SameValue(next.gold, Big(8 + 9)));
}

// Short of the whole way to the milestone, the step is refused: nothing paid, no level gained.
TEST_F(MilestoneStepTest, RefusedWhenTheWalletIsShort)
{
    SetWallet(17);
    EXPECT_FALSE(Role2().TryLevelUp(LevelUpType::Milestone));
    EXPECT_EQ(Role2().GetLevel(), 5);
    EXPECT_TRUE(SameValue(MainManager::Instance().GetGold(), Big(17)));
}

} // namespace
