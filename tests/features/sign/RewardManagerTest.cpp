// The timed reward box on the real boot: the first wait, the strict ready moment, the speed-up price,
// one hour of income per claim, and a clock moved back or far ahead.

#include "features/sign/RewardManager.h"

#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "economy/MainManager.h"
#include "engine/Clock.h"
#include "support/BigNumberAssert.h"
#include "support/EventRecorder.h"
#include "support/GameFixture.h"
#include "support/GoldAtFirstReward.h"

#include <gtest/gtest.h>

namespace
{

constexpr engine::Ticks SECOND = engine::TICKS_PER_SECOND;
constexpr engine::Ticks THREE_HOURS = 10800 * SECOND;

class RewardManagerTest : public GameFixture
{
protected:
    static RewardManager& Reward() { return RewardManager::Instance(); }
    static MainManager& Wallet() { return MainManager::Instance(); }
};

} // namespace

// Scenario: a first start saves the first reward time three hours ahead; the box is ready only
// strictly after it.
TEST_F(RewardManagerTest, FirstWaitIsThreeHoursAndTheEndIsStrict)
{
    const engine::Ticks start = Clock().NowTicks();
    InitGameManagers();
    EXPECT_EQ(SaveDataTools::GetLong("save_key_reward_time", 0), start + THREE_HOURS);
    EXPECT_EQ(Reward().GetLeftTime(), 10800);
    Clock().Set(start + THREE_HOURS);
    EXPECT_FALSE(Reward().CanGetReward());
    EXPECT_EQ(Reward().GetLeftTime(), 0);
    Clock().Set(start + THREE_HOURS + 1);
    EXPECT_TRUE(Reward().CanGetReward());
}

// A saved reward time is kept: a restart does not start a new wait.
TEST_F(RewardManagerTest, SavedRewardTimeIsKept)
{
    const engine::Ticks saved = Clock().NowTicks() + 600 * SECOND;
    SaveDataTools::SetLong("save_key_reward_time", saved);
    InitGameManagers();
    EXPECT_EQ(Reward().GetRewardTime(), saved);
    EXPECT_EQ(Reward().GetLeftTime(), 600);
}

// One diamond per full 36 seconds of the wait; nothing once the box is ready.
TEST_F(RewardManagerTest, SpeedUpPrice)
{
    InitGameManagers();
    struct Case
    {
        engine::Ticks left;
        int price;
    };
    for (const Case& c :
         {Case{10800 * SECOND, 300}, Case{10799 * SECOND, 299}, Case{71 * SECOND, 1}, Case{36 * SECOND, 1},
          Case{35 * SECOND + SECOND / 2, 0}, Case{35 * SECOND, 0}, Case{-1000 * SECOND, 0}})
    {
        Reward().SetRewardTime(Clock().NowTicks() + c.left);
        EXPECT_EQ(Reward().GetSpeedUpDiamonds(), c.price) << c.left / SECOND << " s left";
    }
}

// Scenario: the player pays to skip the wait; the box is ready from the next moment.
TEST_F(RewardManagerTest, SpeedUpPaysAndMakesTheBoxReady)
{
    InitGameManagers();
    Wallet().ChangeDiamond(500);
    Clock().AdvanceSeconds(3600);
    EventRecorder events({GE_REWARD_TIME_CHANGED});
    ASSERT_EQ(Reward().GetSpeedUpDiamonds(), 200);
    Reward().SpeedUp();
    EXPECT_EQ(Wallet().GetDiamond(), 300);
    EXPECT_EQ(events.Count(GE_REWARD_TIME_CHANGED), 1);
    EXPECT_FALSE(Reward().CanGetReward());
    Clock().Advance(1);
    EXPECT_TRUE(Reward().CanGetReward());
}

