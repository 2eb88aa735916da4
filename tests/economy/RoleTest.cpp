#include "economy/Role.h"

#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/BuffManager.h"
#include "economy/LevelUpType.h"
#include "economy/MainManager.h"
#include "engine/Log.h"
#include "support/BigNumberAssert.h"
#include "support/EventRecorder.h"
#include "support/GameFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{

using System = Buff::BuffSystem;
using Type = Buff::BuffType;
using Target = Buff::BuffTarget;

class RoleTest : public GameFixture
{
protected:
    static MainManager& Wallet() { return MainManager::Instance(); }
    static Role& GetRole(int type) { return *Wallet().GetRole(type); }
    static float BaseCycle(int type)
    {
        return GameDataManager::GetInstance().GetRoleBaseData(type).GetMoneyTime();
    }
    // A speed buff that makes role 1's cycle exactly two seconds (x / (x / 2) is exact).
    static void MakeRoleOneCycleTwoSeconds()
    {
        BuffManager::Instance().AddBuff(
            System::Invest, Buff(System::Invest, Type::SpeedAdd, Target::Role1, BaseCycle(1) / 2.0f, 0));
        ASSERT_EQ(GetRole(1).GetAddGoldTotalTime(), 2.0f);
    }
    static void SetWallet(const BigNumber& gold)
    {
        Wallet().ReduceGold(Wallet().GetGold());
        Wallet().AddGold(gold);
    }
};

// A fresh install has role 1 at level 1 and every other role locked; only role 1 earns.
TEST_F(RoleTest, FreshInstallOnlyRoleOneEarns)
{
    InitGameManagers();
    EXPECT_EQ(GetRole(1).GetLevel(), 1);
    for (int type = 2; type <= 10; ++type)
        EXPECT_TRUE(GetRole(type).IsLock()) << type;
    MakeRoleOneCycleTwoSeconds();
    const BigNumber perCycle = GetRole(1).GetAddGold();
    ASSERT_TRUE(perCycle.Clone().IsBiggerThanZero());
    Frames(12, 0.5f); // three cycles of role 1
    EXPECT_TRUE(SameValue(Wallet().GetGold(), perCycle * 3.0));
    for (int type = 2; type <= 10; ++type)
        EXPECT_EQ(GetRole(type).GetAddGoldTime(), 0.0f) << type;
}

// A 2-second cycle with frames of 0.5 s pays on the fourth frame and starts the next cycle at 0.
TEST_F(RoleTest, CyclePaysWhenFull)
{
    InitGameManagers();
    MakeRoleOneCycleTwoSeconds();
    Frames(3, 0.5f);
    EXPECT_FALSE(Wallet().GetGold().Clone().IsBiggerThanZero());
    Tick(0.5f);
    EXPECT_TRUE(SameValue(Wallet().GetGold(), GetRole(1).GetAddGold()));
    EXPECT_EQ(GetRole(1).GetAddGoldTime(), 0.0f);
}

// A frame longer than the cycle pays one cycle; the surplus stays and pays one cycle a frame after.
TEST_F(RoleTest, AtMostOneCycleAFrameWithTheSurplusCarried)
{
    InitGameManagers();
    MakeRoleOneCycleTwoSeconds();
    const BigNumber perCycle = GetRole(1).GetAddGold();
    Tick(5.0f);
    EXPECT_TRUE(SameValue(Wallet().GetGold(), perCycle));
    EXPECT_FLOAT_EQ(GetRole(1).GetAddGoldTime(), 3.0f);
    Tick(0.0f);
    EXPECT_TRUE(SameValue(Wallet().GetGold(), perCycle * 2.0));
    EXPECT_FLOAT_EQ(GetRole(1).GetAddGoldTime(), 1.0f);
    Tick(0.0f);
    EXPECT_TRUE(SameValue(Wallet().GetGold(), perCycle * 2.0));
}

// Gold per cycle is the level value times the gold buff, the prestige multiplier and 2 in double-gold time.
TEST_F(RoleTest, GoldPerCycleTakesEveryMultiplier)
{
    SaveDataTools::SetDouble("save_key_sl", 75.0); // multiplier 1.5
    SaveDataTools::SetFloat("save_key_double_gold_time", 100.0f);
    InitGameManagers();
    BuffManager::Instance().AddBuff(System::Battle, Type::GoldAdd, Target::Role1, 3.0f, 0);
    const BigNumber levelValue = GetRole(1).GetRoleLevelData()->m_addGold;
    EXPECT_TRUE(SameValue(GetRole(1).GetAddGold(), levelValue * 9.0, 1e-6));
}

