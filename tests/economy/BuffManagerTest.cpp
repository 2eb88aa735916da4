#include "economy/BuffManager.h"

#include "buff_save_data_generated.h"
#include "core/SaveDataTools.h"
#include "core/Singletons.h"
#include "economy/Buff.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "support/BigNumberAssert.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace
{

using System = Buff::BuffSystem;
using Type = Buff::BuffType;
using Target = Buff::BuffTarget;

class BuffManagerTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Buffs().Init();
    }
    static BuffManager& Buffs() { return BuffManager::Instance(); }
    static BigNumber GoldTotal(int role)
    {
        return *Buffs().GetTotalBuff(Type::GoldAdd, Target(role)).GetBigNumber();
    }
    // A new "process" on the same store: the manager reads its record again.
    static void Reload()
    {
        Singletons::ResetAllForTests();
        Buffs().Init();
    }
};

// Without any buff every kind totals the neutral factor 1.
TEST_F(BuffManagerTest, NoBuffsTotalOne)
{
    EXPECT_FLOAT_EQ(Buffs().GetTotalBuff(Type::SpeedAdd, Target::Role3).GetFloat(), 1.0f);
    EXPECT_TRUE(SameValue(GoldTotal(3), Big(1)));
    EXPECT_TRUE(SameValue(*Buffs().GetTotalBuff(Type::CostReduce, Target::Role3).GetBigNumber(), Big(1)));
    EXPECT_FLOAT_EQ(Buffs().GetTotalBuff(Type::JitianAdd, Target::Unknown).GetFloat(), 1.0f);
}

// The total multiplies every system's factor for the role and for all roles.
TEST_F(BuffManagerTest, TotalMultipliesTheThreeSystems)
{
    Buffs().AddBuff(System::Invest, Type::GoldAdd, Target::Role3, 2.0f, 0);
    Buffs().AddBuff(System::Battle, Type::GoldAdd, Target::All, 3.0f, 0);
    Buffs().AddBuff(System::Card, Type::GoldAdd, Target::Role3, 5.0f, 0);
    EXPECT_TRUE(SameValue(GoldTotal(3), Big(30)));
    EXPECT_TRUE(SameValue(GoldTotal(4), Big(3)));
    // Another kind is untouched.
    EXPECT_FLOAT_EQ(Buffs().GetTotalBuff(Type::SpeedAdd, Target::Role3).GetFloat(), 1.0f);
}

// Two buffs of one kind and target in one system merge into one list entry holding their product.
TEST_F(BuffManagerTest, SameKindAndTargetMergeIntoOneEntry)
{
    Buffs().AddBuff(System::Invest, Type::GoldAdd, Target::Role2, 2.0f, 0);
    Buffs().AddBuff(System::Invest, Type::GoldAdd, Target::Role2, 2.0f, 0);
    ASSERT_EQ(Buffs().GetBuffSaveList(System::Invest)->size(), 1u);
    EXPECT_TRUE(
        SameValue(*Buffs().GetBuff(System::Invest, Type::GoldAdd, Target::Role2)->GetBigNumber(), Big(4)));

    Buffs().AddBuff(System::Invest, Type::JitianAdd, Target::Unknown, 0.5f, 0);
    EXPECT_FLOAT_EQ(Buffs().GetTotalBuff(Type::JitianAdd, Target::Unknown).GetFloat(), 1.5f);
    Buffs().AddBuff(System::Invest, Type::JitianAdd, Target::All, 0.5f, 0);
    EXPECT_FLOAT_EQ(Buffs().GetTotalBuff(Type::JitianAdd, Target::Unknown).GetFloat(), 2.25f);
}

// A card swapping its x2 for x3 changes only its own share of the merged card factor.
TEST_F(BuffManagerTest, RemoveThenAddReplacesOneFactor)
{
    const Buff otherCard(System::Card, Type::GoldAdd, Target::Role5, 7.0f, 0);
    const Buff oldStar(System::Card, Type::GoldAdd, Target::Role5, 2.0f, 0);
    const Buff newStar(System::Card, Type::GoldAdd, Target::Role5, 3.0f, 0);
    Buffs().AddBuff(System::Card, otherCard);
    Buffs().AddBuff(System::Card, oldStar);
    EXPECT_TRUE(SameValue(GoldTotal(5), Big(14)));
    Buffs().RemoveBuff(System::Card, oldStar);
    Buffs().AddBuff(System::Card, newStar);
    EXPECT_TRUE(SameValue(GoldTotal(5), Big(21)));
}

