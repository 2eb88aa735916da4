// The progression screens on the real game, reached through the real main screen as a player would:
// the sponsors (investments) panel, the showdowns (battle) panel and banner, and the Grand Tour
// (prestige) panels, with rewarded videos from a test ad service.

#include "core/BigNumber.h"
#include "core/CommonTools.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "data/Language.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/TweenSequence.h"
#include "features/battle/BattleManager.h"
#include "features/invest/InvestManager.h"
#include "features/jitian/JitianManager.h"
#include "support/BigNumberAssert.h"
#include "support/EventRecorder.h"
#include "ui/MainScreenFixture.h"
#include "ui/battle/BattleCompleteView.h"
#include "ui/common/GameTools.h"
#include "ui/common/TipInfoView.h"
#include "ui/jitian/JitianView.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

const std::string INVEST = "InvestView/Panel/";
const std::string BATTLE = "BattleView/Panel/";
const std::string TOUR = "JitianView/Panel/";
const std::string CONFIRM = "JitianConfirmView/Panel/";

class ProgressPanelsTest : public MainScreenFixture
{
protected:
    static MainManager& Wallet() { return MainManager::Instance(); }
    static JitianManager& Tour() { return JitianManager::Instance(); }
    static void SetGold(const BigNumber& gold)
    {
        Wallet().ReduceGold(Wallet().GetGold());
        Wallet().AddGold(gold);
    }
    bool Interactable(const std::string& path)
    {
        engine::GameObject* object = Object(path);
        engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
        EXPECT_NE(button, nullptr) << path;
        return button && button->Interactable();
    }
    static std::string Row(int i) { return INVEST + "List/Content/Item" + std::to_string(i) + "/"; }
    static std::string BattleRow(int i) { return BATTLE + "List/Content/Item" + std::to_string(i) + "/"; }
    static std::string TipText()
    {
        TipInfoView* tip = TipInfoView::GetInstance();
        return tip && tip->Owner().ActiveInHierarchy() ? tip->m_infoText->Text() : "";
    }
    // A run worth a tour: lifetime gold of 3 × 10^30 inside a bracket, gold to spend, role 1 at 60.
    static void SeedTourRun()
    {
        SaveDataTools::SetBigNumber("save_key_total_gold", BigNumber(3.0, 10));
        SaveDataTools::SetBigNumber("save_key_gold", BigNumber(1.0, 10));
        SaveDataTools::SetInt("role_1", 60);
        SaveDataTools::SetInt("role_2", 12);
    }
    // The game with its role panels started (they start in the frame after the main screen's).
    void Start()
    {
        StartGame();
        EngineFrame(FRAME);
    }
    void OpenBattles()
    {
        ASSERT_TRUE(Click("MainView/BottomBar/Buttons/BattleBtn"));
        // The tabs and rows start in the panel's first frame.
        EngineFrame(FRAME);
    }
    void OpenTour()
    {
        ASSERT_TRUE(Click("MainView/BottomBar/Buttons/JitianBtn"));
        ASSERT_TRUE(Visible("JitianView"));
    }
};

// --- Sponsors

// The panel opens from the main screen with the first ten sponsors in table order, each with its fee and
// bonus; signing the first pays for it, doubles role 1's income and refills the rows from id 2 on.
TEST_F(ProgressPanelsTest, SponsorsListAndSignOne)
{
    Start();
    SetGold(BigNumber(300.0, 0));
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/InvestBtn"));
    ASSERT_TRUE(Visible("InvestView"));
    Play(0.1);
    const Invest first = InvestManager::Instance().GetNotInvests(1).front();
    EXPECT_EQ(Text(Row(1) + "Price/Value"), first.GetGold().ToString());
    EXPECT_NE(Text(Row(1) + "Buff").find("id: 1"), std::string::npos);
    EXPECT_NE(Text(Row(10) + "Buff").find("id: 10"), std::string::npos);
    EXPECT_TRUE(Interactable(Row(1) + "BuyBtn"));
    EXPECT_FALSE(Interactable(Row(2) + "BuyBtn"));

    const BigNumber income = Wallet().GetIncomePerSecond();
    ASSERT_TRUE(Click(Row(1) + "BuyBtn"));
    EXPECT_TRUE(SameValue(Wallet().GetIncomePerSecond(), income * 2.0, 1e-9));
    EXPECT_NE(Text(Row(1) + "Buff").find("id: 2"), std::string::npos);
    EXPECT_NE(Text(Row(10) + "Buff").find("id: 11"), std::string::npos);
}

