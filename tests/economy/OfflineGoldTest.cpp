#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "economy/MainManager.h"
#include "engine/Clock.h"
#include "engine/Runtime.h"
#include "support/BigNumberAssert.h"
#include "support/EventRecorder.h"
#include "support/GameFixture.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace
{

// Role 1 alone at level 1, last saved `away` seconds ago with `doubleTime` seconds of double gold left.
class OfflineGoldTest : public GameFixture
{
protected:
    void StartAfter(std::int64_t away, float doubleTime)
    {
        const engine::Ticks now = engine::Runtime::Clock().NowTicks();
        SaveDataTools::SetLong("save_key_last_login", now - away * engine::TICKS_PER_SECOND);
        SaveDataTools::SetFloat("save_key_double_gold_time", doubleTime);
        // At the last title, so collecting pays only the offline gold (no title reward joins it).
        SaveDataTools::SetInt("title", 40);
        InitGameManagers();
    }
    static MainManager& Wallet() { return MainManager::Instance(); }
    // Role 1's plain income per second: no buff, no prestige, no doubling.
    static BigNumber PlainIncome()
    {
        const Role& role = *Wallet().GetRole(1);
        return role.GetRoleLevelData()->m_addGold / static_cast<double>(role.GetAddGoldTotalTime());
    }
};

// Offline gold is the income times the seconds away; only the first d seconds count double. The login
// time is written as older saves hold it, in local ticks only, and is measured on them.
TEST_F(OfflineGoldTest, GoldForTheTimeAway)
{
    struct Case
    {
        std::int64_t away;
        float doubleTime;
        bool paid;
        double incomeSeconds; // offline gold in seconds of plain income
        float doubleLeft;
        int doubleEvents;
    };
    const Case cases[] = {
        {300, 0.0f, false, 0.0, 0.0f, 0},       {301, 0.0f, true, 301.0, 0.0f, 0},
        {1000, 400.0f, true, 1400.0, 0.0f, 1},  {1000, 5000.0f, true, 2000.0, 4000.0f, 0},
        {300, 5000.0f, false, 0.0, 5000.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.away << " s away, " << c.doubleTime << " s doubled");
        ResetWorld();
        LoadGameData();
        EventRecorder events({GE_DOUBLE_GOLD_STATE_CHANGED});
        StartAfter(c.away, c.doubleTime);
        EXPECT_EQ(Wallet().HasOffLineGold(), c.paid);
        EXPECT_EQ(Wallet().GetOffLineTime(), c.away);
        if (c.paid)
        {
            EXPECT_TRUE(SameValue(Wallet().GetOffLineGold(), PlainIncome() * c.incomeSeconds, 1e-6));
        }
        EXPECT_FLOAT_EQ(Wallet().GetDoubleGoldTime(), c.doubleLeft);
        EXPECT_EQ(events.Count(GE_DOUBLE_GOLD_STATE_CHANGED), c.doubleEvents);
    }
}

// A fresh install has no login time: nothing is measured.
// Regression: a save written ahead of the clock (a fast run's clock runs ahead of the wall clock, or
// the clock was set back) measured a negative absence.
TEST_F(OfflineGoldTest, ALoginTimeAheadOfTheClockIsNoAbsence)
{
    StartAfter(-600, 0.0f);
    EXPECT_FALSE(Wallet().HasOffLineGold());
    EXPECT_EQ(Wallet().GetOffLineTime(), 0);
}

TEST_F(OfflineGoldTest, NoLoginTimeNoOfflineGold)
{
    InitGameManagers();
    EXPECT_FALSE(Wallet().HasOffLineGold());
    EXPECT_EQ(Wallet().GetOffLineTime(), 0);
}

// Coming back from an ad is not an absence: nothing is measured.
TEST_F(OfflineGoldTest, BackFromAnAdIsNoAbsence)
{
    StartAfter(0, 0.0f);
    Wallet().SetAdState([] { return false; }, [](float seconds) { return 0.0f < seconds; });
    Clock().AdvanceSeconds(3600.0);
    Wallet().CheckOfflineGold();
    EXPECT_FALSE(Wallet().HasOffLineGold());
    Wallet().SetAdState([] { return false; }, [](float) { return false; });
    Wallet().CheckOfflineGold();
    EXPECT_TRUE(Wallet().HasOffLineGold());
    EXPECT_EQ(Wallet().GetOffLineTime(), 3600);
}

// Collecting doubled offline gold adds twice the amount to the wallet and the lifetime total, flushes and
// moves the login time to now.
TEST_F(OfflineGoldTest, CollectDoubled)
{
    StartAfter(1000, 0.0f);
    EventRecorder events({GE_GOLD_REWARDED, GE_SAVE_DONE});
    const BigNumber offline = Wallet().GetOffLineGold();
    Wallet().AddOffLineGold(true);
    EXPECT_FALSE(Wallet().HasOffLineGold());
    EXPECT_TRUE(SameValue(Wallet().GetGold(), offline * 2.0));
    EXPECT_TRUE(SameValue(Wallet().GetTotalGold(), offline * 2.0));
    EXPECT_EQ(events.Count(GE_GOLD_REWARDED), 1);
    EXPECT_EQ(events.Count(GE_SAVE_DONE), 1);
    EXPECT_EQ(SaveDataTools::GetLong("save_key_last_login", 0), engine::Runtime::Clock().NowTicks());
}

// Regression: the offline panel collects after a rewarded ad and again when it closes; the second call
// paid the same offline gold once more.
TEST_F(OfflineGoldTest, CollectingTwicePaysOnce)
{
    StartAfter(1000, 0.0f);
    const BigNumber offline = Wallet().GetOffLineGold();
    Wallet().AddOffLineGold(true);
    Wallet().AddOffLineGold(false);
    EXPECT_TRUE(SameValue(Wallet().GetGold(), offline * 2.0));
}

// Regression: offline gold left waiting kept the login time where it was, so the time played before the
// next start was paid again as time away (17 400 s instead of 13 800). The waiting absence is kept as
// its seconds; the played hour is not added to it, the absence after it is.
TEST_F(OfflineGoldTest, TimePlayedWhileGoldWaitsIsNotPaidAsTimeAway)
{
    UseSqliteStore();
    StartAfter(3 * 3600 - 600, 0.0f);
    ASSERT_EQ(Wallet().GetOffLineTime(), 10200);
    RunSeconds(3600.0, 0.5f); // an hour of play, flushing, the gold not collected
    Wallet().CheckOfflineGold();
    EXPECT_EQ(Wallet().GetOffLineTime(), 10200) << "the played hour counted as time away";
    SaveDataTools::Save(); // the quit's
    RestartProcess(Clock().NowTicks() + 3600 * engine::TICKS_PER_SECOND);
    EXPECT_EQ(Wallet().GetOffLineTime(), 13800);
    EXPECT_TRUE(SameValue(Wallet().GetOffLineGold(), PlainIncome() * 13800.0, 1e-6));
    Wallet().AddOffLineGold(false);
    RestartProcess(Clock().NowTicks() + 600 * engine::TICKS_PER_SECOND);
    EXPECT_EQ(Wallet().GetOffLineTime(), 600) << "collected seconds came back";
}

// Regression: each restart with the offline gold still waiting used the double-gold time up again for
// the same absence (7 200 s gone after two restarts instead of 3 600). An absence uses it once; the gold
// keeps the doubled seconds.
TEST_F(OfflineGoldTest, DoubleGoldIsUsedOnceForAnAbsenceLeftWaiting)
{
    UseSqliteStore();
    StartAfter(3600, 10000.0f);
    EXPECT_FLOAT_EQ(Wallet().GetDoubleGoldTime(), 6400.0f);
    const BigNumber waiting = Wallet().GetOffLineGold();
    for (int restart = 0; restart < 2; ++restart)
    {
        RestartProcess(Clock().NowTicks() + engine::TICKS_PER_SECOND);
        EXPECT_FLOAT_EQ(Wallet().GetDoubleGoldTime(), 6400.0f);
        EXPECT_EQ(Wallet().GetOffLineTime(), 3600);
        EXPECT_TRUE(SameValue(Wallet().GetOffLineGold(), waiting, 1e-6));
    }
    // The doubled hour is priced twice at the plain income, whatever the doubling is now.
    EXPECT_TRUE(SameValue(waiting, PlainIncome() * 7200.0, 1e-6));
}

// Regression: a move to a zone nine hours ahead, two seconds after the last save, paid nine hours of
// offline gold; summer time paid an hour. Time away is measured on UTC ticks; calendar days stay local.
TEST_F(OfflineGoldTest, AZoneChangeIsNoAbsence)
{
    UseSqliteStore();
    StartAfter(0, 0.0f);
    SaveDataTools::Save();
    Clock().SetUtcOffset(9 * 3600 * engine::TICKS_PER_SECOND);
    RestartProcess(Clock().NowTicks() + 2 * engine::TICKS_PER_SECOND);
    EXPECT_FALSE(Wallet().HasOffLineGold());
    EXPECT_EQ(Wallet().GetOffLineTime(), 2);
    SaveDataTools::Save();
    Clock().SetUtcOffset(0);
    RestartProcess(Clock().NowTicks() + 3600 * engine::TICKS_PER_SECOND);
    EXPECT_EQ(Wallet().GetOffLineTime(), 3600) << "an hour away, nine hours back on the wall clock";
}

} // namespace
