// The main screen's parts that follow the reward panels: the title label and the red points of the
// boxes, ranking and task buttons.

#include "core/SaveDataTools.h"
#include "data/Language.h"
#include "economy/LevelUpType.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "features/items/ItemManager.h"
#include "features/ranking/RankManager.h"
#include "features/tasks/TaskManager.h"
#include "features/titles/TitleManager.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class RewardMarksTest : public MainScreenFixture
{
protected:
    static MainManager& Wallet() { return MainManager::Instance(); }
};

// --- Main screen

// The header shows the title earned, and follows a new one at once.
TEST_F(RewardMarksTest, HeaderShowsTheEarnedTitle)
{
    SaveDataTools::SetInt("title", 3);
    StartGame();
    EXPECT_EQ(Text("MainView/Header/Title"), Language::GetContent("Title3"));
    Wallet().AddGold(BigNumber(20.0, 2)); // past title 4's 1e7
    TitleManager::Instance().TryLevelUp();
    EXPECT_EQ(Text("MainView/Header/Title"), Language::GetContent("Title4"));
}

// The boxes point shows with one box of any size; the ranking and task points with a reward to claim,
// each at once on its own event.
TEST_F(RewardMarksTest, RedPointsFollowBoxesRanksAndTasks)
{
    SaveDataTools::SetInt("title", 40);
    StartGame();
    const std::string box = "MainView/BottomBar/Buttons/BoxBtn/RedPoint";
    const std::string rank = "MainView/BottomBar/Buttons/RankBtn/RedPoint";
    const std::string task = "MainView/BottomBar/Buttons/TaskBtn/RedPoint";
    EXPECT_FALSE(Visible(box));
    EXPECT_FALSE(Visible(rank));
    EXPECT_FALSE(Visible(task));

    ItemManager::Instance().ChangeItem(4, 1);
    EXPECT_TRUE(Visible(box));
    ItemManager::Instance().UseItem(4, 1);
    ItemManager::Instance().ChangeItem(4, 0);
    EXPECT_FALSE(Visible(box));

    Wallet().AddGold(BigNumber(3.1, 1));
    TaskManager::Instance().CheckTaskComplete();
    EXPECT_TRUE(Visible(task));

    Role* role = Wallet().GetRole(1);
    for (int i = 0; i < 40; ++i)
    {
        Wallet().AddGold(role->GetLevelUpGold(LevelUpType::One) * 2.0);
        ASSERT_TRUE(role->TryLevelUp(LevelUpType::One));
        if (RankManager::Instance().CanClaim())
            break;
    }
    ASSERT_TRUE(RankManager::Instance().CanClaim());
    EXPECT_TRUE(Visible(rank));
}

} // namespace