// While the panel is open the sign buttons follow the gold within about a second.
TEST_F(ProgressPanelsTest, SignButtonsFollowTheGold)
{
    Start();
    SetGold(BigNumber());
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/InvestBtn"));
    Play(0.1);
    ASSERT_FALSE(Interactable(Row(1) + "BuyBtn"));
    ASSERT_FALSE(Interactable(INVEST + "OneKeyBtn"));
    Wallet().AddGold(BigNumber(1.0, 3));
    Play(1.2);
    EXPECT_TRUE(Interactable(Row(1) + "BuyBtn"));
    EXPECT_TRUE(Interactable(INVEST + "OneKeyBtn"));
}

// Sign All buys the affordable prefix in order; with three left, the rows beyond hide themselves, and
// with none left the panel says so and Sign All has nothing to do.
TEST_F(ProgressPanelsTest, SignAllAndTheLastSponsors)
{
    const auto& offers = GameDataManager::GetInstance().GetAllInvestData();
    const int n = static_cast<int>(offers.ItemsLength());
    Start();
    // Far beyond the last offer's price, so every offer is affordable whatever else the gold buys.
    const auto* last = offers.Items(static_cast<std::uint32_t>(n - 1));
    SetGold(BigNumber::GetBigNumber(last->Cost(), last->ZeroNum() + 30));
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/InvestBtn"));
    Play(0.1);
    ASSERT_TRUE(Click(INVEST + "OneKeyBtn"));
    ASSERT_EQ(InvestManager::Instance().GetCompleteList().size(), 99u);
    for (int id = 100; id <= n - 3; ++id)
        ASSERT_TRUE(InvestManager::Instance().TryToInvest(id, id == n - 3));
    Play(0.1);
    EXPECT_TRUE(Visible(Row(3)));
    EXPECT_FALSE(Visible(Row(4)));
    EXPECT_FALSE(Visible(INVEST + "Empty"));
    ASSERT_TRUE(Click(INVEST + "OneKeyBtn"));
    EXPECT_FALSE(Visible(Row(1)));
    EXPECT_TRUE(Visible(INVEST + "Empty"));
    EXPECT_FALSE(Interactable(INVEST + "OneKeyBtn"));
}

// Closing the panel refreshes the sponsors red point at once, without waiting for its timer.
TEST_F(ProgressPanelsTest, ClosingSponsorsRefreshesTheRedPoint)
{
    Start();
    SetGold(BigNumber(1.5, 0) * 100.0); // enough for the first sponsor only
    Play(5.5);
    ASSERT_TRUE(Visible("MainView/BottomBar/Buttons/InvestBtn/RedPoint"));
    EventRecorder events({GE_INVEST_VIEW_CLOSED});
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/InvestBtn"));
    Play(0.1);
    ASSERT_TRUE(Click(Row(1) + "BuyBtn"));
    ASSERT_TRUE(Click(INVEST + "CloseBtn"));
    EXPECT_EQ(events.Count(GE_INVEST_VIEW_CLOSED), 1);
    EXPECT_FALSE(Visible("InvestView"));
    EXPECT_FALSE(Visible("MainView/BottomBar/Buttons/InvestBtn/RedPoint"));
}

// --- Showdowns

// Role 1 levels from 9 across its milestone at 10 on its own panel: the banner shows the bonus and slides
// in from the top; the showdowns panel then counts it, its tab reads 10 and its first row is the reached
// one with its marker, followed by the next ones.
TEST_F(ProgressPanelsTest, LevelAcrossAMilestoneShowsBannerAndPanel)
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
TEST_F(ProgressPanelsTest, TabsAndReopenedPanelShowFreshRows)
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

// Two milestones in quick succession: the banner shows the second and slides in again from the top.
TEST_F(ProgressPanelsTest, SecondBannerRestartsFromTheTop)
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

