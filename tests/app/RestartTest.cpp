#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/Runtime.h"
#include "features/cards/RoleCard.h"
#include "features/items/ItemManager.h"
#include "support/BigNumberAssert.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace
{

using System = Buff::BuffSystem;
using Type = Buff::BuffType;
using Target = Buff::BuffTarget;

// Each test plays one "process" on a save database in a temp folder, then starts the next one on it.
class RestartTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        UseSqliteStore();
    }
    static MainManager& Wallet() { return MainManager::Instance(); }
    static engine::Ticks Now() { return engine::Runtime::Clock().NowTicks(); }
    // The system's list entry for the kind and target of `like` holds exactly the factor of `factor`.
    static ::testing::AssertionResult SameFactor(System system, const Buff& like, const Buff& factor)
    {
        const Buff* entry = BuffManager::Instance().GetBuff(system, like.GetBuffType(), like.GetTarget());
        if (!entry)
            return ::testing::AssertionFailure() << "no entry";
        if (factor.GetBigNumber())
            return SameValue(*entry->GetBigNumber(), *factor.GetBigNumber());
        if (entry->GetFloat() != factor.GetFloat())
            return ::testing::AssertionFailure() << entry->GetFloat() << " vs " << factor.GetFloat();
        return ::testing::AssertionSuccess();
    }
};

// What the wallet holds in memory is written at a flush and read back by the next process.
TEST_F(RestartTest, WalletStateSurvives)
{
    SaveDataTools::SetInt("role_3", 4);
    InitGameManagers();
    Wallet().AddGold(BigNumber(2.5, 12));
    Wallet().ChangeDiamond(42);
    Wallet().ChangeDoubleGoldTime(500.0f, false);
    RunSeconds(3.0, 0.5f);
    const BigNumber gold = Wallet().GetGold();
    const BigNumber total = Wallet().GetTotalGold();
    const float doubleTime = Wallet().GetDoubleGoldTime();
    SaveDataTools::Save();

    RestartProcess(Now() + 60 * engine::TICKS_PER_SECOND);
    EXPECT_TRUE(SameValue(Wallet().GetGold(), gold));
    EXPECT_TRUE(SameValue(Wallet().GetTotalGold(), total));
    EXPECT_EQ(Wallet().GetDiamond(), 42);
    EXPECT_FLOAT_EQ(Wallet().GetDoubleGoldTime(), doubleTime);
    EXPECT_EQ(Wallet().GetRoleLevel(3), 4);
    EXPECT_EQ(Wallet().GetRoleLevel(1), 1);
}

// Cycle progress of a cycle above 60 s is restored as of the last flush; a short cycle restarts at 0.
TEST_F(RestartTest, LongCycleProgressSurvives)
{
    SaveDataTools::SetInt("role_2", 1);
    InitGameManagers();
    const float base = GameDataManager::GetInstance().GetRoleBaseData(1).GetMoneyTime();
    BuffManager::Instance().AddBuff(System::Invest,
                                    Buff(System::Invest, Type::SpeedAdd, Target::Role1, base / 120.0f, 0));
    Role& role1 = *Wallet().GetRole(1);
    ASSERT_GT(role1.GetAddGoldTotalTime(), 60.0f);
    ASSERT_LE(Wallet().GetRole(2)->GetAddGoldTotalTime(), 60.0f);

    RunSeconds(50.0, 0.5f);
    SaveDataTools::Save(); // as a pause would
    const float flushed = role1.GetAddGoldTime();
    ASSERT_GT(flushed, 40.0f);
    RunSeconds(5.0, 0.5f); // not flushed: lost with the process

    RestartProcess(Now());
    EXPECT_FLOAT_EQ(Wallet().GetRole(1)->GetAddGoldTime(), flushed);
    EXPECT_EQ(Wallet().GetRole(2)->GetAddGoldTime(), 0.0f);
}

// An absence between two runs pays offline gold counted from the last flush, not from the end of the run.
TEST_F(RestartTest, AbsenceIsCountedFromTheLastFlush)
{
    SaveDataTools::SetInt("title", 40); // no title reward joins the offline gold
    InitGameManagers();
    RunSeconds(30.0, 0.5f);
    SaveDataTools::Save();
    const engine::Ticks flushedAt = Now();
    const BigNumber flushedGold = Wallet().GetGold();
    RunSeconds(15.0, 0.5f); // earned, never flushed

    RestartProcess(flushedAt + 1000 * engine::TICKS_PER_SECOND);
    ASSERT_TRUE(Wallet().HasOffLineGold());
    EXPECT_EQ(Wallet().GetOffLineTime(), 1000);
    EXPECT_TRUE(SameValue(Wallet().GetOffLineGold(), Wallet().GetIncomePerSecond() * 1000.0, 1e-9));
    EXPECT_TRUE(SameValue(Wallet().GetGold(), flushedGold));
    const BigNumber offline = Wallet().GetOffLineGold();
    Wallet().AddOffLineGold(false);
    EXPECT_TRUE(SameValue(Wallet().GetGold(), flushedGold + offline, 1e-9));
}

// A card's level comes back from its key and its buff from the buff record: nothing is added twice, and
// the next star still replaces the restored buff.
TEST_F(RestartTest, CardLevelsDoNotAddTheirBuffsTwice)
{
    InitGameManagers();
    IRoleCard& card = *Wallet().GetRole(1)->GetRoleCard(0);
    const int id = card.GetItemId();
    ItemManager::Instance().ChangeItem(id, 1);
    ASSERT_EQ(card.GetLevel(), 1);
    ASSERT_TRUE(card.GetBuff());
    const Buff star1 = *card.GetBuff();
    SaveDataTools::Save();

    RestartProcess(Now());
    IRoleCard& restored = *Wallet().GetRole(1)->GetRoleCard(0);
    EXPECT_EQ(restored.GetLevel(), 1);
    EXPECT_TRUE(SameFactor(System::Card, star1, star1));

    // One more star: the card's entry is now the level-2 buff alone.
    ASSERT_FALSE(restored.IsMaxLevel());
    ItemManager::Instance().ChangeItem(id, restored.GetLevelUpCost());
    ASSERT_EQ(restored.GetLevel(), 2);
    EXPECT_TRUE(SameFactor(System::Card, *restored.GetBuffByLevel(2), *restored.GetBuffByLevel(2)));
}

} // namespace
