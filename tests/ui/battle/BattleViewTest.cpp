// The showdowns (battle) panel and banner reached through the real main screen: a level across a
// milestone, the tabs and the rows of a reopened panel, a second banner.

#include "core/BigNumber.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/GameObject.h"
#include "features/battle/BattleManager.h"
#include "ui/battle/BattleCompleteView.h"
#include "ui/common/GameTools.h"
#include "ui/support/ProgressPanelsFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class BattleViewTest : public ProgressPanelsFixture
{
};

// --- Showdowns

// Role 1 levels from 9 across its milestone at 10 on its own panel: the banner shows the bonus and slides
// in from the top; the showdowns panel then counts it, its tab reads 10 and its first row is the reached
// one with its marker, followed by the next ones.
TEST_F(BattleViewTest, LevelAcrossAMilestoneShowsBannerAndPanel)
{
    SaveDataTools::SetInt("role_1", 9);
    Start();
    SetGold(BigNumber(1.0, 6));
    const BigNumber before = Wallet().GetRole(1)->GetAddGold();
    ASSERT_TRUE(Click("MainView/RoleList/Content/Role1/Show/LevelUpBtn"));
    ASSERT_EQ(Wallet().GetRole(1)->GetLevel(), 10);
    EXPECT_TRUE(Visible("BattleCompleteView"));
    const Battle won(*GameDataManager::GetInstance().GetBattleDatById(1));
    EXPECT_EQ(Text("BattleCompleteView/Banner/Text"), GameTools::GetBuffString(&won.GetBuff()));
    // Gold ×2 from the milestone on top of the level's own raise.
    EXPECT_GT(Wallet().GetRole(1)->GetAddGold().GetDouble(), before.GetDouble() * 2.0);
    Play(0.5);
    EXPECT_FLOAT_EQ(Object("BattleCompleteView/Banner")->Transform().anchoredPosition.y,
                    BattleCompleteView::SHOWN_POS.y);

    OpenBattles();
    EXPECT_EQ(Text(BATTLE + "Won/Value"), "1 / " + std::to_string(BattleManager::Instance().GetTotalCount()));
    EXPECT_EQ(Text(BATTLE + "Tabs/Tab1/Level"), "10");
    EXPECT_TRUE(Visible(BATTLE + "Tabs/Tab1/Selected"));
    EXPECT_TRUE(Visible(BattleRow(1) + "Won"));
    EXPECT_EQ(Text(BattleRow(1) + "Effect"),
              Language::GetContent("battleInfo", {10, GameTools::GetBuffString(&won.GetBuff())}));
    EXPECT_FALSE(Visible(BattleRow(2) + "Won"));
    EXPECT_NE(Text(BattleRow(2) + "Effect").find("25"), std::string::npos);
}

// A role with no milestone reached shows its first ten and its tab reads 1; a tab press switches roles.
// Regression: reopening the panel on role 1's tab kept rows from before a milestone was reached.
TEST_F(BattleViewTest, TabsAndReopenedPanelShowFreshRows)
{
    SaveDataTools::SetInt("role_1", 9);
    Start();
    OpenBattles();
    EXPECT_EQ(Text(BATTLE + "Tabs/Tab1/Level"), "1");
    EXPECT_FALSE(Visible(BattleRow(1) + "Won"));
    EXPECT_TRUE(Visible(BattleRow(10)));
    ASSERT_TRUE(Click(BATTLE + "Tabs/Tab2"));
    EXPECT_TRUE(Visible(BATTLE + "Tabs/Tab2/Selected"));
    EXPECT_FALSE(Visible(BATTLE + "Tabs/Tab1/Selected"));
    EXPECT_NE(Text(BattleRow(1) + "Effect").find(Wallet().GetRole(2)->GetName()), std::string::npos);
    ASSERT_TRUE(Click(BATTLE + "CloseBtn"));

    SetGold(BigNumber(1.0, 6));
    ASSERT_TRUE(Click("MainView/RoleList/Content/Role1/Show/LevelUpBtn"));
    OpenBattles();
    ASSERT_TRUE(Click(BATTLE + "CloseBtn"));
    ASSERT_TRUE(Click("MainView/RoleList/Content/Role1/Show/LevelUpBtn"));
    OpenBattles();
    EXPECT_TRUE(Visible(BattleRow(1) + "Won"));
    EXPECT_EQ(Text(BATTLE + "Tabs/Tab1/Level"), "10");
}

// A role past its last milestone (role 1's is at 6000 in the fixture): its tab says it has won them all
// and no more come; another role's tab shows the usual hint again.
TEST_F(BattleViewTest, ARoleWithEveryShowdownWonSaysSo)
{
    SaveDataTools::SetInt("role_1", 6500);
    Start();
    OpenBattles();
    EXPECT_EQ(Text(BATTLE + "Tabs/Tab1/Level"), "6000");
    EXPECT_TRUE(Visible(BattleRow(1) + "Won"));
    EXPECT_EQ(Text(BATTLE + "Info"), Language::GetContent("ui_showdown_all_won"));
    ASSERT_TRUE(Click(BATTLE + "Tabs/Tab2"));
    EXPECT_EQ(Text(BATTLE + "Info"), Language::GetContent("ui_showdown_info"));
    ASSERT_TRUE(Click(BATTLE + "Tabs/Tab1"));
    EXPECT_EQ(Text(BATTLE + "Info"), Language::GetContent("ui_showdown_all_won"));
}

// Two milestones in quick succession: the banner shows the second and slides in again from the top.
TEST_F(BattleViewTest, SecondBannerRestartsFromTheTop)
{
    SaveDataTools::SetInt("role_1", 9);
    Start();
    const GameDataManager& data = GameDataManager::GetInstance();
    BattleCompleteView::Show(Battle(*data.GetBattleDatById(1)));
    Play(0.3);
    const float midway = Object("BattleCompleteView/Banner")->Transform().anchoredPosition.y;
    ASSERT_GT(midway, BattleCompleteView::HIDDEN_POS.y);
    const Battle second(*data.GetBattleDatById(2));
    BattleCompleteView::Show(second);
    EXPECT_FLOAT_EQ(Object("BattleCompleteView/Banner")->Transform().anchoredPosition.y,
                    BattleCompleteView::HIDDEN_POS.y);
    EXPECT_EQ(Text("BattleCompleteView/Banner/Text"), GameTools::GetBuffString(&second.GetBuff()));
    Play(3.0);
    EXPECT_FLOAT_EQ(Object("BattleCompleteView/Banner")->Transform().anchoredPosition.y,
                    BattleCompleteView::HIDDEN_POS.y);
}

} // namespace
