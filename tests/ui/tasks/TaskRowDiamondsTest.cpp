// A task row shows its diamonds once, with the one diamond icon: the table's diamonds and an award item
// of diamonds count together, and the item slot shows only an award of another kind.

#include "features/items/Item.h"
#include "features/tasks/TaskManager.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class TaskRowDiamondsTest : public MainScreenFixture
{
};

// Regression: a task paying 2 diamonds and an award of 5 more showed "2" by the diamond icon and "5" by
// the award's gem pile, two icons for one currency.
TEST_F(TaskRowDiamondsTest, DiamondsShowOnceWithOneIcon)
{
    StartGame();
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/TaskBtn"));
    EngineFrame(FRAME);
    int checked = 0;
    for (const auto& [id, task] : TaskManager::Instance().GetAllTasks())
    {
        SCOPED_TRACE(id);
        const std::string row = "TaskView/Panel/List/Content/Task" + std::to_string(id) + "/Reward/";
        const bool awardIsDiamonds = task.GetRewardItemId() == Item::ITEM_ID_DIAMOND;
        const int diamonds = task.GetRewardDiamondCount() + (awardIsDiamonds ? task.GetRewardItemCount() : 0);
        EXPECT_EQ(Text(row + "DiamondCount"), std::to_string(diamonds));
        EXPECT_EQ(Visible(row + "Item"), !awardIsDiamonds);
        EXPECT_EQ(Visible(row + "ItemCount"), !awardIsDiamonds);
        checked += awardIsDiamonds ? 1 : 0;
    }
    EXPECT_GT(checked, 0) << "no task of the shipped table awards diamonds as an item";
}

} // namespace
