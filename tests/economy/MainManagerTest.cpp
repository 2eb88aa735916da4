#include "economy/MainManager.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "data/Language.h"
#include "economy/BuffManager.h"
#include "economy/LevelUpType.h"
#include "economy/Role.h"
#include "economy/StatsManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "support/BigNumberAssert.h"
#include "support/EventRecorder.h"
#include "support/GameFixture.h"
#include "task_data_generated.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace
{

class MainManagerTest : public GameFixture
{
protected:
    static MainManager& Wallet() { return MainManager::Instance(); }
    static void SetWallet(const BigNumber& gold)
    {
        Wallet().ReduceGold(Wallet().GetGold());
        Wallet().AddGold(gold);
    }
};

// A fresh install starts with an empty wallet, no offline gold, and a new day announced during Init.
TEST_F(MainManagerTest, FreshInstall)
{
    EventRecorder events({GE_NEW_DAY});
    InitGameManagers();
    EXPECT_TRUE(Wallet().HasInit());
    EXPECT_TRUE(SameValue(Wallet().GetGold(), Big(0)));
    EXPECT_TRUE(SameValue(Wallet().GetTotalGold(), Big(0)));
    EXPECT_EQ(Wallet().GetDiamond(), 0);
    EXPECT_FALSE(Wallet().HasOffLineGold());
    EXPECT_EQ(events.Count(GE_NEW_DAY), 1);
    EXPECT_EQ(Wallet().GetMasterName(), Language::GetContent("newPlayerName"));
}

// Gold pays only when it is strictly more than the price; a refusal logs and changes nothing.
TEST_F(MainManagerTest, UseGoldIsStrict)
{
    InitGameManagers();
    struct Case
    {
        double gold;
        bool paid;
        double left;
    };
    for (const Case& c : {Case{100.0, false, 100.0}, Case{100.5, true, 0.5}, Case{99.0, false, 99.0}})
    {
        SCOPED_TRACE(c.gold);
        SetWallet(Big(c.gold));
        engine::LogCapture log;
        EXPECT_EQ(Wallet().UseGold(Big(100)), c.paid);
        EXPECT_TRUE(SameValue(Wallet().GetGold(), Big(c.left)));
        EXPECT_EQ(log.Contains("gold is not enough!!!"), !c.paid);
    }
}

// Regression: the wallet paid a price a hair above its gold when the two were in different units (1 at
// unit 2 against 1000.0000001 at unit 1 left it negative), and gold that had drifted a rounding above a
// price it showed equal to (400 paid in tens) paid it. Gold equal to the price in any form is not enough;
// gold that pays leaves the wallet above zero.
TEST_F(MainManagerTest, GoldEqualToThePriceInAnyFormDoesNotPay)
{
    InitGameManagers();
    BigNumber paidInTens(0, 1);
    for (int i = 0; i < 40; ++i)
        paidInTens.Add(BigNumber(10, 0));
    struct Case
    {
        const char* what;
        BigNumber gold;
        BigNumber price;
        bool paid;
    };
    const Case cases[] = {
        {"1 at unit 2 for 1000 at unit 1", {1, 2}, {1000, 1}, false},
        {"1 at unit 2 for a hair above 1000 at unit 1", {1, 2}, {1000.0000001, 1}, false},
        {"400 paid in tens for 400", paidInTens, {400, 0}, false},
        {"400 for 400 paid in tens", {400, 0}, paidInTens, false},
        {"a tenth more than 400 paid in tens", {400.1, 0}, paidInTens, true},
        {"1000.001 at unit 1 for 1 at unit 2", {1000.001, 1}, {1, 2}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetWallet(c.gold);
        EXPECT_EQ(Wallet().UseGold(c.price), c.paid);
        BigNumber left = Wallet().GetGold();
        left.ChangeToShowStyle();
        EXPECT_GE(left.GetNum(), 0.0);
        if (!c.paid)
        {
            EXPECT_TRUE(SameValue(Wallet().GetGold(), c.gold));
        }
    }
}

// Diamonds: enough means at least the amount; every change is saved and announced.
TEST_F(MainManagerTest, Diamonds)
{
    InitGameManagers();
    EventRecorder events({GE_DIAMOND_CHANGED});
    Wallet().ChangeDiamond(5);
    EXPECT_TRUE(Wallet().IsDiamondEnough(5));
    EXPECT_FALSE(Wallet().IsDiamondEnough(6));
    Wallet().ChangeDiamond(-2);
    EXPECT_EQ(SaveDataTools::GetInt("save_key_diamond", 0), 3);
    EXPECT_EQ(events.Count(GE_DIAMOND_CHANGED), 2);
}

// Gold from role cycles and two rewards in one frame make one GE_GOLD_CHANGED; a quiet frame makes none.
TEST_F(MainManagerTest, OneGoldChangedEventPerFrame)
{
    InitGameManagers();
    EventRecorder events({GE_GOLD_CHANGED});
    Wallet().AddGold(Big(5));
    Wallet().AddGold(Big(7));
    Tick(Wallet().GetRole(1)->GetAddGoldTotalTime()); // role 1 pays in the same frame
    EXPECT_EQ(events.Count(GE_GOLD_CHANGED), 1);
    Tick(0.0f);
    EXPECT_EQ(events.Count(GE_GOLD_CHANGED), 1);
}

// Regression: the prestige's clearing of the gold was never announced, so the gold label kept showing
// the gold of the run before. It is announced at the next tick like any other change.
TEST_F(MainManagerTest, ClearedGoldIsAnnounced)
{
    InitGameManagers();
    Wallet().AddGold(Big(500));
    Tick(0.0f);
    EventRecorder events({GE_GOLD_CHANGED});
    Wallet().ClearGold();
    Tick(0.0f);
    EXPECT_EQ(events.Count(GE_GOLD_CHANGED), 1);
    EXPECT_FALSE(Wallet().GetGold().IsBiggerThanZero());
}

// Half a second of double-gold time and a frame of one second: it ends at 0 and the end is announced once.
TEST_F(MainManagerTest, DoubleGoldTimeRunsOut)
{
    SaveDataTools::SetFloat("save_key_double_gold_time", 0.5f);
    InitGameManagers();
    EventRecorder events({GE_DOUBLE_GOLD_STATE_CHANGED});
    EXPECT_TRUE(Wallet().IsDoubleGoldTime());
    Tick(1.0f);
    EXPECT_EQ(Wallet().GetDoubleGoldTime(), 0.0f);
    Tick(1.0f);
    EXPECT_EQ(events.Count(GE_DOUBLE_GOLD_STATE_CHANGED), 1);
}

// A saved double-gold change flushes the store at once and then says so, for the main screen's label;
// a change without saving says nothing.
TEST_F(MainManagerTest, SavedDoubleGoldChangeFlushesAndAnnounces)
{
    InitGameManagers();
    Tick(FRAME); // the flush of Init's writes
    EventRecorder events({GE_SAVE_DONE, GE_DOUBLE_GOLD_STATE_CHANGED, GE_DOUBLE_GOLD_TIME_SAVED});
    Wallet().ChangeDoubleGoldTime(10800.0f, true);
    EXPECT_EQ(events.Count(GE_SAVE_DONE), 1);
    EXPECT_EQ(events.Count(GE_DOUBLE_GOLD_STATE_CHANGED), 1);
    EXPECT_EQ(events.Count(GE_DOUBLE_GOLD_TIME_SAVED), 1);
    Wallet().ChangeDoubleGoldTime(-60.0f, false);
    EXPECT_EQ(events.Count(GE_DOUBLE_GOLD_TIME_SAVED), 1);
    EXPECT_FLOAT_EQ(SaveDataTools::GetFloat("save_key_double_gold_time", 0.0f), 10800.0f);
}

// The lowest level of all roles, a locked role counting 0.
TEST_F(MainManagerTest, RoleLevelOfAllRoles)
{
    struct Case
    {
        int levels[10];
        int lowest;
    };
    const Case cases[] = {{{5, 3, 0, 7, 1, 1, 1, 1, 1, 1}, 0}, {{4, 5, 6, 7, 8, 9, 9, 8, 7, 6}, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lowest);
        ResetWorld();
        LoadGameData();
        for (int i = 0; i < 10; ++i)
            SaveDataTools::SetInt("role_" + std::to_string(i + 1), c.levels[i]);
        InitGameManagers();
        EXPECT_EQ(Wallet().GetRoleLevel(99), c.lowest);
        EXPECT_EQ(Wallet().GetRoleLevel(4), c.levels[3]);
        EXPECT_EQ(Wallet().GetRoleLevel(11), 0);
        EXPECT_EQ(Wallet().GetRole(11), nullptr);
    }
}

// The wallet's own timer flushes after 20 s without a flush; a flush started elsewhere restarts it.
TEST_F(MainManagerTest, SaveCadence)
{
    InitGameManagers();
    EventRecorder events({GE_SAVE_DONE});
    Tick(0.5f); // Init wrote the new day: flushed at the end of this frame
    ASSERT_EQ(events.Count(GE_SAVE_DONE), 1);
    RunSeconds(19.0, 0.5f);
    EXPECT_EQ(events.Count(GE_SAVE_DONE), 1);
    RunSeconds(1.0, 0.5f);
    EXPECT_EQ(events.Count(GE_SAVE_DONE), 2);

    RunSeconds(5.0, 0.5f);
    SaveDataTools::SetInt("some_key", 1); // any write: flushed at the end of the next frame
    Tick(0.5f);
    EXPECT_EQ(events.Count(GE_SAVE_DONE), 3);
    RunSeconds(19.0, 0.5f);
    EXPECT_EQ(events.Count(GE_SAVE_DONE), 3);
    RunSeconds(1.0, 0.5f);
    EXPECT_EQ(events.Count(GE_SAVE_DONE), 4);
}

// Without any write the first timed flush comes 10 s after start.
TEST_F(MainManagerTest, FirstTimedFlushAfterTenSeconds)
{
    // A game saved earlier today with the day's tasks done: no new day, nothing else to write.
    SaveDataTools::SetDateTime("save_key_last_date", engine::Runtime::Clock().NowTicks());
    SaveDataTools::SetDateTime("task_reset_date", engine::Runtime::Clock().NowTicks());
    for (const auto& task : GameDataManager::GetInstance().GetTaskDataArray())
        SaveDataTools::SetBool("taskComplete" + std::to_string(task.Id()), true);
    InitGameManagers();
    SaveDataTools::ResetForTests(); // the seeding write is not Init's; start clean without a flush
    EventRecorder events({GE_SAVE_DONE});
    RunSeconds(9.5, 0.5f);
    EXPECT_EQ(events.Count(GE_SAVE_DONE), 0);
    RunSeconds(0.5, 0.5f);
    EXPECT_EQ(events.Count(GE_SAVE_DONE), 1);
}

// The once-a-minute check finds the new day across a year end, and a stored date of today finds none.
TEST_F(MainManagerTest, NewDayAcrossTheYearEnd)
{
    const engine::Ticks evening = engine::ToTicks({2025, 12, 31, 23, 59, 0});
    Clock().Set(evening + 30 * engine::TICKS_PER_SECOND);
    SaveDataTools::SetDateTime("save_key_last_date", evening);
    EventRecorder events({GE_NEW_DAY});
    InitGameManagers();
    EXPECT_EQ(events.Count(GE_NEW_DAY), 0);
    RunSeconds(50.0, 1.0f); // past midnight, but the check runs once a minute
    EXPECT_EQ(events.Count(GE_NEW_DAY), 0);
    RunSeconds(12.0, 1.0f);
    EXPECT_EQ(events.Count(GE_NEW_DAY), 1);
    EXPECT_EQ(engine::FromTicks(SaveDataTools::GetDateTime("save_key_last_date", 0)).year, 2026);
    RunSeconds(120.0, 1.0f);
    EXPECT_EQ(events.Count(GE_NEW_DAY), 1);
}

// The engine's own frame loop drives the wallet through the tick driver: the roles pay and the frame's
// writes are flushed.
TEST_F(MainManagerTest, EngineFrameLoopDrivesTheWallet)
{
    InitGameManagers();
    const Role& role = *Wallet().GetRole(1);
    ASSERT_EQ(role.GetAddGoldTotalTime(), 1.0f);
    const BigNumber perCycle = role.GetAddGold();
    EventRecorder events({GE_SAVE_DONE});
    for (int i = 0; i < 6; ++i)
        EngineFrame(0.5f);
    EXPECT_TRUE(SameValue(Wallet().GetGold(), perCycle * 3.0));
    EXPECT_EQ(events.Count(GE_SAVE_DONE), 1); // Init's writes, at the end of the first frame
    EXPECT_FALSE(SaveDataTools::NeedSave());
}

// The player name is saved and announced.
TEST_F(MainManagerTest, MasterName)
{
    InitGameManagers();
    EventRecorder events({GE_MASTER_NAME_CHANGED});
    Wallet().SetMasterName("Ada");
    EXPECT_EQ(Wallet().GetMasterName(), "Ada");
    EXPECT_EQ(SaveDataTools::GetString("masterName", ""), "Ada");
    EXPECT_EQ(events.Count(GE_MASTER_NAME_CHANGED), 1);
}

// Regression: the wallet and the income sum started at unit 0 and rescaled every amount to it, so gold
// beyond 10^308 (late game, or a fresh wallet after a prestige) became infinite.
TEST_F(MainManagerTest, AmountsBeyondTheRangeOfADoubleStayFinite)
{
    for (int type = 2; type <= 10; ++type)
        SaveDataTools::SetInt("role_" + std::to_string(type), 1);
    InitGameManagers();
    BuffManager::Instance().AddBuff(Buff::BuffSystem::Battle, Buff::BuffType::GoldAdd, Buff::BuffTarget::All,
                                    1.0f, 400);
    BigNumber expected;
    for (int type = 1; type <= 10; ++type)
    {
        const Role* role = Wallet().GetRole(type);
        BigNumber perSecond = role->GetAddGold() / static_cast<double>(role->GetAddGoldTotalTime());
        perSecond.ChangeToShowStyle();
        ASSERT_GE(perSecond.GetUnit(), 130) << type;
        if (perSecond.IsBiggerThan(expected))
            expected = perSecond;
    }
    const BigNumber income = Wallet().GetIncomePerSecond();
    EXPECT_TRUE(std::isfinite(income.GetNum()));
    EXPECT_TRUE(income > expected); // the sum is above its largest term

    Wallet().AddGold(BigNumber(3.0, 140));
    EXPECT_TRUE(SameValue(Wallet().GetGold(), BigNumber(3.0, 140)));
    EXPECT_TRUE(SameValue(Wallet().GetTotalGold(), BigNumber(3.0, 140)));
    EXPECT_TRUE(Wallet().UseGold(BigNumber(1.0, 140)));
    EXPECT_TRUE(SameValue(Wallet().GetGold(), BigNumber(2.0, 140)));
}

// Regression: a gold of 9e999 in the save was loaded as Infinity and then refused every purchase (and a
// unit of 2147483647 reached the arithmetic). Broken wallet values in the save load as their defaults,
// each logged with its key, and the game plays on: role 1 levels up once gold comes in.
TEST_F(MainManagerTest, BrokenSavedWalletValuesLoadAsTheirDefaults)
{
    engine::IPrefsStore& store = engine::Runtime::Prefs();
    store.Set("save_key_gold", std::numeric_limits<double>::infinity());
    store.Set("save_key_goldUnit", std::int32_t{0});
    store.Set("save_key_total_gold", 5.0);
    store.Set("save_key_total_goldUnit", std::int32_t{2147483647});
    store.Set("save_key_diamond", std::int32_t{-40});
    store.Set("save_key_double_gold_time", std::numeric_limits<float>::quiet_NaN());
    store.Set("role_1", std::int32_t{2147483647});
    store.Set("role_10", std::int32_t{3});
    store.Set("role_add_gold_time_10", -std::numeric_limits<float>::infinity()); // a long cycle is saved
    engine::LogCapture log;
    InitGameManagers();
    for (const char* key : {"save_key_gold", "save_key_total_gold", "save_key_diamond",
                            "save_key_double_gold_time", "role_1", "role_add_gold_time_10"})
        EXPECT_EQ(log.Count("save key \"" + std::string(key) + "\""), 1) << key;
    EXPECT_TRUE(SameValue(Wallet().GetGold(), Big(0)));
    EXPECT_TRUE(SameValue(Wallet().GetTotalGold(), Big(0)));
    EXPECT_EQ(Wallet().GetDiamond(), 0);
    EXPECT_FALSE(Wallet().IsDoubleGoldTime());
    EXPECT_EQ(Wallet().GetRole(1)->GetLevel(), 1);
    EXPECT_EQ(Wallet().GetRole(10)->GetLevel(), 3);
    EXPECT_EQ(Wallet().GetRole(10)->GetAddGoldTime(), 0.0f);

    Wallet().AddGold(Big(1e6));
    EXPECT_TRUE(Wallet().GetRole(1)->TryLevelUp(LevelUpType::One));
    EXPECT_EQ(Wallet().GetRole(1)->GetLevel(), 2);
}

// Regression: a broken table made the income infinite and a grant wrote Infinity into the save, where it
// stayed. The wallet refuses an amount that is not finite, and one whose sum would not be, so neither the
// gold nor the save ever holds one.
TEST_F(MainManagerTest, WalletNeverHoldsANonFiniteAmount)
{
    InitGameManagers();
    Wallet().AddGold(Big(500));
    engine::LogCapture log;
    Wallet().AddGold(BigNumber(std::numeric_limits<double>::infinity(), 0));
    Wallet().AddGold(BigNumber(std::numeric_limits<double>::quiet_NaN(), 3));
    Wallet().ReduceGold(BigNumber(-std::numeric_limits<double>::infinity(), 0));
    EXPECT_EQ(log.Count("not finite"), 3);
    Wallet().AddGold(BigNumber(1.7e308, 0));
    Wallet().AddGold(BigNumber(1.7e308, 0)); // finite amounts whose plain sum would not be are kept
    const BigNumber gold = Wallet().GetGold();
    EXPECT_TRUE(std::isfinite(gold.GetNum()));
    EXPECT_TRUE(std::isfinite(Wallet().GetTotalGold().GetNum()));
    SaveDataTools::Save();
    const BigNumber saved = SaveDataTools::GetBigNumber("save_key_gold", -1.0, 0);
    EXPECT_TRUE(SameValue(saved, gold));
    EXPECT_TRUE(std::isfinite(saved.GetNum()));
    EXPECT_TRUE(Wallet().UseGold(Big(100)));
}

// Regression: a player name that was not valid UTF-8 was stored as it was. The wallet stores it with each
// broken sequence replaced by U+FFFD, and a broken name already in the save reads back repaired.
TEST_F(MainManagerTest, PlayerNameIsAlwaysValidUtf8)
{
    InitGameManagers();
    const std::string broken = std::string("Ad") + '\xff' + "a" + '\xc3';
    Wallet().SetMasterName(broken);
    EXPECT_EQ(SaveDataTools::GetString("masterName", ""), "Ad\xEF\xBF\xBD"
                                                          "a\xEF\xBF\xBD");
    engine::Runtime::Prefs().Set("masterName", std::string("\xe4\xb8") + "x");
    EXPECT_EQ(Wallet().GetMasterName(), "\xEF\xBF\xBD"
                                        "x");
    Wallet().SetMasterName("\xe5\x8d\x81"); // a valid name is stored as it is
    EXPECT_EQ(Wallet().GetMasterName(), "\xe5\x8d\x81");
}

// Every saved field of the economy reads back the same after a restart: the wallet, the roster, the
// name, the bonuses and the statistics.
TEST_F(MainManagerTest, EverySavedFieldSurvivesARestart)
{
    static const auto levels = []
    {
        std::string text;
        for (const auto& role : Wallet().GetRoles())
            text += std::to_string(role->GetLevel()) + " ";
        return text;
    };
    static const auto stats = [] { return &StatsManager::Instance(); };
    ExpectSavedFieldsSurviveRestart(
        {
            {"gold", [] { return Exact(Wallet().GetGold()); }},
            {"lifetime gold", [] { return Exact(Wallet().GetTotalGold()); }},
            {"diamonds", [] { return std::to_string(Wallet().GetDiamond()); }},
            {"double gold seconds", [] { return Exact(Wallet().GetDoubleGoldTime()); }},
            {"name", [] { return Wallet().GetMasterName(); }},
            {"role levels", levels},
            {"income per second (levels and bonuses)", [] { return Exact(Wallet().GetIncomePerSecond()); }},
            {"seconds played", [] { return Exact(stats()->GetPlaySeconds()); }},
            {"best income", [] { return Exact(stats()->GetBestIncome()); }},
            {"levels bought", [] { return std::to_string(stats()->GetLevelUps()); }},
            {"boxes opened", [] { return std::to_string(stats()->GetBoxesOpened()); }},
        },
        [this]
        {
            Wallet().AddGold(BigNumber(1.0, 10));
            ASSERT_TRUE(Wallet().GetRole(2)->TryUnlock(false));
            ASSERT_TRUE(Wallet().GetRole(1)->TryLevelUp(LevelUpType::Ten));
            Wallet().ChangeDiamond(42);
            Wallet().ChangeDoubleGoldTime(500.0f, false);
            Wallet().SetMasterName("Ada");
            BuffManager::Instance().AddBuff(Buff::BuffSystem::Invest, Buff::BuffType::GoldAdd,
                                            Buff::BuffTarget::All, 3.0f, 0);
            stats()->AddBoxOpened();
            RunSeconds(3.0, 0.5f);
        });
}

} // namespace
