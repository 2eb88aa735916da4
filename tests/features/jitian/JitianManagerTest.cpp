#include "features/jitian/JitianManager.h"

#include "core/DialogGate.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "engine/PrefsStore.h"
#include "engine/Runtime.h"
#include "features/battle/BattleManager.h"
#include "features/invest/InvestManager.h"
#include "support/BigNumberAssert.h"
#include "support/EventRecorder.h"
#include "support/GameFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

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

// Regression: a prestige made while the clock was ten years ahead left a cooldown of 310 635 589 s once
// the clock was back. The rest is never longer than a fresh cooldown, is saved so, and runs down from
// the new moment.
TEST_F(JitianManagerTest, ClockBackFromTheFutureLeavesAtMostOneCooldown)
{
    UseSqliteStore();
    const engine::Ticks now = Clock().NowTicks();
    Clock().Set(now + 3650LL * 86400 * engine::TICKS_PER_SECOND);
    InitGameManagers();
    Jitian().ChangeTimeToNext();
    SaveDataTools::Save();

    RestartProcess(now);
    EXPECT_EQ(Jitian().GetLeftJitianTime(), 10800);
    EXPECT_EQ(SaveDataTools::GetLong("save_key_jitian_time", 0), now + JitianManager::JITIAN_COOLDOWN_TICKS);
    Clock().AdvanceSeconds(10801);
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

// ------------------------------------------------------------------------------------------------
// The prestige step

// A run worth a prestige: lifetime gold inside a prestige bracket and above the first threshold, gold in
// the wallet, role 1 at 60 and role 3 at 30 (their milestones up to 50 and 25 reached), and what the
// wallet can buy of the investments bought.
class JitianStepTest : public JitianManagerTest
{
protected:
    static constexpr double TOTAL = 3.0; // × 1000^10 = 3 × 10^30

    void SeedRun()
    {
        SetTotalGold(BigNumber(TOTAL, 10));
        SaveDataTools::SetBigNumber("save_key_gold", BigNumber(1.0, 10));
        SaveDataTools::SetInt("role_1", 60);
        SaveDataTools::SetInt("role_2", 5);
        SaveDataTools::SetInt("role_3", 30);
    }
    void StartRun()
    {
        SeedRun();
        InitGameManagers();
        ASSERT_GT(InvestManager::Instance().InvestOneKey(), 3);
        ASSERT_TRUE(Jitian().CanJitian());
        DialogGate::SetJitianCompleteHandler(
            [this](const DialogGate::JitianComplete& request)
            {
                m_result = request;
                return true;
            });
    }
    static MainManager& Wallet() { return MainManager::Instance(); }
    std::optional<DialogGate::JitianComplete> m_result;
};

// A plain prestige: counted, the new level from the bracket, threshold four times the lifetime gold,
// three hours of cooldown, investments and their bonuses gone, gold 0 (lifetime kept), roles back to
// their start, milestones re-opened without their bonuses, the multiplier of the new level in use, the
// result shown with both and GE_JITIAN_DONE posted for the next bus tick.
TEST_F(JitianStepTest, PlainPrestigeResetsTheRun)
{
    StartRun();
    const BigNumber nextSl = *Jitian().GetNextSl();
    EventRecorder done({GE_JITIAN_DONE});

    ASSERT_TRUE(Jitian().Jitian(false));
    EXPECT_EQ(Jitian().GetJitianCount(), 1);
    EXPECT_TRUE(SameValue(Jitian().GetCurSl(), nextSl));
    EXPECT_TRUE(SameValue(Jitian().GetNeedGold(), BigNumber(TOTAL * 4.0, 10), 1e-9));
    EXPECT_EQ(Jitian().GetLeftJitianTime(), 10800);
    EXPECT_TRUE(InvestManager::Instance().GetCompleteList().empty());
    EXPECT_TRUE(BuffManager::Instance().GetBuffSaveList(Buff::BuffSystem::Invest)->empty());
    EXPECT_FALSE(Wallet().GetGold().IsBiggerThanZero());
    EXPECT_TRUE(SameValue(Wallet().GetTotalGold(), BigNumber(TOTAL, 10)));
    EXPECT_EQ(Wallet().GetRole(1)->GetLevel(), 1);
    for (int type = 2; type <= 10; ++type)
        EXPECT_EQ(Wallet().GetRole(type)->GetLevel(), 0) << type;
    EXPECT_EQ(BattleManager::Instance().GetNextLevel(1), 10);
    EXPECT_EQ(BattleManager::Instance().GetNextLevel(3), 10);
    EXPECT_TRUE(BuffManager::Instance().GetBuffSaveList(Buff::BuffSystem::Battle)->empty());
    const BigNumber buff = Jitian().GetBuffValue(nextSl);
    EXPECT_TRUE(SameValue(Jitian().GetCurBuff(), buff));
    EXPECT_TRUE(SameValue(BuffManager::Instance().GetPrestigeMultiplier(), buff));
    ASSERT_TRUE(m_result);
    EXPECT_TRUE(SameValue(m_result->sl, nextSl));
    EXPECT_TRUE(SameValue(m_result->buff, buff));
    EXPECT_EQ(done.Count(GE_JITIAN_DONE), 0);
    Tick(FRAME);
    EXPECT_EQ(done.Count(GE_JITIAN_DONE), 1);
}

// The kept prestige clears gold and investments but keeps the levels, the milestones and their bonuses.
TEST_F(JitianStepTest, KeptPrestigeKeepsLevelsAndMilestones)
{
    StartRun();
    // Role 1 reaches its milestone at 75 in this run.
    Wallet().GetRole(1)->SetLevel(80, true);
    EventManager::GetInstance().SendEvent(GE_ROLE_LEVEL_UP, 1);
    const std::size_t battleBuffs = BuffManager::Instance().GetBuffSaveList(Buff::BuffSystem::Battle)->size();
    ASSERT_GT(battleBuffs, 0u);
    ASSERT_TRUE(Jitian().Jitian(true));
    EXPECT_EQ(Wallet().GetRole(1)->GetLevel(), 80);
    EXPECT_EQ(Wallet().GetRole(3)->GetLevel(), 30);
    EXPECT_EQ(BattleManager::Instance().GetNextLevel(1), 100);
    EXPECT_EQ(BuffManager::Instance().GetBuffSaveList(Buff::BuffSystem::Battle)->size(), battleBuffs);
    EXPECT_FALSE(Wallet().GetGold().IsBiggerThanZero());
    EXPECT_TRUE(InvestManager::Instance().GetCompleteList().empty());
}

// A second prestige is refused while the cooldown runs and changes nothing, even with the lifetime gold
// for it; once the cooldown is skipped it goes through.
TEST_F(JitianStepTest, SecondPrestigeWaitsForTheCooldown)
{
    StartRun();
    ASSERT_TRUE(Jitian().Jitian(false));
    Wallet().AddGold(BigNumber(TOTAL * 5.0, 10));
    ASSERT_TRUE(Jitian().IsGoldEnough());
    const BigNumber sl = Jitian().GetCurSl();
    const BigNumber gold = Wallet().GetGold();

    EXPECT_FALSE(Jitian().Jitian(false));
    EXPECT_EQ(Jitian().GetJitianCount(), 1);
    EXPECT_TRUE(SameValue(Jitian().GetCurSl(), sl));
    EXPECT_TRUE(SameValue(Wallet().GetGold(), gold));

    Jitian().ChangeTimeToNow();
    EXPECT_TRUE(Jitian().Jitian(false));
    EXPECT_EQ(Jitian().GetJitianCount(), 2);
}

// With no bracket for the lifetime gold there is no new level to take: CanJitian says so (the red point
// and the panel follow it), and the prestige is refused and changes nothing, gold included.
TEST_F(JitianStepTest, NoBracketRefusesThePrestige)
{
    InitGameManagers();
    const auto* bracket = GameDataManager::GetInstance().GetJitianData(BigNumber(3.0, 10));
    ASSERT_NE(bracket, nullptr);
    const BigNumber bound = BigNumber::GetBigNumber(bracket->IncomeMaxParam(), bracket->IncomeMaxZeroNum());
    ResetWorld();
    LoadGameData();
    SeedRun();
    SetTotalGold(bound);
    InitGameManagers();
    ASSERT_TRUE(Jitian().IsGoldEnough());
    ASSERT_TRUE(Jitian().IsTimeEnough());
    EXPECT_FALSE(Jitian().HasBracket());
    EXPECT_FALSE(Jitian().CanJitian());
    EXPECT_EQ(Jitian().GetRefusalKey(), "jitianAtTop");
    EXPECT_FALSE(Jitian().Jitian(false));
    EXPECT_EQ(Jitian().GetJitianCount(), 0);
    EXPECT_TRUE(Wallet().GetGold().IsBiggerThanZero());
    EXPECT_EQ(Wallet().GetRole(1)->GetLevel(), 60);
}

// Regression: a prestige written in several flushes could be cut by a kill between them, leaving cleared
// gold beside the old prestige level (or the new level and the old gold, a second payout). Here a screen
// asks for a flush in the middle of the prestige (on GE_INVEST_CHANGED, after the level is set and before
// the gold is cleared), and a second connection reads what the disk holds at that moment, which is what
// a kill then would leave: the whole run before the prestige. Afterwards one flush holds all of it.
TEST_F(JitianStepTest, PrestigeReachesTheDiskInOneFlush)
{
    UseSqliteStore();
    SeedRun();
    SaveDataTools::Save();
    StartRun();
    SaveDataTools::Save();
    const std::filesystem::path file = TempDir() / "tenfold.db";

    struct MidFlush : IEventReceiver
    {
        std::filesystem::path file;
        std::optional<double> sl, gold;
        std::optional<std::int32_t> count;
        void OnEvent(GameEvent&) override
        {
            SaveDataTools::Save();
            std::string why;
            const auto disk = engine::SqlitePrefsStore::ReadChecked(file, why);
            ASSERT_TRUE(disk) << why;
            auto read = [&](const char* key)
            { return disk->contains(key) ? disk->at(key) : engine::PrefsValue(); };
            if (disk->contains("save_key_sl"))
                sl = std::get<double>(read("save_key_sl"));
            if (disk->contains("save_key_gold"))
                gold = std::get<double>(read("save_key_gold"));
            if (disk->contains("save_key_jitian_count"))
                count = std::get<std::int32_t>(read("save_key_jitian_count"));
        }
    } midFlush;
    midFlush.file = file;
    EventManager::GetInstance().RegisterEventReceiver(&midFlush, GE_INVEST_CHANGED);

    ASSERT_TRUE(Jitian().Jitian(false));
    EventManager::GetInstance().UnRegisterEventReceiver(&midFlush, GE_INVEST_CHANGED);
    ASSERT_TRUE(midFlush.gold);
    EXPECT_FALSE(midFlush.sl.has_value()); // never written before the first prestige
    EXPECT_FALSE(midFlush.count.has_value());
    EXPECT_GT(*midFlush.gold, 0.0);

    RestartProcess(Clock().NowTicks());
    EXPECT_EQ(Jitian().GetJitianCount(), 1);
    EXPECT_TRUE(Jitian().GetCurSl().IsBiggerThanZero());
    EXPECT_FALSE(Wallet().GetGold().IsBiggerThanZero());
    EXPECT_TRUE(InvestManager::Instance().GetCompleteList().empty());
    EXPECT_EQ(Wallet().GetRole(3)->GetLevel(), 0);
    EXPECT_FALSE(Jitian().IsTimeEnough());
}

// Every saved field of the prestige reads back the same after a restart, the next threshold too.
TEST_F(JitianManagerTest, EverySavedFieldSurvivesARestart)
{
    ExpectSavedFieldsSurviveRestart(
        {
            {"level", [] { return Exact(Jitian().GetCurSl()); }},
            {"multiplier", [] { return Exact(Jitian().GetCurBuff()); }},
            {"next threshold", [] { return Exact(Jitian().GetNeedGold()); }},
            {"cooldown end", [] { return std::to_string(Jitian().GetJitianTime()); }},
            {"count", [] { return std::to_string(Jitian().GetJitianCount()); }},
        },
        []
        {
            MainManager::Instance().AddGold(BigNumber(3.0, 10));
            ASSERT_TRUE(Jitian().Jitian(false));
        });
}

class JitianOnShippedTablesTest : public ShippedTablesFixture
{
};

// The shipped prestige brackets hold the rules: lifetime gold at twice the first threshold gives a
// prestige that raises the multiplier above 1 and the next threshold above the gold it was taken at.
TEST_F(JitianOnShippedTablesTest, FirstPrestigeRaisesTheMultiplierAndTheThreshold)
{
    InitGameManagers();
    JitianManager& jitian = JitianManager::Instance();
    const BigNumber threshold = jitian.GetNeedGold();
    MainManager::Instance().AddGold(threshold * 2.0);
    ASSERT_TRUE(jitian.CanJitian());
    ASSERT_TRUE(jitian.GetNextBuff());
    ASSERT_TRUE(jitian.Jitian(false));
    EXPECT_EQ(jitian.GetJitianCount(), 1);
    EXPECT_TRUE(jitian.GetCurBuff().IsBiggerThan(Big(1)));
    EXPECT_TRUE(jitian.GetNeedGold().IsBiggerThan(threshold * 2.0));
}

} // namespace
