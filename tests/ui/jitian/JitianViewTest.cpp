// The Grand Tour (prestige) panels reached through the real main screen, with rewarded videos from a
// test ad service: before the first tour, the rest time text, plain and kept tours, skipping the rest.

#include "ui/jitian/JitianView.h"

#include "core/BigNumber.h"
#include "core/CommonTools.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "features/battle/BattleManager.h"
#include "features/invest/InvestManager.h"
#include "features/jitian/JitianManager.h"
#include "support/BigNumberAssert.h"
#include "ui/support/ProgressPanelsFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class JitianViewTest : public ProgressPanelsFixture
{
};

// --- Grand Tour

// Before the first tour: renown 0, multiplier 1, the missing lifetime gold and no way to earn it soon
// ("firstUp" at this income), the rest already over with no skip button, the conditions block up.
TEST_F(JitianViewTest, TourPanelBeforeTheFirstTour)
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
TEST_F(JitianViewTest, NeedTimeTextCutsAtOneHundredHours)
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
TEST_F(JitianViewTest, PlainTourThroughThePanels)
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
    // Resting: the press is refused on the panel itself, with the reason.
    ASSERT_TRUE(Click(TOUR + "JitianBtn"));
    EXPECT_TRUE(Visible("JitianView"));
    EXPECT_FALSE(Visible("JitianConfirmView"));
    EXPECT_EQ(Text("TipInfoView/Text"), Language::GetContent("jitianTimeNotReady"));
    EXPECT_EQ(Tour().GetJitianCount(), 1);
}

// Keeping the levels pays only when the video completes: closed early, the confirmation stays open and
// nothing changes; watched, the tour keeps the levels and the showdowns.
TEST_F(JitianViewTest, KeptTourOnlyAfterTheWholeVideo)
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
TEST_F(JitianViewTest, SkipRestByVideo)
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
TEST_F(JitianViewTest, GoldReadyButResting)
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