// --- Grand Tour

// Before the first tour: renown 0, multiplier 1, the missing lifetime gold and no way to earn it soon
// ("firstUp" at this income), the rest already over with no skip button, the conditions block up.
TEST_F(ProgressPanelsTest, TourPanelBeforeTheFirstTour)
{
    Start();
    OpenTour();
    EXPECT_EQ(Text(TOUR + "Renown/Value"), "0");
    EXPECT_EQ(Text(TOUR + "Renown/Buff"), Language::GetContent("jitianBuff", {BigNumber(1.0, 0)}));
    EXPECT_TRUE(Visible(TOUR + "Conditions"));
    EXPECT_FALSE(Visible(TOUR + "Next"));
    EXPECT_TRUE(Visible(TOUR + "Conditions/Gold/NotReady"));
    EXPECT_FALSE(Visible(TOUR + "Conditions/Gold/Ready"));
    EXPECT_EQ(Text(TOUR + "Conditions/Gold/Time"),
              Language::GetContent("needGoldTime", {Language::GetContent("firstUp")}));
    EXPECT_TRUE(Visible(TOUR + "Conditions/Time/Ready"));
    EXPECT_EQ(Text(TOUR + "Conditions/Time/Value"), "00:00:00");
    EXPECT_FALSE(Visible(TOUR + "Conditions/Time/SpeedUpBtn"));
}

// The time to earn the missing gold: a time string under 100 hours, "firstUp" from 100 hours on and
// without income.
TEST_F(ProgressPanelsTest, NeedTimeTextCutsAtOneHundredHours)
{
    Start();
    const std::string firstUp = Language::GetContent("firstUp");
    EXPECT_EQ(JitianView::GetNeedTimeText(359940.0, 1.0), CommonTools::GetTimeString(359940.0f));
    EXPECT_EQ(JitianView::GetNeedTimeText(360000.0, 1.0), firstUp);
    EXPECT_EQ(JitianView::GetNeedTimeText(5.0, 0.0), firstUp);
}

// A full tour through the panels: both conditions met shows what it brings; Set Off, then Just Go:
// gold and sponsors cleared, roles back to their start, the result with the new renown, the multiplier
// applied to income, and a three-hour rest counting on the panel with the skip button up. A second
// Set Off during the rest closes the confirmation and changes nothing.
TEST_F(ProgressPanelsTest, PlainTourThroughThePanels)
{
    SeedTourRun();
    Start();
    ASSERT_GT(InvestManager::Instance().InvestOneKey(), 0);
    const BigNumber nextSl = *Tour().GetNextSl();
    OpenTour();
    EXPECT_TRUE(Visible(TOUR + "Next"));
    EXPECT_FALSE(Visible(TOUR + "Conditions"));
    EXPECT_EQ(Text(TOUR + "Next/Value"), nextSl.ToString());

    ASSERT_TRUE(Click(TOUR + "JitianBtn"));
    EXPECT_FALSE(Visible("JitianView"));
    ASSERT_TRUE(Visible("JitianConfirmView"));
    ASSERT_TRUE(Click(CONFIRM + "NotAdBtn"));
    EXPECT_FALSE(Visible("JitianConfirmView"));
    ASSERT_TRUE(Visible("JitianCompleteView"));
    EXPECT_EQ(Text("JitianCompleteView/Panel/Renown"), Language::GetContent("jitianCompleteInfo2", {nextSl}));
    EXPECT_FALSE(Wallet().GetGold().IsBiggerThanZero());
    EXPECT_TRUE(InvestManager::Instance().GetCompleteList().empty());
    EXPECT_EQ(Wallet().GetRole(1)->GetLevel(), 1);
    EXPECT_EQ(Wallet().GetRole(2)->GetLevel(), 0);
    const BigNumber multiplier = Tour().GetBuffValue(nextSl);
    EXPECT_TRUE(SameValue(Wallet().GetRole(1)->GetAddGold(),
                          Wallet().GetRole(1)->GetRoleLevelData()->m_addGold * multiplier, 1e-9));
    Play(0.2);
    EXPECT_EQ(Text("MainView/Header/GoldBar/Gold"), "0");
    ASSERT_TRUE(Click("JitianCompleteView/Panel/ConfirmBtn"));
    EXPECT_FALSE(Visible("JitianCompleteView"));

    OpenTour();
    EXPECT_EQ(Text(TOUR + "Renown/Value"), nextSl.ToString());
    EXPECT_TRUE(Visible(TOUR + "Conditions/Time/SpeedUpBtn"));
    EXPECT_EQ(Text(TOUR + "Conditions/Time/Value"),
              CommonTools::GetTimeString(static_cast<float>(Tour().GetLeftJitianTime())));
    EXPECT_GT(Tour().GetLeftJitianTime(), 10790);
    Wallet().AddGold(BigNumber(1.0, 11)); // enough lifetime gold again
    ASSERT_TRUE(Click(TOUR + "JitianBtn"));
    ASSERT_TRUE(Click(CONFIRM + "NotAdBtn"));
    EXPECT_FALSE(Visible("JitianConfirmView"));
    EXPECT_EQ(Tour().GetJitianCount(), 1);
}