// Cached totals follow every change: a role's own buff, a buff for all roles, and a cleared system.
TEST_F(BuffManagerTest, CachedTotalsDropWhenTheirBuffsChange)
{
    EXPECT_TRUE(SameValue(GoldTotal(2), Big(1))); // cached now
    EXPECT_TRUE(SameValue(GoldTotal(3), Big(1)));

    Buffs().AddBuff(System::Invest, Type::GoldAdd, Target::Role2, 2.0f, 0);
    EXPECT_TRUE(SameValue(GoldTotal(2), Big(2)));
    EXPECT_TRUE(SameValue(GoldTotal(3), Big(1)));

    Buffs().AddBuff(System::Battle, Type::GoldAdd, Target::All, 10.0f, 0);
    EXPECT_TRUE(SameValue(GoldTotal(2), Big(20)));
    EXPECT_TRUE(SameValue(GoldTotal(3), Big(10)));

    Buffs().ClearBuff(System::Battle);
    EXPECT_TRUE(SameValue(GoldTotal(2), Big(2)));
    EXPECT_TRUE(SameValue(GoldTotal(3), Big(1)));
    EXPECT_TRUE(Buffs().GetBuffSaveList(System::Battle)->empty());
}

// Combining buffs of different kinds is refused with the error line and changes nothing.
TEST_F(BuffManagerTest, DifferentKindsDoNotCombine)
{
    engine::LogCapture log;
    Buff speed(System::Invest, Type::SpeedAdd, Target::Role1, 2.0f, 0);
    speed.AddBuff(Buff(System::Invest, Type::GoldAdd, Target::Role1, 5.0f, 0));
    EXPECT_FLOAT_EQ(speed.GetFloat(), 2.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "不同的buff类型不能叠加"), 1);
}

// Regression: dividing out a zero factor turned the merged buff into infinity and every total with it.
TEST_F(BuffManagerTest, RemovingAZeroFactorIsRefused)
{
    Buffs().AddBuff(System::Card, Type::GoldAdd, Target::Role1, 4.0f, 0);
    engine::LogCapture log;
    Buffs().RemoveBuff(System::Card, Buff(System::Card, Type::GoldAdd, Target::Role1, 0.0f, 0));
    EXPECT_TRUE(SameValue(GoldTotal(1), Big(4)));
    EXPECT_TRUE(log.Contains("factor 0"));
}

// Every field of every buff, big factors included, survives a restart; the totals come back the same.
TEST_F(BuffManagerTest, RecordRoundTripsEveryField)
{
    Buffs().AddBuff(System::Invest, Type::GoldAdd, Target::All, 1.5f, 40);     // 1.5e40
    Buffs().AddBuff(System::Battle, Type::CostReduce, Target::Role7, 2.5f, 7); // 2.5e7
    Buffs().AddBuff(System::Card, Type::SpeedAdd, Target::Role1, 1.25f, 0);
    Buffs().AddBuff(System::Card, Type::JitianAdd, Target::Unknown, 0.5f, 0);
    Reload();
    EXPECT_TRUE(SameValue(GoldTotal(9), BigNumber::GetBigNumber(1.5f, 40)));
    EXPECT_TRUE(SameValue(*Buffs().GetTotalBuff(Type::CostReduce, Target::Role7).GetBigNumber(),
                          BigNumber::GetBigNumber(2.5f, 7)));
    EXPECT_FLOAT_EQ(Buffs().GetTotalBuff(Type::SpeedAdd, Target::Role1).GetFloat(), 1.25f);
    EXPECT_FLOAT_EQ(Buffs().GetTotalBuff(Type::JitianAdd, Target::Unknown).GetFloat(), 1.5f);
    EXPECT_EQ(Buffs().GetBuffSaveList(System::Card)->size(), 2u);
}

// A record that does not decode is logged under its key and read as empty; other saved values stay.
TEST_F(BuffManagerTest, CorruptRecordStartsEmptyAndKeepsOtherValues)
{
    SaveDataTools::SetBytes("buff_data", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    SaveDataTools::SetInt("role_3", 12);
    engine::LogCapture log;
    Reload();
    EXPECT_TRUE(log.Contains("buff_data"));
    EXPECT_TRUE(Buffs().GetBuffSaveList(System::Invest)->empty());
    EXPECT_TRUE(SameValue(GoldTotal(3), Big(1)));
    EXPECT_EQ(SaveDataTools::GetInt("role_3", 0), 12);
}

// A stored entry filed twice for one kind and target is merged on reading, so it counts once per factor.
TEST_F(BuffManagerTest, DuplicateStoredEntriesMerge)
{
    savedata::buffs::BuffSaveDataT record;
    for (int i = 0; i < 2; ++i)
    {
        auto entry = std::make_unique<savedata::buffs::BuffEntryT>();
        entry->buff_system = 1;
        entry->buff_type = 2;
        entry->target = 4;
        entry->float_value = 3.0f;
        entry->has_big_num = true;
        entry->big_num = 3.0;
        record.invest_buff_list.push_back(std::move(entry));
    }
    SaveDataTools::SetObject("buff_data", record);
    Reload();
    EXPECT_EQ(Buffs().GetBuffSaveList(System::Invest)->size(), 1u);
    EXPECT_TRUE(SameValue(GoldTotal(4), Big(9)));
}

} // namespace