// The gold a cycle pays is kept between frames: each change of what it comes from (a gold buff, double
// gold starting and ending, the prestige multiplier, the level) shows in the next payment.
TEST_F(RoleTest, GoldPerCycleFollowsEachChangeOfWhatItComesFrom)
{
    InitGameManagers();
    Role& role = GetRole(1);
    const auto levelValue = [&role] { return role.GetRoleLevelData()->m_addGold; };
    EXPECT_TRUE(SameValue(role.GetAddGold(), levelValue(), 1e-6));
    struct Step
    {
        const char* change;
        std::function<void()> apply;
        double factor; // on the level value, every change so far applied
    };
    const Step steps[] = {
        {"gold buff",
         [] { BuffManager::Instance().AddBuff(System::Battle, Type::GoldAdd, Target::Role1, 3.0f, 0); }, 3.0},
        {"double gold on", [] { Wallet().ChangeDoubleGoldTime(100.0f, false); }, 6.0},
        {"prestige multiplier", [] { BuffManager::Instance().SetPrestigeMultiplier(BigNumber(1.5, 0)); },
         9.0},
        {"level", [&role] { role.LevelUp(1); }, 9.0},
        {"double gold off", [] { Wallet().ChangeDoubleGoldTime(-100.0f, false); }, 4.5},
    };
    for (const Step& step : steps)
    {
        step.apply();
        EXPECT_TRUE(SameValue(role.GetAddGold(), levelValue() * step.factor, 1e-6)) << step.change;
    }
    EXPECT_EQ(role.GetLevel(), 2);
}

// A prestige multiplier that is not above 0 is left out instead of zeroing the income.
TEST_F(RoleTest, MultiplierNotAboveZeroIsNotApplied)
{
    SaveDataTools::SetDouble("save_key_sl", 100.0);
    InitGameManagers();
    BuffManager::Instance().AddBuff(System::Invest, Type::JitianAdd, Target::All, -1.0f, 0); // factor 0
    const BigNumber levelValue = GetRole(1).GetRoleLevelData()->m_addGold;
    EXPECT_TRUE(SameValue(GetRole(1).GetAddGold(), levelValue));
}

// The unlock-by-ad offer: roles 7 to 9 once the role two below is open and the one below still locked,
// role 10 once role 9 is open, never roles 1 to 6.
TEST_F(RoleTest, AdUnlockOffer)
{
    for (int type = 2; type <= 6; ++type)
        SaveDataTools::SetInt("role_" + std::to_string(type), 1);
    InitGameManagers();
    EXPECT_FALSE(GetRole(7).IsCanAdUnlock()); // role 6 is already open
    EXPECT_TRUE(GetRole(8).IsCanAdUnlock());
    EXPECT_FALSE(GetRole(9).IsCanAdUnlock());
    EXPECT_FALSE(GetRole(10).IsCanAdUnlock());
    EXPECT_FALSE(GetRole(6).IsCanAdUnlock());
    GetRole(7).SetLevel(1, false);
    EXPECT_FALSE(GetRole(8).IsCanAdUnlock());
    EXPECT_TRUE(GetRole(9).IsCanAdUnlock());
    GetRole(9).SetLevel(1, false);
    EXPECT_TRUE(GetRole(10).IsCanAdUnlock());
}

// Unlocking pays strictly more than the price, saves the level and announces it; a refusal changes nothing.
TEST_F(RoleTest, UnlockPaysAndSaves)
{
    InitGameManagers();
    EventRecorder events({GE_ROLE_UNLOCKED});
    const BigNumber price = GetRole(2).GetUnlockGold();
    SetWallet(price);
    EXPECT_FALSE(GetRole(2).TryUnlock(false));
    EXPECT_TRUE(GetRole(2).IsLock());
    EXPECT_EQ(events.Count(GE_ROLE_UNLOCKED), 0);

    SetWallet(price * 1.5);
    EXPECT_TRUE(GetRole(2).TryUnlock(false));
    EXPECT_EQ(GetRole(2).GetLevel(), 1);
    EXPECT_EQ(SaveDataTools::GetInt("role_2", 0), 1);
    EXPECT_TRUE(SameValue(Wallet().GetGold(), price * 0.5, 1e-6));
    EXPECT_EQ(events.Count(GE_ROLE_UNLOCKED, 2), 1);

    EXPECT_TRUE(GetRole(3).TryUnlock(true)); // an ad pays
    EXPECT_EQ(GetRole(3).GetLevel(), 1);
}

