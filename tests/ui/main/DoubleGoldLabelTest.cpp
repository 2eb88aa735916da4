// The main screen's double-gold label follows the wallet's events: the doubling's start and end, and a
// saved change of its time, show in the frame they happen, not at the screen's next once-a-second
// refresh.

#include "economy/MainManager.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

const std::string DOUBLE_TIME = "MainView/TopRow/DoubleGold/Time";
const std::string DOUBLE_EFFECT = "MainView/TopRow/DoubleGold/Effect";

class DoubleGoldLabelTest : public MainScreenFixture
{
protected:
    static MainManager& Wallet() { return MainManager::Instance(); }

    // Frames until the label's once-a-second refresh has just run (the text moved), so the next one is
    // a whole second away.
    void PlayToTheLabelsRefresh()
    {
        const std::string before = Text(DOUBLE_TIME);
        for (int frame = 0; frame < 2 * 30 && Text(DOUBLE_TIME) == before; ++frame)
            Play(FRAME);
        ASSERT_NE(Text(DOUBLE_TIME), before);
    }
};

} // namespace

// Regression: when the doubling ran out at a tick the label kept its last time and the offer's effect
// stayed hidden until the screen's next second.
TEST_F(DoubleGoldLabelTest, TheEndShowsInItsFrame)
{
    StartGame();
    Wallet().ChangeDoubleGoldTime(10.0f, true);
    PlayToTheLabelsRefresh();
    ASSERT_NE(Text(DOUBLE_TIME), "00:00:00");
    // Three frames of doubling left.
    Wallet().ChangeDoubleGoldTime(3.0f * FRAME - Wallet().GetDoubleGoldTime(), false);
    Play(4.0 * FRAME);
    ASSERT_FALSE(Wallet().IsDoubleGoldTime());
    EXPECT_EQ(Text(DOUBLE_TIME), "00:00:00");
    EXPECT_TRUE(Visible(DOUBLE_EFFECT));
}

// A saved change while the doubling runs (no start, no end) is shown at once.
TEST_F(DoubleGoldLabelTest, ASavedChangeShowsAtOnce)
{
    StartGame();
    Wallet().ChangeDoubleGoldTime(10.0f, true);
    PlayToTheLabelsRefresh();
    Wallet().ChangeDoubleGoldTime(3600.0f, true);
    EXPECT_EQ(Text(DOUBLE_TIME).substr(0, 6), "01:00:");
    EXPECT_FALSE(Visible(DOUBLE_EFFECT));
}
