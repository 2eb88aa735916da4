// The Grand Tour panel never invites a press the manager would refuse: its button looks dimmed, a press
// then says why in a tip and stays on the panel, and a lifetime gold that no tour bracket holds (the
// top of the table) is a condition of its own, with the red point on the main screen following all
// three conditions.

#include "core/BigNumber.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "data/Language.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "features/jitian/JitianManager.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

const std::string PANEL = "JitianView/Panel/";
const std::string RED_POINT = "MainView/BottomBar/Buttons/JitianBtn/RedPoint";

class TourRefusalTest : public MainScreenFixture
{
protected:
    static JitianManager& Tour() { return JitianManager::Instance(); }
    // A lifetime gold exactly on the upper bound of the bracket that holds 3 × 10^30: the bounds are
    // strict, so no bracket holds it, as past the table's last one.
    static BigNumber NoBracketGold()
    {
        const auto* bracket = GameDataManager::GetInstance().GetJitianData(BigNumber(3.0, 10));
        EXPECT_NE(bracket, nullptr);
        return bracket ? BigNumber::GetBigNumber(bracket->IncomeMaxParam(), bracket->IncomeMaxZeroNum())
                       : BigNumber();
    }
    void StartWithLifetimeGold(const BigNumber& total)
    {
        SaveDataTools::SetBigNumber("save_key_total_gold", total);
        SaveDataTools::SetInt("role_1", 60);
        StartGame();
        EngineFrame(FRAME);
    }
    void OpenTour()
    {
        ASSERT_TRUE(Click("MainView/BottomBar/Buttons/JitianBtn"));
        ASSERT_TRUE(Visible("JitianView"));
    }
    bool Dimmed(const std::string& path)
    {
        engine::GameObject* object = Object(path);
        engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
        EXPECT_NE(button, nullptr) << path;
        return button && button->Dimmed();
    }
};

struct RefusalCase
{
    const char* what;
    bool atTop;
    bool lifetimeEnough;
    bool resting;
    const char* tip;
};

class TourRefusalCases : public TourRefusalTest, public ::testing::WithParamInterface<RefusalCase>
{
};

// Each way the tour can be refused, with what the panel shows and what a press says. Regression: the
// button looked ready and a press just closed the panels, with both conditions ticked at the top.
TEST_P(TourRefusalCases, LooksDimmedAndSaysWhy)
{
    const RefusalCase& c = GetParam();
    if (!c.lifetimeEnough)
        SaveDataTools::SetBigNumber("save_key_jitian_need_gold", BigNumber(1.0, 20));
    StartWithLifetimeGold(c.atTop ? NoBracketGold() : BigNumber(3.0, 10));
    if (c.resting)
        Tour().ChangeTimeToNext();
    ASSERT_EQ(Tour().GetRefusalKey(), c.tip);
    Play(5.1); // the red points refresh
    EXPECT_FALSE(Visible(RED_POINT));

    OpenTour();
    EXPECT_TRUE(Dimmed(PANEL + "JitianBtn"));
    EXPECT_TRUE(Visible(PANEL + "Conditions"));
    EXPECT_FALSE(Visible(PANEL + "Next"));
    EXPECT_EQ(Visible(PANEL + "Conditions/Bracket/Ready"), !c.atTop);
    EXPECT_EQ(Visible(PANEL + "Conditions/Bracket/NotReady"), c.atTop);
    EXPECT_EQ(Text(PANEL + "Conditions/Bracket/Value"),
              c.atTop ? Language::GetContent("ui_tour_bracket_top") : "");
    EXPECT_EQ(Visible(PANEL + "Conditions/Gold/Ready"), c.lifetimeEnough);
    EXPECT_EQ(Visible(PANEL + "Conditions/Time/Ready"), !c.resting);

    ASSERT_TRUE(Click(PANEL + "JitianBtn"));
    EXPECT_TRUE(Visible("JitianView"));
    EXPECT_FALSE(Visible("JitianConfirmView"));
    EXPECT_TRUE(Visible("TipInfoView"));
    EXPECT_EQ(Text("TipInfoView/Text"), Language::GetContent(c.tip));
    EXPECT_EQ(Tour().GetJitianCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, TourRefusalCases,
    ::testing::Values(RefusalCase{"GoldShort", false, false, false, "jitianGoldNotEnough"},
                      RefusalCase{"Resting", false, true, true, "jitianTimeNotReady"},
                      RefusalCase{"AtTheTop", true, true, false, "jitianAtTop"},
                      RefusalCase{"AtTheTopAndResting", true, true, true, "jitianAtTop"}),
    [](const auto& info) { return std::string(info.param.what); });

// All three met: the button is plain, the next block shows, and the press opens the confirmation.
TEST_F(TourRefusalTest, ReadyTourIsPlainAndOpensTheConfirmation)
{
    StartWithLifetimeGold(BigNumber(3.0, 10));
    Play(5.1);
    EXPECT_TRUE(Visible(RED_POINT));
    OpenTour();
    EXPECT_FALSE(Dimmed(PANEL + "JitianBtn"));
    EXPECT_TRUE(Visible(PANEL + "Next"));
    ASSERT_TRUE(Click(PANEL + "JitianBtn"));
    EXPECT_FALSE(Visible("JitianView"));
    EXPECT_TRUE(Visible("JitianConfirmView"));
    EXPECT_FALSE(Visible("TipInfoView"));
}

// The state can change while the confirmation is open: the plain press is refused by the manager and
// the reason shown, and the keep-levels press plays no video for a refused tour.
TEST_F(TourRefusalTest, ConfirmationSaysWhyWhenTheTourWentOutOfReach)
{
    StartWithLifetimeGold(BigNumber(3.0, 10));
    for (const char* button : {"NotAdBtn", "AdBtn"})
    {
        SCOPED_TRACE(button);
        Tour().ChangeTimeToNow();
        OpenTour();
        ASSERT_TRUE(Click(PANEL + "JitianBtn"));
        ASSERT_TRUE(Visible("JitianConfirmView"));
        Tour().ChangeTimeToNext();
        ASSERT_TRUE(Click(std::string("JitianConfirmView/Panel/") + button));
        EXPECT_FALSE(Visible("JitianConfirmView"));
        EXPECT_EQ(Text("TipInfoView/Text"), Language::GetContent("jitianTimeNotReady"));
        EXPECT_EQ(m_ads->rewardedShown, 0);
        EXPECT_EQ(Tour().GetJitianCount(), 0);
    }
}

} // namespace
