// The sponsors (investments) panel reached through the real main screen: its rows, fees and bonuses,
// signing one and all, and the red point it leaves.

#include "core/BigNumber.h"
#include "core/GameEventId.h"
#include "data/GameDataManager.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "features/invest/InvestManager.h"
#include "support/BigNumberAssert.h"
#include "support/EventRecorder.h"
#include "ui/common/GameTools.h"
#include "ui/support/ProgressPanelsFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

class InvestViewTest : public ProgressPanelsFixture
{
};

// --- Sponsors

// The panel opens from the main screen with the first ten sponsors in table order, each with its fee and
// bonus; signing the first pays for it, doubles role 1's income and refills the rows from id 2 on.
TEST_F(InvestViewTest, SponsorsListAndSignOne)
{
    Start();
    SetGold(BigNumber(300.0, 0));
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/InvestBtn"));
    ASSERT_TRUE(Visible("InvestView"));
    Play(0.1);
    const std::vector<Invest> offers = InvestManager::Instance().GetNotInvests(11);
    ASSERT_EQ(offers.size(), 11u);
    const Invest& first = offers.front();
    EXPECT_EQ(Text(Row(1) + "Price/Value"), first.GetGold().ToString());
    // The rows show the bonus alone: the table id is not for players.
    EXPECT_EQ(Text(Row(1) + "Buff"), GameTools::GetBuffString(&first.GetBuff()));
    EXPECT_EQ(Text(Row(10) + "Price/Value"), offers[9].GetGold().ToString());
    EXPECT_EQ(Text(Row(1) + "Buff").find("id:"), std::string::npos);
    EXPECT_FALSE(Dimmed(Row(1) + "BuyBtn"));
    EXPECT_TRUE(Dimmed(Row(2) + "BuyBtn"));

    const BigNumber income = Wallet().GetIncomePerSecond();
    ASSERT_TRUE(Click(Row(1) + "BuyBtn"));
    EXPECT_TRUE(SameValue(Wallet().GetIncomePerSecond(), income * 2.0, 1e-9));
    EXPECT_EQ(Text(Row(1) + "Price/Value"), offers[1].GetGold().ToString());
    EXPECT_EQ(Text(Row(10) + "Price/Value"), offers[10].GetGold().ToString());
}

// While the panel is open the sign buttons follow the gold within about a second.
TEST_F(InvestViewTest, SignButtonsFollowTheGold)
{
    Start();
    SetGold(BigNumber());
    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/InvestBtn"));
    Play(0.1);
    ASSERT_TRUE(Dimmed(Row(1) + "BuyBtn"));
    ASSERT_TRUE(Dimmed(INVEST + "OneKeyBtn"));
    // Out of reach, a press says why and buys nothing.
    ASSERT_TRUE(Click(Row(1) + "BuyBtn"));
    EXPECT_EQ(TipText(), Language::GetContent("goldNotEnough"));
    EXPECT_TRUE(InvestManager::Instance().GetCompleteList().empty());
    Wallet().AddGold(BigNumber(1.0, 3));
    Play(1.2);
    EXPECT_FALSE(Dimmed(Row(1) + "BuyBtn"));
    EXPECT_FALSE(Dimmed(INVEST + "OneKeyBtn"));
}

// Sign All buys the affordable prefix in order; with three left, the rows beyond hide themselves, and
// with none left the panel says so and Sign All has nothing to do.
TEST_F(InvestViewTest, SignAllAndTheLastSponsors)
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
TEST_F(InvestViewTest, ClosingSponsorsRefreshesTheRedPoint)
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

} // namespace
