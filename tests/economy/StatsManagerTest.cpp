#include "economy/StatsManager.h"

#include "core/BigNumber.h"
#include "core/SaveDataTools.h"
#include "economy/Buff.h"
#include "economy/BuffManager.h"
#include "economy/LevelUpType.h"
#include "economy/MainManager.h"
#include "engine/Runtime.h"
#include "support/BigNumberAssert.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace
{

using System = Buff::BuffSystem;
using Type = Buff::BuffType;
using Target = Buff::BuffTarget;
using Source = StatsManager::IncomeSource;

class StatsManagerTest : public GameFixture
{
protected:
    static StatsManager& Stats() { return StatsManager::Instance(); }
    static MainManager& Wallet() { return MainManager::Instance(); }
    static Role& GetRole(int type) { return *Wallet().GetRole(type); }
    static void AddBuff(System system, Type type, Target target, float val)
    {
        BuffManager::Instance().AddBuff(system, Buff(system, type, target, val, 0));
    }
};

// Two and a half seconds of play at role 1's start, then purchases of ten levels and one level and a
// refused one: the time, the levels bought (not the refusal) and the best income seen are counted.
TEST_F(StatsManagerTest, CountsTimeLevelsAndBestIncome)
{
    InitGameManagers();
    RunSeconds(2.5, 0.5f);
    EXPECT_DOUBLE_EQ(Stats().GetPlaySeconds(), 2.5);
    const BigNumber startIncome = Wallet().GetIncomePerSecond();
    ASSERT_TRUE(startIncome.IsBiggerThanZero());
    EXPECT_TRUE(SameValue(Stats().GetBestIncome(), startIncome));

    Wallet().AddGold(BigNumber(1.0, 10));
    ASSERT_TRUE(GetRole(1).TryLevelUp(LevelUpType::Ten));
    ASSERT_TRUE(GetRole(1).TryLevelUp(LevelUpType::One));
    Wallet().ClearGold();
    EXPECT_FALSE(GetRole(1).TryLevelUp(LevelUpType::One));
    EXPECT_EQ(Stats().GetLevelUps(), 11);
    EXPECT_EQ(Stats().GetBoxesOpened(), 0);

    RunSeconds(1.0, 0.5f);
    const BigNumber leveledIncome = Wallet().GetIncomePerSecond();
    ASSERT_TRUE(leveledIncome > startIncome);
    EXPECT_TRUE(SameValue(Stats().GetBestIncome(), leveledIncome));
}

// Fault guarded: the best income followed the current one down. Double gold doubles the income for a
// while; after it ends the best stays at the doubled figure.
TEST_F(StatsManagerTest, BestIncomeKeepsThePeak)
{
    InitGameManagers();
    Wallet().ChangeDoubleGoldTime(1.5f, false);
    const BigNumber doubled = Wallet().GetIncomePerSecond();
    RunSeconds(3.0, 0.5f);
    ASSERT_FALSE(Wallet().IsDoubleGoldTime());
    ASSERT_TRUE(doubled > Wallet().GetIncomePerSecond());
    EXPECT_TRUE(SameValue(Stats().GetBestIncome(), doubled));
}

// The counters are written at a flush and read back by the next process.
TEST_F(StatsManagerTest, CountersSurviveARestart)
{
    UseSqliteStore();
    InitGameManagers();
    RunSeconds(4.0, 0.5f);
    Wallet().AddGold(BigNumber(1.0, 10));
    ASSERT_TRUE(GetRole(1).TryLevelUp(LevelUpType::Ten));
    Stats().AddBoxOpened();
    RunSeconds(1.0, 0.5f);
    const BigNumber best = Stats().GetBestIncome();
    SaveDataTools::Save();

    RestartProcess(engine::Runtime::Clock().NowTicks() + 60 * engine::TICKS_PER_SECOND);
    EXPECT_DOUBLE_EQ(Stats().GetPlaySeconds(), 5.0);
    EXPECT_TRUE(SameValue(Stats().GetBestIncome(), best));
    EXPECT_EQ(Stats().GetLevelUps(), 10);
    EXPECT_EQ(Stats().GetBoxesOpened(), 1);
}

// A broken stored counter (negative) reads as 0 and the other counters keep their stored values.
TEST_F(StatsManagerTest, BrokenStoredCounterKeepsTheOthers)
{
    SaveDataTools::SetDouble(StatsManager::SAVE_KEY_PLAY_SECONDS, -30.0);
    SaveDataTools::SetLong(StatsManager::SAVE_KEY_LEVEL_UPS, -4);
    SaveDataTools::SetLong(StatsManager::SAVE_KEY_BOXES_OPENED, 7);
    BigNumber(-2.0, 1).SetSaveValue(StatsManager::SAVE_KEY_BEST_INCOME);
    InitGameManagers();
    EXPECT_EQ(Stats().GetPlaySeconds(), 0.0);
    EXPECT_EQ(Stats().GetLevelUps(), 0);
    EXPECT_EQ(Stats().GetBoxesOpened(), 7);
    EXPECT_FALSE(Stats().GetBestIncome().IsBiggerThanZero());
}

// Each source's share of the income: a bonus on all roles counts whole, one on a role that does not
// earn counts nothing, speed counts like gold, prestige and double gold multiply alike.
TEST_F(StatsManagerTest, MultiplierBySource)
{
    InitGameManagers();
    for (Source source :
         {Source::Cards, Source::Battles, Source::Investments, Source::Prestige, Source::DoubleGold})
        EXPECT_TRUE(SameValue(Stats().GetIncomeMultiplier(source), BigNumber(1.0, 0)))
            << static_cast<int>(source);

    AddBuff(System::Invest, Type::GoldAdd, Target::All, 3.0f);
    AddBuff(System::Card, Type::GoldAdd, Target::Role2, 5.0f); // role 2 is still locked
    AddBuff(System::Battle, Type::SpeedAdd, Target::All, 1.5f);
    BuffManager::Instance().SetPrestigeMultiplier(BigNumber(4.0, 0));
    Wallet().ChangeDoubleGoldTime(100.0f, false);

    const struct
    {
        Source source;
        double factor;
    } cases[] = {
        {Source::Investments, 3.0}, {Source::Cards, 1.0},      {Source::Battles, 1.5},
        {Source::Prestige, 4.0},    {Source::DoubleGold, 2.0},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameValue(Stats().GetIncomeMultiplier(c.source), BigNumber(c.factor, 0)))
            << static_cast<int>(c.source);
}

// Fault guarded: a bonus on one role was shown as if it multiplied the whole income. With roles 1 and 2
// earning and a card doubling role 2 only, the cards multiply the income by the total over what it
// would be with role 2's part halved.
TEST_F(StatsManagerTest, BonusOnOneRoleCountsByItsShare)
{
    InitGameManagers();
    GetRole(2).LevelUp(1);
    AddBuff(System::Card, Type::GoldAdd, Target::Role2, 2.0f);
    const BigNumber one = GetRole(1).GetIncomePerSecond();
    const BigNumber two = GetRole(2).GetIncomePerSecond();
    ASSERT_TRUE(one.IsBiggerThanZero());
    ASSERT_TRUE(two.IsBiggerThanZero());
    const double expected = (one.GetDouble() + two.GetDouble()) / (one.GetDouble() + two.GetDouble() / 2.0);
    const BigNumber multiplier = Stats().GetIncomeMultiplier(Source::Cards);
    EXPECT_NEAR(multiplier.GetDouble(), expected, 1e-9 * expected);
    EXPECT_TRUE(multiplier > BigNumber(1.0, 0));
    EXPECT_TRUE(BigNumber(2.0, 0) > multiplier);
}

} // namespace
