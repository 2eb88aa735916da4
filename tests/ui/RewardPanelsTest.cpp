// The boxes, ranking and task panels over the real main screen, and the main screen's parts that follow
// them (the title label, the red points), driven by path as a player would.

#include "core/SaveDataTools.h"
#include "data/Language.h"
#include "economy/LevelUpType.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "features/boxes/BoxManager.h"
#include "features/items/ItemManager.h"
#include "features/ranking/RankManager.h"
#include "features/tasks/TaskManager.h"
#include "features/titles/TitleManager.h"
#include "ui/MainScreenFixture.h"
#include "ui/boxes/BoxItemView.h"
#include "ui/main/MainBtn.h"
#include "ui/ranking/RankView.h"
#include "ui/tasks/TaskItemVeiw.h"
#include "ui/tasks/TaskView.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class RewardPanelsTest : public MainScreenFixture
{
protected:
    static MainManager& Wallet() { return MainManager::Instance(); }
    engine::Color PriceColor(int box)
    {
        engine::GameObject* price =
            Object("BoxView/Panel/Box" + std::to_string(box) + "/NoBox/PriceBg/Price");
        return price ? price->GetComponent<engine::Label>()->GetColor() : engine::Color{};
    }
    // The claim button is plain (not dimmed as out of reach).
    bool ClaimReady(const std::string& row)
    {
        engine::GameObject* button = Object(row + "/Reward/ClaimBtn");
        return button && !button->GetComponent<engine::Button>()->Dimmed();
    }
};

// --- Boxes

// No box held, 10 diamonds for a price of 200: the price is red from the first showing; reaching 200
// diamonds while the panel is open turns it to the light colour.
TEST_F(RewardPanelsTest, BoxPriceTurnsLightOnceAffordable)
{
    SaveDataTools::SetInt("save_key_diamond", 10);
    StartGame();
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/BoxBtn"));
    EngineFrame(FRAME);
    ASSERT_EQ(BoxManager::GetDiamondPrice(BoxManager::BoxType::Small), 200);
    EXPECT_TRUE(Visible("BoxView/Panel/Box1/NoBox"));
    EXPECT_FALSE(Visible("BoxView/Panel/Box1/HasBox"));
    EXPECT_EQ(Text("BoxView/Panel/Box1/NoBox/PriceBg/Price"), "200");
    // Regression: the royal box's price read "1200" beside the grouped diamond balance.
    ASSERT_EQ(BoxManager::GetDiamondPrice(BoxManager::BoxType::Large), 4000);
    EXPECT_EQ(Text("BoxView/Panel/Box4/NoBox/PriceBg/Price"), "4,000");
    EXPECT_EQ(PriceColor(1), BoxItemView::PRICE_SHORT);
    Wallet().ChangeDiamond(189);
    EXPECT_EQ(PriceColor(1), BoxItemView::PRICE_SHORT); // 199: the price must be passed
    Wallet().ChangeDiamond(1);
    EXPECT_EQ(PriceColor(1), BoxItemView::PRICE_OK);
}

// Buying without enough diamonds shows "diamondNotEnough" and pays and opens nothing.
TEST_F(RewardPanelsTest, BoxBuyRefusedWhenShort)
{
    SaveDataTools::SetInt("save_key_diamond", 59);
    StartGame();
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/BoxBtn"));
    EngineFrame(FRAME);
    ASSERT_TRUE(Click("BoxView/Panel/Box1/NoBox/BuyBtn"));
    EngineFrame(FRAME);
    EXPECT_EQ(Text("TipInfoView/Text"), Language::GetContent("diamondNotEnough"));
    EXPECT_EQ(Wallet().GetDiamond(), 59);
    EXPECT_EQ(BoxManager::Instance().GetBoxCount(BoxManager::BoxType::Small), 0);
    EXPECT_FALSE(Visible("BoxView/Result"));
}

// The last held box opens without diamonds; the cell switches to the price layout and the result lists
// the box's two items, hiding the other cells. Showing the panel again hides the result.
TEST_F(RewardPanelsTest, OpeningTheLastHeldBox)
{
    SaveDataTools::SetInt("title", 40); // no title reward dialog over the result
    StartGame();
    ItemManager::Instance().ChangeItem(1, 1);
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/BoxBtn"));
    EngineFrame(FRAME);
    EXPECT_TRUE(Visible("BoxView/Panel/Box1/HasBox"));
    EXPECT_EQ(Text("BoxView/Panel/Box1/HasBox/Owned/Count"), "1");
    ASSERT_TRUE(Click("BoxView/Panel/Box1/HasBox/OpenBtn"));
    EngineFrame(FRAME);
    EXPECT_EQ(BoxManager::GetBoxItemCount(BoxManager::BoxType::Small), 0);
    EXPECT_TRUE(Visible("BoxView/Panel/Box1/NoBox"));
    EXPECT_FALSE(Visible("BoxView/Panel/Box1/HasBox"));
    EXPECT_TRUE(Visible("BoxView/Result"));
    EXPECT_TRUE(Visible("BoxView/Result/Panel/Items/Item1"));
    EXPECT_TRUE(Visible("BoxView/Result/Panel/Items/Item2"));
    for (int k = 3; k <= 6; ++k)
        EXPECT_FALSE(Visible("BoxView/Result/Panel/Items/Item" + std::to_string(k))) << k;

    ASSERT_TRUE(Click("BoxView/Panel/CloseBtn"));
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/BoxBtn"));
    EngineFrame(FRAME);
    EXPECT_FALSE(Visible("BoxView/Result"));
}

