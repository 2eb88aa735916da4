#include "features/jitian/JitianManager.h"

#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "engine/Runtime.h"
#include "support/BigNumberAssert.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace
{

class JitianManagerTest : public GameFixture
{
protected:
    static JitianManager& Jitian() { return JitianManager::Instance(); }
    static void SetTotalGold(const BigNumber& total)
    {
        SaveDataTools::SetBigNumber("save_key_total_gold", total);
    }
};

// A JitianAdd change reaches the prestige multiplier even after it was cached: the buff manager's
// hook, installed by the game's boot, makes the prestige manager compute it again.
TEST_F(JitianManagerTest, JitianAddChangeRecomputesTheMultiplier)
{
    SaveDataTools::SetDouble("save_key_sl", 100.0);
    InitGameManagers();
    EXPECT_TRUE(SameValue(Jitian().GetCurBuff(), Big(2), 1e-6));
    BuffManager::Instance().AddBuff(Buff::BuffSystem::Invest, Buff::BuffType::JitianAdd,
                                    Buff::BuffTarget::All, 1.0f, 0);
    EXPECT_TRUE(SameValue(Jitian().GetCurBuff(), Big(4), 1e-6));
}

// Before the first prestige: level 0, multiplier 1, threshold 10^28, cooldown over.
TEST_F(JitianManagerTest, FirstStart)
{
    InitGameManagers();
    EXPECT_TRUE(SameValue(Jitian().GetCurSl(), Big(0)));
    EXPECT_TRUE(SameValue(Jitian().GetCurBuff(), Big(1)));
    EXPECT_TRUE(SameValue(Jitian().GetNeedGold(), BigNumber(10.0, 9)));
    EXPECT_EQ(Jitian().GetJitianCount(), 0);
    EXPECT_TRUE(Jitian().IsTimeEnough());
    EXPECT_FALSE(Jitian().IsGoldEnough());
    EXPECT_FALSE(Jitian().CanJitian());
}

// Lifetime gold must be strictly above the threshold.
TEST_F(JitianManagerTest, GoldGateIsStrict)
{
    struct Case
    {
        BigNumber total;
        bool enough;
    };
    for (const Case& c : {Case{BigNumber(10.0, 9), false}, Case{BigNumber(10.0001, 9), true},
                          Case{BigNumber(9.99, 9), false}})
    {
        ResetWorld();
        LoadGameData();
        SetTotalGold(c.total);
        InitGameManagers();
        EXPECT_EQ(Jitian().IsGoldEnough(), c.enough) << c.total.GetNum();
        EXPECT_EQ(Jitian().CanJitian(), c.enough);
    }
}

// The cooldown counts as over once less than a whole second remains.
TEST_F(JitianManagerTest, CooldownTruncatesToWholeSeconds)
{
    InitGameManagers();
    Jitian().ChangeTimeToNext();
    EXPECT_EQ(Jitian().GetLeftJitianTime(), 10800);
    EXPECT_FALSE(Jitian().IsTimeEnough());
    const engine::Ticks end = Jitian().GetJitianTime();
    Clock().Set(end - 15000000); // 1.5 s before
    EXPECT_FALSE(Jitian().IsTimeEnough());
    Clock().Set(end - 9000000); // 0.9 s before
    EXPECT_TRUE(Jitian().IsTimeEnough());
    EXPECT_EQ(SaveDataTools::GetLong("save_key_jitian_time", 0), end);
    Jitian().ChangeTimeToNow();
    EXPECT_TRUE(Jitian().IsTimeEnough());
}

// The multiplier is 2 % of the level per point times the JitianAdd total; a level not above 0 gives 1.
TEST_F(JitianManagerTest, BuffValue)
{
    InitGameManagers();
    EXPECT_TRUE(SameValue(Jitian().GetBuffValue(Big(0)), Big(1)));
    EXPECT_TRUE(SameValue(Jitian().GetBuffValue(Big(-3)), Big(1)));
    EXPECT_TRUE(SameValue(Jitian().GetBuffValue(Big(10)), Big(0.2), 1e-6));
    EXPECT_TRUE(SameValue(Jitian().GetBuffValue(Big(50)), Big(1.0), 1e-6));
    BuffManager::Instance().AddBuff(Buff::BuffSystem::Invest, Buff::BuffType::JitianAdd,
                                    Buff::BuffTarget::All, 1.0f, 0);
    EXPECT_TRUE(SameValue(Jitian().GetBuffValue(Big(100)), Big(4.0), 1e-6));
}

// The saved state is read back; the multiplier follows the saved level.
TEST_F(JitianManagerTest, SavedStateIsRead)
{
    SaveDataTools::SetBigNumber("save_key_sl", BigNumber(150.0, 0));
    SaveDataTools::SetBigNumber("save_key_jitian_need_gold", BigNumber(4.0, 12));
    SaveDataTools::SetLong("save_key_jitian_time", 12345);
    SaveDataTools::SetInt("save_key_jitian_count", 3);
    InitGameManagers();
    EXPECT_TRUE(SameValue(Jitian().GetCurSl(), Big(150)));
    EXPECT_TRUE(SameValue(Jitian().GetCurBuff(), Big(3), 1e-6));
    EXPECT_TRUE(SameValue(Jitian().GetNeedGold(), BigNumber(4.0, 12)));
    EXPECT_EQ(Jitian().GetJitianTime(), 12345);
    EXPECT_EQ(Jitian().GetJitianCount(), 3);
}

// The next level interpolates the bracket holding the lifetime gold: halfway through it gives half the
// bracket's experience plus its revise. Exactly on a bound no bracket holds the gold: no next level.
TEST_F(JitianManagerTest, NextLevelFromTheBracket)
{
    const auto* table = GameDataManager::GetInstance().GetJitianData(BigNumber(3.0, 10)); // 3 × 10^30
    ASSERT_NE(table, nullptr);
    const BigNumber min = BigNumber::GetBigNumber(table->IncomeMinParam(), table->IncomeMinZeroNum());
    const BigNumber max = BigNumber::GetBigNumber(table->IncomeMaxParam(), table->IncomeMaxZeroNum());
    const BigNumber experience =
        BigNumber::GetBigNumber(table->ExperienceParam(), table->ExperienceZeroNum());
    const BigNumber revise = BigNumber::GetBigNumber(table->ReviseParam(), table->ReviseZeroNum());

    SetTotalGold((min + max) / 2.0);
    InitGameManagers();
    const auto next = Jitian().GetNextSl();
    ASSERT_TRUE(next);
    EXPECT_TRUE(SameValue(*next, experience / 2.0 + revise, 1e-6));
    ASSERT_TRUE(Jitian().GetNextBuff());
    EXPECT_TRUE(SameValue(*Jitian().GetNextBuff(), Jitian().GetBuffValue(*next)));

    ResetWorld();
    LoadGameData();
    SetTotalGold(min);
    InitGameManagers();
    EXPECT_FALSE(Jitian().GetNextSl());
    EXPECT_FALSE(Jitian().GetNextBuff());
}

} // namespace