// Regression: an unlock of an open role bought a level at the unlock price, and a level-up of a locked
// role opened it for the price of level 0. Both are refused.
TEST_F(RoleTest, UnlockAndLevelUpRefuseTheWrongState)
{
    InitGameManagers();
    SetWallet(BigNumber(1.0, 30));
    EXPECT_FALSE(GetRole(1).TryUnlock(false));
    EXPECT_EQ(GetRole(1).GetLevel(), 1);
    EXPECT_FALSE(GetRole(4).TryLevelUp(LevelUpType::One));
    EXPECT_TRUE(GetRole(4).IsLock());
    EXPECT_FALSE(GetRole(1).TryLevelUp(static_cast<LevelUpType>(7)));
    EXPECT_TRUE(SameValue(Wallet().GetGold(), BigNumber(1.0, 30)));
}

// A level-up pays its price, saves the new level and announces it.
TEST_F(RoleTest, LevelUpPaysAndSaves)
{
    InitGameManagers();
    EventRecorder events({GE_ROLE_LEVEL_UP});
    const BigNumber price = GetRole(1).GetLevelUpGold(LevelUpType::Ten);
    SetWallet(price * 2.0);
    EXPECT_TRUE(GetRole(1).TryLevelUp(LevelUpType::Ten));
    EXPECT_EQ(GetRole(1).GetLevel(), 11);
    EXPECT_EQ(SaveDataTools::GetInt("role_1", 0), 11);
    EXPECT_TRUE(SameValue(Wallet().GetGold(), price, 1e-6));
    EXPECT_EQ(events.Count(GE_ROLE_LEVEL_UP, 1), 1);
    EXPECT_TRUE(SameValue(GetRole(1).GetRoleLevelData()->m_addGold,
                          GameDataManager::GetInstance().GetRoleLevelUpData(1, 11).m_addGold));
}

// The prestige reset puts role 1 at level 1 and the others at 0, saved, and keeps cycle progress.
TEST_F(RoleTest, LevelZeroReset)
{
    SaveDataTools::SetInt("role_1", 40);
    SaveDataTools::SetInt("role_5", 7);
    InitGameManagers();
    Wallet().SetRoleLevelZero();
    EXPECT_EQ(GetRole(1).GetLevel(), 1);
    EXPECT_EQ(GetRole(5).GetLevel(), 0);
    EXPECT_EQ(SaveDataTools::GetInt("role_1", 0), 1);
    EXPECT_EQ(SaveDataTools::GetInt("role_5", -1), 0);
}

// A role's income per second is its gold per cycle over its cycle length, 0 while locked; the wallet's
// income is the sum of the roles', so the role panel and the wallet show the same figure.
TEST_F(RoleTest, IncomePerSecondIsTheWalletsShare)
{
    InitGameManagers();
    MakeRoleOneCycleTwoSeconds();
    EXPECT_TRUE(SameValue(GetRole(1).GetIncomePerSecond(), GetRole(1).GetAddGold() / 2.0));
    EXPECT_FALSE(GetRole(2).GetIncomePerSecond().Clone().IsBiggerThanZero());
    EXPECT_TRUE(SameValue(Wallet().GetIncomePerSecond(), GetRole(1).GetIncomePerSecond()));

    ASSERT_TRUE(GetRole(2).TryUnlock(true));
    const BigNumber both = GetRole(1).GetIncomePerSecond() + GetRole(2).GetIncomePerSecond();
    EXPECT_TRUE(SameValue(Wallet().GetIncomePerSecond(), both, 1e-12));
}