// --- Ranking

// 50 rivals give 51 rows; place 1 shows the first medal only; the player's fixed row shows no reward.
// The passed rival's claim button works once: then it is hidden and the claimed marker shows.
TEST_F(RewardPanelsTest, RankingRowsAndClaim)
{
    SaveDataTools::SetInt("role_1", 500); // fans above the lower rivals'
    StartGame();
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/RankBtn"));
    EngineFrame(FRAME);
    RankView* view = RankView::GetInstance();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetItems().size(), 51u);
    EXPECT_TRUE(Visible("RankView/Panel/List/Content/Rank1/No1"));
    EXPECT_FALSE(Visible("RankView/Panel/List/Content/Rank1/No2"));
    EXPECT_FALSE(Visible("RankView/Panel/List/Content/Rank1/No"));
    EXPECT_TRUE(Visible("RankView/Panel/List/Content/Rank4/No"));
    // Regression: fans showed ungrouped ("60000") beside grouped gold and diamonds.
    EXPECT_EQ(Text("RankView/Panel/List/Content/Rank1/Fans"), "60,000");

    const int place = RankManager::Instance().GetMasterRank().GetRankNum();
    ASSERT_LT(place, 51);
    EXPECT_EQ(Text("RankView/Panel/Master/RankRow/RankNum"), std::to_string(place));
    EXPECT_FALSE(Visible("RankView/Panel/Master/RankRow/Reward"));
    const std::string master = "RankView/Panel/List/Content/Rank" + std::to_string(place);
    EXPECT_FALSE(Visible(master + "/Reward"));

    const std::string above = "RankView/Panel/List/Content/Rank" + std::to_string(place - 1);
    const std::string below = "RankView/Panel/List/Content/Rank" + std::to_string(place + 1);
    EXPECT_FALSE(ClaimReady(above));
    EXPECT_TRUE(ClaimReady(below));
    // A rival not passed: the press says why and pays nothing.
    ASSERT_TRUE(Click(above + "/Reward/ClaimBtn"));
    EXPECT_EQ(Text("TipInfoView/Text"), Language::GetContent("rankNotPassed"));
    EXPECT_FALSE(Visible("CommonRewardView"));
    EXPECT_FALSE(Visible(below + "/Reward/Claimed"));
    ASSERT_TRUE(Click(below + "/Reward/ClaimBtn"));
    EngineFrame(FRAME);
    EXPECT_FALSE(Visible(below + "/Reward/ClaimBtn"));
    EXPECT_TRUE(Visible(below + "/Reward/Claimed"));
    EXPECT_TRUE(Visible("CommonRewardView"));
}

// --- Tasks

// The progress text: at exactly the target two decimals ("100.00%"), beyond it "100%".
TEST_F(RewardPanelsTest, TaskProgressText)
{
    struct Case
    {
        double complete;
        const char* text;
    };
    for (const Case& c : {Case{0.0, "0.00%"}, Case{0.5, "50.00%"}, Case{0.12345, "12.35%"},
                          Case{1.0, "100.00%"}, Case{1.0001, "100%"}})
        EXPECT_EQ(TaskItemVeiw::ProgressText(c.complete), c.text) << c.complete;
}

// One row per task, built on the first showing. Claiming an unfinished task shows "taskNotComplete" and
// changes nothing; a finished one shows "claimSuccess" and turns into the claimed marker.
TEST_F(RewardPanelsTest, TaskRowsAndClaim)
{
    SaveDataTools::SetInt("title", 40);
    StartGame();
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/TaskBtn"));
    EngineFrame(FRAME);
    TaskView* view = TaskView::GetInstance();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetItems().size(), TaskManager::Instance().GetAllTasks().size());
    EXPECT_EQ(Text("TaskView/Panel/List/Content/Task1/Info"),
              Language::GetContent("taskInfo", {BigNumber(3.0, 1)}));

    const int diamonds = Wallet().GetDiamond();
    ASSERT_TRUE(Click("TaskView/Panel/List/Content/Task1/ClaimBtn"));
    EXPECT_EQ(Text("TipInfoView/Text"), Language::GetContent("taskNotComplete"));
    EXPECT_EQ(Wallet().GetDiamond(), diamonds);
    EXPECT_TRUE(Visible("TaskView/Panel/List/Content/Task1/ClaimBtn"));

    Wallet().AddGold(BigNumber(3.1, 1));
    TaskManager::Instance().CheckTaskComplete();
    ASSERT_TRUE(Click("TaskView/Panel/List/Content/Task1/ClaimBtn"));
    EXPECT_EQ(Text("TipInfoView/Text"), Language::GetContent("claimSuccess"));
    EXPECT_GT(Wallet().GetDiamond(), diamonds);
    EXPECT_FALSE(Visible("TaskView/Panel/List/Content/Task1/ClaimBtn"));
    EXPECT_TRUE(Visible("TaskView/Panel/List/Content/Task1/Claimed"));
    EXPECT_EQ(Text("TaskView/Panel/List/Content/Task1/Percent"), "100%");
}

// --- Main screen

// The header shows the title earned, and follows a new one at once.
TEST_F(RewardPanelsTest, HeaderShowsTheEarnedTitle)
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
TEST_F(RewardPanelsTest, RedPointsFollowBoxesRanksAndTasks)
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
