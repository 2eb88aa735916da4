// The ranking panel over the real main screen, driven by path as a player would: its rows and a claim.

#include "ui/ranking/RankView.h"

#include "core/SaveDataTools.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "features/ranking/RankManager.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class RankViewTest : public MainScreenFixture
{
protected:
    static MainManager& Wallet() { return MainManager::Instance(); }
};

// --- Ranking

// 50 rivals give 51 rows; place 1 shows the first medal only; the player's fixed row shows no reward.
// The passed rival's claim button works once: then it is hidden and the claimed marker shows.
TEST_F(RankViewTest, RankingRowsAndClaim)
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
    EXPECT_TRUE(Dimmed(above + "/Reward/ClaimBtn"));
    EXPECT_FALSE(Dimmed(below + "/Reward/ClaimBtn"));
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

} // namespace