// At its top level a role sells no step: every press is refused without paying, saving or announcing
// anything, however rich the wallet.
TEST_F(RoleTest, LevelUpAtTheTopIsRefused)
{
    InitGameManagers();
    Role& role = GetRole(1);
    role.SetLevel(role.GetMaxLevel(), true);
    ASSERT_TRUE(role.IsMaxLevel());
    // Far beyond the last level's price, wherever the tables end.
    const BigNumber plenty = GameDataManager::GetInstance().GetLevelUpCost(1, role.GetMaxLevel() - 1) * 1e6;
    SetWallet(plenty);
    EventRecorder events({GE_ROLE_LEVEL_UP});
    for (LevelUpType step : {LevelUpType::One, LevelUpType::Ten, LevelUpType::Hundred, LevelUpType::Max})
    {
        SCOPED_TRACE(static_cast<int>(step));
        EXPECT_EQ(role.GetLevelUpPrice(step).count, 0);
        EXPECT_FALSE(role.TryLevelUp(step));
    }
    EXPECT_EQ(role.GetLevel(), role.GetMaxLevel());
    EXPECT_EQ(SaveDataTools::GetInt("role_1", 0), role.GetMaxLevel());
    EXPECT_TRUE(SameValue(Wallet().GetGold(), plenty));
    EXPECT_EQ(events.Count(GE_ROLE_LEVEL_UP), 0);
    // One level below, the last level is for sale again.
    role.SetLevel(role.GetMaxLevel() - 1, false);
    EXPECT_EQ(role.GetLevelUpPrice(LevelUpType::Hundred).count, 1);
    EXPECT_TRUE(role.TryLevelUp(LevelUpType::Max));
    EXPECT_TRUE(role.IsMaxLevel());
}

// A saved level above the top (a save from tables that reached further, or an edited one) starts at the
// top, logged once with the key; a saved level at the top loads as it is, without a word. The stored
// value is left alone.
TEST_F(RoleTest, SavedLevelAboveTheTopIsClamped)
{
    const int top = GameDataManager::GetInstance().GetRoleMaxLevel(3);
    SaveDataTools::SetInt("role_3", top + 5000);
    SaveDataTools::SetInt("role_4", GameDataManager::GetInstance().GetRoleMaxLevel(4));
    engine::LogCapture log;
    InitGameManagers();
    EXPECT_EQ(GetRole(3).GetLevel(), top);
    EXPECT_TRUE(GetRole(3).IsMaxLevel());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "save key \"role_3\": stored level"), 1);
    EXPECT_EQ(GetRole(4).GetLevel(), GetRole(4).GetMaxLevel());
    EXPECT_EQ(log.Count("\"role_4\""), 0);
    EXPECT_EQ(SaveDataTools::GetInt("role_3", 0), top + 5000);
}

class RoleOnShippedTablesTest : public ShippedTablesFixture
{
};

// The shipped role tables hold the rules: every role's price and gold per cycle never fall from one
// level to the next up to its top, and in a fresh game role 1's earnings hire role 2 and each level
// bought raises the income.
TEST_F(RoleOnShippedTablesTest, PricesAndIncomesRiseAndTheFirstHireIsEarned)
{
    InitGameManagers();
    GameDataManager& data = GameDataManager::GetInstance();
    MainManager& wallet = MainManager::Instance();
    for (const auto& role : wallet.GetRoles())
    {
        const int type = role->GetRoleType();
        const int top = data.GetRoleMaxLevel(type);
        ASSERT_GT(top, 1) << "role " << type;
        for (int level = 1; level + 1 < top; ++level)
        {
            ASSERT_FALSE(data.GetLevelUpCost(type, level).IsBiggerThan(data.GetLevelUpCost(type, level + 1)))
                << "role " << type << " level " << level;
            ASSERT_FALSE(data.GetRoleLevelUpData(type, level)
                             .m_addGold.IsBiggerThan(data.GetRoleLevelUpData(type, level + 1).m_addGold))
                << "role " << type << " level " << level;
        }
    }

    Role& two = *wallet.GetRole(2);
    ASSERT_TRUE(two.IsLock());
    for (int minute = 0; minute < 60 && !wallet.GetGold().IsBiggerThan(two.GetUnlockGold()); ++minute)
        RunSeconds(60.0, 1.0f);
    ASSERT_TRUE(two.TryUnlock(false)) << "role 1 earned too little in an hour to hire role 2";
    const BigNumber before = wallet.GetIncomePerSecond();
    wallet.AddGold(wallet.GetRole(1)->GetLevelUpGold(LevelUpType::One) * 2.0);
    ASSERT_TRUE(wallet.GetRole(1)->TryLevelUp(LevelUpType::One));
    EXPECT_TRUE(wallet.GetIncomePerSecond().IsBiggerThan(before));
}

} // namespace
