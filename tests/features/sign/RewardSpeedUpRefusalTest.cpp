// The reward box's speed-up refuses in the manager: too few diamonds pay nothing and leave the wait as
// it was, whatever the screen checked before.

#include "core/GameEventId.h"
#include "economy/MainManager.h"
#include "features/sign/RewardManager.h"
#include "support/EventRecorder.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace
{

class RewardSpeedUpRefusalTest : public GameFixture
{
};

} // namespace

// Regression: SpeedUp with too few diamonds made the box ready for free (the wallet refused the payment
// and the wait was skipped anyway); only the screen's own check stood in the way.
TEST_F(RewardSpeedUpRefusalTest, TooFewDiamondsPayNothingAndKeepTheWait)
{
    InitGameManagers();
    RewardManager& reward = RewardManager::Instance();
    MainManager& wallet = MainManager::Instance();
    Clock().AdvanceSeconds(3600);
    const std::int32_t price = reward.GetSpeedUpDiamonds();
    ASSERT_GT(price, 1);
    struct Case
    {
        std::int32_t held;
        bool paid;
    };
    for (const Case& c : {Case{0, false}, Case{price - 1, false}, Case{price, true}})
    {
        wallet.ChangeDiamond(c.held - wallet.GetDiamond());
        reward.SetRewardTime(Clock().NowTicks() + 7200 * engine::TICKS_PER_SECOND);
        ASSERT_EQ(reward.GetSpeedUpDiamonds(), price);
        EventRecorder events({GE_REWARD_TIME_CHANGED, GE_DIAMOND_CHANGED});
        EXPECT_EQ(reward.SpeedUp(), c.paid) << c.held << " diamonds held";
        EXPECT_EQ(wallet.GetDiamond(), c.paid ? 0 : c.held) << c.held << " diamonds held";
        Clock().Advance(1);
        EXPECT_EQ(reward.CanGetReward(), c.paid) << c.held << " diamonds held";
        EXPECT_EQ(events.Count(GE_REWARD_TIME_CHANGED), c.paid ? 1 : 0);
        EXPECT_EQ(events.Count(GE_DIAMOND_CHANGED), c.paid ? 1 : 0);
    }
}
