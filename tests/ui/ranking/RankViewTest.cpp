// The ranking panel over the real main screen, driven by path as a player would: its rows, where the
// list opens, how its rows fit, and a claim.

#include "ui/ranking/RankView.h"

#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "data/I18n.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/Application.h"
#include "engine/Image.h"
#include "engine/ScrollList.h"
#include "features/ranking/RankManager.h"
#include "ui/settings/PlayerSettings.h"
#include "ui/support/Legibility.h"
#include "ui/support/MainScreenFixture.h"

#include <algorithm>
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

// 52 rivals give 53 rows; place 1 shows the first medal only; the player's fixed row shows no reward.
// The passed rival's claim button works once: then it is hidden and the claimed marker shows.
TEST_F(RankViewTest, RankingRowsAndClaim)
{
    SaveDataTools::SetInt("role_1", 500); // fans above the lower rivals'
    StartGame();
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/RankBtn"));
    EngineFrame(FRAME);
    RankView* view = RankView::GetInstance();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetItems().size(), 53u);
    EXPECT_TRUE(Visible("RankView/Panel/List/Content/Rank1/No1"));
    EXPECT_FALSE(Visible("RankView/Panel/List/Content/Rank1/No2"));
    EXPECT_FALSE(Visible("RankView/Panel/List/Content/Rank1/No"));
    EXPECT_TRUE(Visible("RankView/Panel/List/Content/Rank4/No"));
    // Regression: fans showed ungrouped ("60000") beside grouped gold and diamonds.
    EXPECT_EQ(Text("RankView/Panel/List/Content/Rank1/Fans"), "64,890");
    EXPECT_EQ(Text("RankView/Panel/Info"), Language::GetContent("ui_rank_info"));

    const int place = RankManager::Instance().GetMasterRank().GetRankNum();
    ASSERT_LT(place, 53);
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

bool Inside(const engine::Rect& inner, const engine::Rect& outer)
{
    return inner.y >= outer.y && inner.y + inner.height <= outer.y + outer.height;
}

// The list opens at the player's place, wherever that is: their own row shows whole inside the list,
// with the rival to overtake above it and a passed one below it; the top of the chart is scrolled away.
TEST_F(RankViewTest, ListOpensAtThePlayersOwnRow)
{
    SaveDataTools::SetInt("role_1", 500);
    StartGame();
    const int place = RankManager::Instance().GetMasterRank().GetRankNum();
    ASSERT_GT(place, 10);
    ASSERT_LT(place, 50);
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/RankBtn"));
    EngineFrame(FRAME);
    const engine::Rect list = Object("RankView/Panel/List")->WorldRect();
    const std::string row = "RankView/Panel/List/Content/Rank";
    for (int shown : {place - 1, place, place + 1})
    {
        SCOPED_TRACE(shown);
        EXPECT_TRUE(Inside(Object(row + std::to_string(shown))->WorldRect(), list));
    }
    EXPECT_FALSE(Inside(Object(row + "1")->WorldRect(), list));
    // Scrolled back to the top and shown again, it comes back to the player.
    Object("RankView/Panel/List")->GetComponent<engine::ScrollList>()->SetScrollOffset(0.0f);
    EngineFrame(FRAME);
    ASSERT_TRUE(Inside(Object(row + "1")->WorldRect(), list));
    ASSERT_TRUE(Click("RankView/Panel/CloseBtn"));
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/RankBtn"));
    EngineFrame(FRAME);
    EXPECT_TRUE(Inside(Object(row + std::to_string(place))->WorldRect(), list));
}

// Every row's place, name and fans fit their boxes in each language, and the player's own row, in the
// list and pinned below it, is tinted apart from the rivals' rows.
TEST_F(RankViewTest, EveryRowFitsAndTheOwnRowStandsOut)
{
    SaveDataTools::SetInt("role_1", 500);
    StartGame();
    const int place = RankManager::Instance().GetMasterRank().GetRankNum();
    const std::string row = "RankView/Panel/List/Content/Rank";
    for (engine::SystemLanguage language :
         {engine::SystemLanguage::English, engine::SystemLanguage::ChineseSimplified,
          engine::SystemLanguage::ChineseTraditional})
    {
        PlayerSettings::SetLanguage(language);
        ASSERT_TRUE(Click("MainView/BottomBar/Buttons/RankBtn"));
        EngineFrame(FRAME);
        const auto rows = static_cast<int>(RankView::GetInstance()->GetItems().size());
        for (int at = 1; at <= rows; ++at)
            for (const char* part : {"/RankNum", "/Name", "/Fans"})
            {
                SCOPED_TRACE(row + std::to_string(at) + part);
                std::string why;
                EXPECT_TRUE(legibility::LabelFits(*Object(row + std::to_string(at) + part), &why)) << why;
            }
        ASSERT_TRUE(Click("RankView/Panel/CloseBtn"));
    }
    auto tint = [&](const std::string& path)
    { return Object(path)->GetComponent<engine::Image>()->GetColor(); };
    EXPECT_EQ(tint(row + std::to_string(place)), RankItemView::OWN_ROW_TINT);
    EXPECT_EQ(tint("RankView/Panel/Master/RankRow"), RankItemView::OWN_ROW_TINT);
    EXPECT_EQ(tint(row + std::to_string(place - 1)), engine::Color::White());
    EXPECT_EQ(tint(row + std::to_string(place + 1)), engine::Color::White());
}

// Past the rival with the most fans the player's row is place 1 and the hint line says the chart ends
// there, in every language; a language change keeps it.
TEST_F(RankViewTest, LeadingTheChartSaysItEndsThere)
{
    int fans = 64891; // one more than the fixture's top rival
    for (int type = 1; type <= 10 && fans > 0; ++type)
    {
        const int level = std::min(fans, GameDataManager::GetInstance().GetRoleMaxLevel(type));
        SaveDataTools::SetInt("role_" + std::to_string(type), level);
        fans -= level;
    }
    StartGame();
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/RankBtn"));
    EngineFrame(FRAME);
    EXPECT_EQ(RankManager::Instance().GetMasterRank().GetRankNum(), 1);
    EXPECT_EQ(Text("RankView/Panel/List/Content/Rank1/RankNum"), "1");
    EXPECT_FALSE(Visible("RankView/Panel/List/Content/Rank1/Reward"));
    const std::string atTop = Language::GetContent("ui_rank_top");
    EXPECT_NE(atTop, Language::GetContent("ui_rank_info"));
    EXPECT_EQ(Text("RankView/Panel/Info"), atTop);
    I18n::RefreshAll();
    EXPECT_EQ(Text("RankView/Panel/Info"), atTop);
}

} // namespace
