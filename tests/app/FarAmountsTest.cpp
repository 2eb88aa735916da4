// Amounts far past a double's range (10^400, 10^5000 and the number type's last unit) through the game's
// own paths on the real tables: prices and the "max" walk, task progress, the prestige level and
// multiplier, offline gold, a title reward and the texts of every notation in the three languages.

#include "core/BigNumber.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/Clock.h"
#include "engine/Runtime.h"
#include "features/jitian/JitianManager.h"
#include "features/tasks/TaskManager.h"
#include "features/titles/TitleManager.h"
#include "support/BigNumberAssert.h"
#include "support/GameFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace
{

double Log10(BigNumber n)
{
    n.ChangeToShowStyle();
    return std::log10(n.GetNum()) + 3.0 * n.GetUnit();
}

struct Far
{
    const char* name;
    BigNumber amount;
};
const Far FAR[] = {
    // Off the decades: a bracket ends where the next begins, and neither holds the bound itself.
    {"3 x 10^400", BigNumber(30.0, 133)},
    {"3 x 10^5000", BigNumber(300.0, 1666)},
    {"the last unit", BigNumber(1.0, std::numeric_limits<std::int32_t>::max())},
};
constexpr double TOP_LOG10 = 3000.0; // the tables' design top (units.json)

class FarAmountsTest : public ShippedTablesFixture
{
protected:
    static MainManager& Wallet() { return MainManager::Instance(); }
    void Restart()
    {
        ResetWorld();
        LoadGameData();
    }
};

TEST_F(FarAmountsTest, TheMaxWalkBuysUpToTheGoldOrTheTopOfTheTables)
{
    for (const Far& far : FAR)
    {
        SCOPED_TRACE(far.name);
        Restart();
        InitGameManagers();
        Wallet().AddGold(far.amount);
        Role& role = *Wallet().GetRole(1);
        // "max" buys at most 9 999 levels a press: pressed until it refuses.
        ASSERT_TRUE(role.TryLevelUp(LevelUpType::Max));
        for (int press = 0; press < 10 && role.TryLevelUp(LevelUpType::Max); ++press)
        {
        }
        const BigNumber left = Wallet().GetGold();
        EXPECT_TRUE(std::isfinite(Log10(left)));
        if (Log10(far.amount) < TOP_LOG10)
        {
            // Stopped where the next level is no longer affordable, well below the top.
            EXPECT_LT(role.GetLevel(), role.GetMaxLevel());
            EXPECT_TRUE(role.GetLevelUpPrice(LevelUpType::One).gold.IsBiggerThan(left));
            EXPECT_NEAR(Log10(role.GetLevelUpPrice(LevelUpType::One).gold), Log10(far.amount), 2.0);
        }
        else
        {
            // The tables end at their stated top: the role stands there, the gold mostly kept.
            EXPECT_EQ(role.GetLevel(), role.GetMaxLevel());
            EXPECT_GT(Log10(left), Log10(far.amount) - 1e-6);
            EXPECT_LE(role.GetLevelUpPrice(LevelUpType::One).count, 0);
        }
    }
}

// Regression: progress was the ratio as a double, -1 past 10^18 times the target, so a task earned
// many times over read as not started.
TEST_F(FarAmountsTest, TaskProgressFarPastItsTargetReadsDone)
{
    for (const Far& far : FAR)
    {
        SCOPED_TRACE(far.name);
        Restart();
        InitGameManagers();
        Wallet().AddGold(far.amount);
        TaskManager::Instance().CheckTaskComplete();
        for (auto& [id, task] : TaskManager::Instance().GetAllTasks())
        {
            EXPECT_GE(task.GetTargetComplete(), 1.0) << "task " << id;
            EXPECT_TRUE(task.IsComplete()) << "task " << id;
        }
    }
}

TEST_F(FarAmountsTest, APrestigeBracketHoldsTheGoldUpToTheTopAndNoneBeyond)
{
    std::optional<double> previousLevel;
    for (const Far& far : FAR)
    {
        SCOPED_TRACE(far.name);
        Restart();
        InitGameManagers();
        Wallet().AddGold(far.amount);
        JitianManager& tour = JitianManager::Instance();
        const std::optional<BigNumber> level = tour.GetNextSl();
        const std::optional<BigNumber> multiplier = tour.GetNextBuff();
        if (Log10(far.amount) < TOP_LOG10)
        {
            ASSERT_TRUE(level && multiplier);
            // Past 10^306 the level keeps growing with the gold: above the last written bracket's end.
            EXPECT_GT(Log10(*level), 121.8);
            EXPECT_TRUE(std::isfinite(Log10(*multiplier)));
            EXPECT_NEAR(Log10(*multiplier), Log10(*level) + std::log10(0.02), 1e-3);
            previousLevel = Log10(*level);
            continue;
        }
        EXPECT_FALSE(level);
        EXPECT_FALSE(multiplier);
        tour.ChangeTimeToNow();
        const int count = tour.GetJitianCount();
        EXPECT_FALSE(tour.Jitian(false));
        EXPECT_EQ(tour.GetJitianCount(), count);
        EXPECT_TRUE(SameValue(Wallet().GetTotalGold(), far.amount));
    }
    EXPECT_TRUE(previousLevel);
}

TEST_F(FarAmountsTest, OfflineGoldAndATitleRewardAtAFarIncome)
{
    // A prestige level of 10^5000: every role's income is that far up.
    Restart();
    BigNumber(1.0, 1667).SetSaveValue(JitianManager::SAVE_KEY_SL);
    const engine::Ticks now = engine::Runtime::Clock().NowTicks();
    SaveDataTools::SetLong(MainManager::SAVE_KEY_LAST_LOGIN, now - 1000 * engine::TICKS_PER_SECOND);
    SaveDataTools::SetInt(TitleManager::SAVE_KEY_TITLE, 40);
    InitGameManagers();
    const double income = Log10(Wallet().GetIncomePerSecond());
    ASSERT_GT(income, 5000.0);
    ASSERT_TRUE(std::isfinite(income));
    ASSERT_TRUE(Wallet().HasOffLineGold());
    EXPECT_NEAR(Log10(Wallet().GetOffLineGold()), income + 3.0, 0.01); // 1000 s of income

    // Lifetime gold past every title: each is gained in turn, each paying two minutes of income.
    Wallet().AddGold(BigNumber(1.0, 1700));
    TitleManager::Instance().TryLevelUp();
    const std::int32_t last = TitleManager::Instance().GetCurTitle();
    EXPECT_GT(last, 40);
    EXPECT_NE(GameDataManager::GetInstance().GetTitleDataById(last), nullptr);
    EXPECT_EQ(GameDataManager::GetInstance().GetTitleDataById(last + 1), nullptr);
    EXPECT_TRUE(std::isfinite(Log10(Wallet().GetGold())));
}

TEST_F(FarAmountsTest, EveryNotationWritesFarAmountsInEveryLanguage)
{
    InitGameManagers();
    struct Case
    {
        BigNumber amount;
        BigNumber::Notation notation;
        std::string text;
    };
    const Case cases[] = {
        {BigNumber(10.0, 133), BigNumber::Notation::Units, "10.000ey"},
        {BigNumber(10.0, 133), BigNumber::Notation::Scientific, "1.000e400"},
        {BigNumber(10.0, 133), BigNumber::Notation::Engineering, "10.000e399"},
        {BigNumber(100.0, 1666), BigNumber::Notation::Scientific, "1.000e5000"},
        {BigNumber(100.0, 1666), BigNumber::Notation::Engineering, "100.000e4998"},
        {BigNumber(1.0, std::numeric_limits<std::int32_t>::max()), BigNumber::Notation::Scientific,
         "1.000e6442450941"},
        {BigNumber(1.0, std::numeric_limits<std::int32_t>::max()), BigNumber::Notation::Engineering,
         "1.000e6442450941"},
    };
    const std::pair<engine::SystemLanguage, const char*> languages[] = {
        {engine::SystemLanguage::ChineseSimplified, "当前收入："},
        {engine::SystemLanguage::ChineseTraditional, "目前收入："},
        {engine::SystemLanguage::English, "Income: "},
    };
    for (const Case& c : cases)
        for (const auto& [language, prefix] : languages)
        {
            SCOPED_TRACE(c.text);
            BigNumber::SetNotation(c.notation);
            engine::Runtime::App().SetSystemLanguage(language);
            EXPECT_EQ(c.amount.ToString(), c.text);
            EXPECT_EQ(Language::GetContent("curIncome", {c.amount}).substr(0, std::string(prefix).size()),
                      prefix);
            EXPECT_NE(Language::GetContent("curIncome", {c.amount}).find(c.text), std::string::npos);
        }
    BigNumber::SetNotation(BigNumber::Notation::Units);
}

} // namespace