// Keeping the levels pays only when the video completes: closed early, the confirmation stays open and
// nothing changes; watched, the tour keeps the levels and the showdowns.
TEST_F(ProgressPanelsTest, KeptTourOnlyAfterTheWholeVideo)
{
    SeedTourRun();
    Start();
    OpenTour();
    ASSERT_TRUE(Click(TOUR + "JitianBtn"));
    ASSERT_TRUE(Click(CONFIRM + "AdBtn"));
    ASSERT_EQ(m_ads->rewardedShown, 1);
    m_ads->CloseRewardedEarly();
    Play(0.1);
    EXPECT_TRUE(Visible("JitianConfirmView"));
    EXPECT_EQ(Tour().GetJitianCount(), 0);
    EXPECT_TRUE(Wallet().GetGold().IsBiggerThanZero());

    ASSERT_TRUE(Click(CONFIRM + "AdBtn"));
    m_ads->FinishRewarded();
    Play(0.1);
    EXPECT_FALSE(Visible("JitianConfirmView"));
    EXPECT_EQ(Tour().GetJitianCount(), 1);
    EXPECT_EQ(Wallet().GetRole(1)->GetLevel(), 60);
    EXPECT_EQ(BattleManager::Instance().GetCurrentLevel(1), 50);
    EXPECT_FALSE(Wallet().GetGold().IsBiggerThanZero());
}

// The skip-rest video ends the rest at once: the panel shows 00:00:00, hides the button and says so.
TEST_F(ProgressPanelsTest, SkipRestByVideo)
{
    Start();
    Tour().ChangeTimeToNext();
    OpenTour();
    ASSERT_TRUE(Click(TOUR + "Conditions/Time/SpeedUpBtn"));
    m_ads->FinishRewarded();
    Play(0.1);
    EXPECT_TRUE(Tour().IsTimeEnough());
    EXPECT_EQ(Text(TOUR + "Conditions/Time/Value"), "00:00:00");
    EXPECT_FALSE(Visible(TOUR + "Conditions/Time/SpeedUpBtn"));
    EXPECT_EQ(TipText(), Language::GetContent("jitianSpeedUp"));
}

// Gold ready, rest not over: the missing gold reads 0 with the growth factor, the conditions stay up.
TEST_F(ProgressPanelsTest, GoldReadyButResting)
{
    SeedTourRun();
    Start();
    Tour().ChangeTimeToNext();
    OpenTour();
    EXPECT_EQ(Text(TOUR + "Conditions/Gold/Value"), "0");
    EXPECT_TRUE(Visible(TOUR + "Conditions/Gold/Ready"));
    EXPECT_EQ(Text(TOUR + "Conditions/Gold/Time"),
              Language::GetContent("jitianCompleteInfo3",
                                   {JitianView::FormatFactor(Tour().GetChangeBuff()->GetDouble())}));
    EXPECT_TRUE(Visible(TOUR + "Conditions"));
    EXPECT_FALSE(Visible(TOUR + "Next"));
}

} // namespace