// Scenario: the box is claimed once ready: one hour of the income, the title and task managers told,
// a new three-hour wait. Regression: a second payout for the same box (an ad reporting twice) paid
// again.
TEST_F(RewardManagerTest, ClaimPaysOneHourOnce)
{
    InitGameManagers();
    Clock().AdvanceSeconds(10801);
    ASSERT_TRUE(Reward().CanGetReward());
    EventRecorder events({GE_GOLD_REWARDED, GE_REWARD_TIME_CHANGED});
    const BigNumber before = Wallet().GetGold();
    const BigNumber hour = Wallet().GetIncomePerSecond() * 3600.0;
    ASSERT_TRUE(Wallet().GetIncomePerSecond().IsBiggerThanZero());
    GoldAtFirstReward paid;
    EXPECT_TRUE(Reward().ClaimReward());
    ASSERT_TRUE(paid.gold.has_value());
    EXPECT_TRUE(SameValue(*paid.gold, before + hour));
    EXPECT_GE(events.Count(GE_GOLD_REWARDED), 1);
    EXPECT_EQ(events.Count(GE_REWARD_TIME_CHANGED), 1);
    EXPECT_EQ(Reward().GetLeftTime(), 10800);

    events.Clear();
    const BigNumber afterClaim = Wallet().GetGold();
    EXPECT_FALSE(Reward().ClaimReward());
    EXPECT_TRUE(SameValue(Wallet().GetGold(), afterClaim));
    EXPECT_EQ(events.Count(GE_GOLD_REWARDED), 0);
    EXPECT_EQ(events.Count(GE_REWARD_TIME_CHANGED), 0);
}

// During double gold the hour is one hour of the doubled income.
TEST_F(RewardManagerTest, ClaimDuringDoubleGoldPaysTheDoubledHour)
{
    InitGameManagers();
    const BigNumber plain = Reward().GetRewardGold();
    Wallet().ChangeDoubleGoldTime(20000.0f, false);
    Clock().AdvanceSeconds(10801);
    const BigNumber before = Wallet().GetGold();
    GoldAtFirstReward paid;
    ASSERT_TRUE(Reward().ClaimReward());
    ASSERT_TRUE(paid.gold.has_value());
    EXPECT_TRUE(SameValue(*paid.gold - before, plain * 2.0, 1e-6));
}

// Regression: a clock set back a day left a wait of 27 hours (and a speed-up of 972 diamonds); the
// wait is never longer than a fresh one, and never negative on the countdown.
TEST_F(RewardManagerTest, ClockSetBackNeverWaitsLongerThanThreeHours)
{
    UseSqliteStore();
    const engine::Ticks start = Clock().NowTicks();
    InitGameManagers();
    SaveDataTools::Save();
    RestartProcess(start - 24 * 3600 * SECOND);
    EXPECT_EQ(Reward().GetLeftTime(), 10800);
    EXPECT_EQ(Reward().GetSpeedUpDiamonds(), 300);
    EXPECT_FALSE(Reward().CanGetReward());
    // The shortened wait is saved, and runs down from the new moment.
    EXPECT_EQ(SaveDataTools::GetLong("save_key_reward_time", 0), start - 24 * 3600 * SECOND + THREE_HOURS);
    Clock().AdvanceSeconds(10801);
    EXPECT_TRUE(Reward().CanGetReward());
}

// Regression: a move to a zone nine hours ahead opened the box at once. The wait runs on UTC ticks,
// across a restart too.
TEST_F(RewardManagerTest, AZoneChangeNeitherOpensNorStretchesTheWait)
{
    UseSqliteStore();
    InitGameManagers();
    SaveDataTools::Save();
    Clock().SetUtcOffset(9 * 3600 * SECOND);
    RestartProcess(Clock().NowTicks() + 60 * SECOND);
    EXPECT_FALSE(Reward().CanGetReward());
    EXPECT_EQ(Reward().GetLeftTime(), 10800 - 60);
    Clock().SetUtcOffset(-5 * 3600 * SECOND);
    EXPECT_EQ(Reward().GetLeftTime(), 10800 - 60) << "a zone behind made the wait longer";
}

// A clock far ahead makes the box ready, and it pays one hour, not one per three hours away.
TEST_F(RewardManagerTest, ClockFarAheadPaysOneBox)
{
    UseSqliteStore();
    InitGameManagers();
    SaveDataTools::Save();
    RestartProcess(Clock().NowTicks() + 400 * 24 * 3600 * SECOND);
    ASSERT_TRUE(Reward().CanGetReward());
    const BigNumber hour = Reward().GetRewardGold();
    const BigNumber before = Wallet().GetGold();
    GoldAtFirstReward paid;
    EXPECT_TRUE(Reward().ClaimReward());
    EXPECT_FALSE(Reward().ClaimReward());
    ASSERT_TRUE(paid.gold.has_value());
    EXPECT_TRUE(SameValue(*paid.gold - before, hour, 1e-6));
}
