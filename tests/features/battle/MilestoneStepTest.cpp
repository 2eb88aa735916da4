// The level-up step to the next battle milestone: the battles feature counts the levels from the
// role's level to its first open milestone, and the role prices and buys them. Role 1 on a cost table
// of its own (level n costs n); the milestone levels are the table's, read back, not assumed.

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "features/battle/BattleManager.h"
#include "support/BigNumberAssert.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace
{

class MilestoneStepTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        InitGameManagers();
        Role1().GetRoleLevelUpCost().SetMaxLevel(FAR_TOP);
        Role1().GetRoleLevelUpCost().SetCostLookup([](std::int32_t, std::int32_t level)
                                                   { return Big(static_cast<double>(level)); });
    }

    static constexpr int FAR_TOP = 1000000;
    static Role& Role1() { return *MainManager::Instance().GetRole(1); }
    static BattleManager& Battles() { return BattleManager::Instance(); }
    static void SetWallet(double gold)
    {
        MainManager& wallet = MainManager::Instance();
        wallet.ReduceGold(wallet.GetGold());
        wallet.AddGold(Big(gold));
    }
    // Σ level for levels from .. from + count − 1.
    static double Sum(int from, int count) { return count * (2.0 * from + count - 1) / 2.0; }
};

TEST_F(MilestoneStepTest, BuysUpToTheNextMilestoneAndNoFurther)
{
    const int next = Battles().GetNextLevel(1);
    ASSERT_GT(next, 2);
    EXPECT_EQ(Battles().GetLevelsToNextMilestone(1), next - 1);
    const RoleLevelUpCost::Price price = Battles().GetNextMilestonePrice(1);
    EXPECT_EQ(price.count, next - 1);
    EXPECT_TRUE(SameValue(price.gold, Big(Sum(1, next - 1))));

    SetWallet(Sum(1, next - 1) + 1);
    ASSERT_TRUE(Battles().TryLevelUpToNextMilestone(1));
    EXPECT_EQ(Role1().GetLevel(), next);
    EXPECT_EQ(Battles().GetCurrentLevel(1), next) << "the purchase reaches the milestone";
    const int after = Battles().GetNextLevel(1);
    ASSERT_GT(after, next);
    EXPECT_EQ(Battles().GetLevelsToNextMilestone(1), after - next) << "counted from the new level";
}

TEST_F(MilestoneStepTest, RefusedWhenTheWalletIsShort)
{
    const RoleLevelUpCost::Price price = Battles().GetNextMilestonePrice(1);
    SetWallet(Sum(1, price.count) - 1);
    EXPECT_FALSE(Battles().TryLevelUpToNextMilestone(1));
    EXPECT_EQ(Role1().GetLevel(), 1);
    EXPECT_TRUE(SameValue(MainManager::Instance().GetGold(), Big(Sum(1, price.count) - 1)));
}

TEST_F(MilestoneStepTest, StopsAtTheTopLevelAndGoesOnOneLevelPastTheLast)
{
    // A top level two levels up: the step buys those two.
    Role1().GetRoleLevelUpCost().SetMaxLevel(3);
    EXPECT_EQ(Battles().GetNextMilestonePrice(1).count, 2);

    // Past every milestone of the role: one level at a time.
    Role1().GetRoleLevelUpCost().SetMaxLevel(FAR_TOP);
    Role1().SetLevel(FAR_TOP - 10, true);
    EventManager::GetInstance().SendEvent(GE_ROLE_LEVEL_UP, 1);
    ASSERT_EQ(Battles().GetNextLevel(1), Battles().GetCurrentLevel(1)) << "every milestone reached";
    EXPECT_EQ(Battles().GetLevelsToNextMilestone(1), 1);
    EXPECT_EQ(Battles().GetNextMilestonePrice(1).count, 1);
}

TEST_F(MilestoneStepTest, ALockedRoleIsRefused)
{
    SetWallet(1e9);
    EXPECT_FALSE(Battles().TryLevelUpToNextMilestone(2));
    EXPECT_EQ(MainManager::Instance().GetRole(2)->GetLevel(), 0);
}

} // namespace
