#include "support/BigNumberAssert.h"
#include "support/DataTestSupport.h"

#include <cmath>
#include <functional>

using namespace datatest;

namespace
{

class RoleLevelTablesTest : public DataTest
{
protected:
    void LoadStandard()
    {
        Install(TableSet::Standard());
        ASSERT_TRUE(LoadAll());
    }
};

double Value(const BigNumber& n)
{
    BigNumber copy = n.Clone();
    return copy.GetDouble();
}

} // namespace

// Segment ids for role 3 on the steps 10, 15, 25 (sum 50, last step 25): inside the list a level falls in
// its segment, past it the last step repeats counted from 50, and levels of 0 and below use segment 1.
TEST_F(RoleLevelTablesTest, SegmentIdsFollowTheStepList)
{
    const std::vector<std::int32_t> steps = {10, 15, 25};
    struct Case
    {
        int level;
        std::int64_t id;
    };
    const Case cases[] = {{-5, 3000001}, {0, 3000001},  {1, 3000001},   {10, 3000001},  {11, 3000002},
                          {25, 3000002}, {26, 3000003}, {50, 3000003},  {51, 3000004},  {74, 3000004},
                          {75, 3000005}, {99, 3000005}, {100, 3000006}, {124, 3000006}, {125, 3000007}};
    for (const Case& c : cases)
        EXPECT_EQ(GameDataManager::GetLevelDataId(3, c.level, steps), c.id) << "level " << c.level;
}

// The binary search over running sums gives the walk's id for every level, inside and past the list; a
// list with a step of 0 has no sums and takes the walk.
TEST_F(RoleLevelTablesTest, RunningSumLookupAgreesWithTheWalk)
{
    const std::vector<std::vector<std::int32_t>> lists = {
        {10, 15, 25}, {1}, {127, 3, 127, 1, 60}, {5, 0, 7}, {}};
    for (const auto& steps : lists)
    {
        const auto sums = GameDataManager::RunningSums(steps);
        for (int level = -3; level < 400; ++level)
            ASSERT_EQ(GameDataManager::GetLevelDataId(4, level, steps, sums),
                      GameDataManager::GetLevelDataId(4, level, steps))
                << "level " << level << " on a list of " << steps.size() << " steps";
    }
    EXPECT_TRUE(GameDataManager::RunningSums({5, 0, 7}).empty());
}

// A step list that is empty or ends with a step of 0 stays on the segment after the list, without a
// division by zero.
TEST_F(RoleLevelTablesTest, EmptyListOrZeroLastStepStaysAfterTheList)
{
    EXPECT_EQ(GameDataManager::GetLevelDataId(2, 500, {}), 2000001);
    EXPECT_EQ(GameDataManager::GetLevelDataId(2, 5, {10, 0}), 2000001);
    EXPECT_EQ(GameDataManager::GetLevelDataId(2, 11, {10, 0}), 2000003);
    EXPECT_EQ(GameDataManager::GetLevelDataId(2, 100000, {10, 0}), 2000003);
}

// The step lists are the tables' LevelDifference values in file order, the income steps 16-bit. Asked
// before the tables are in, a list is empty and is built on the next use instead of staying empty.
TEST_F(RoleLevelTablesTest, StepListsAreBuiltOnceTheTablesAreIn)
{
    Install(TableSet::Standard());
    EXPECT_TRUE(Data().GetCostIndexList().empty());
    ASSERT_TRUE(LoadAll());
    EXPECT_EQ(Data().GetCostIndexList(), (std::vector<std::int32_t>{10, 15, 25}));
    EXPECT_EQ(Data().GetIncomeIndexList(), (std::vector<std::int32_t>{20, 300}));
}

// Per-level values climb linearly through a segment: the cost segment LevelMin 11, LevelMax 25,
// ZeroNum 4, revise 2.5 × 10^3 prices level 11 at 1/15 × 10,000 + 2,500 and level 25 at 12,500. Level 0
// (a locked role) pays the revise term alone. Cost and income use their own segments.
TEST_F(RoleLevelTablesTest, LevelValuesRampThroughTheirSegment)
{
    LoadStandard();
    struct Case
    {
        int level;
        double cost;
        double income;
    };
    const Case cases[] = {
        {0, 50, 1},
        {10, 150, 6},
        {11, 10000.0 / 15 + 2500, 6.5},
        {15, 10000.0 * 5 / 15 + 2500, 8.5},
        {25, 12500, 1000.0 * 5 / 300},
        {26, 14000, 1000.0 * 6 / 300},
        {74, 1100000, 1000.0 * 54 / 300},
    };
    for (const Case& c : cases)
    {
        const RoleLevelData& data = Data().GetRoleLevelUpData(3, c.level);
        EXPECT_EQ(data.m_type, 3);
        EXPECT_EQ(data.m_level, c.level);
        EXPECT_NEAR(Value(data.m_levelUpCost), c.cost, c.cost * 1e-6) << "cost at level " << c.level;
        EXPECT_NEAR(Value(data.m_addGold), c.income, c.income * 1e-6) << "income at level " << c.level;
        EXPECT_TRUE(SameValue(Data().GetLevelUpCost(3, c.level), data.m_levelUpCost));
    }
    EXPECT_EQ(BigNumber(Data().GetRoleLevelUpData(3, 25).m_levelUpCost).ToString(), "12,500");
}

// Regression: the cache must hand out the same object for a pair every time, and a reference taken
// early must survive the bulk price walk asking thousands of later levels (storage that moves entries
// would leave it dangling).
TEST_F(RoleLevelTablesTest, CachedLevelsAreTheSameObjectAndStayPut)
{
    LoadStandard();
    const RoleLevelData& first = Data().GetRoleLevelUpData(3, 12);
    const double cost = Value(first.m_levelUpCost);
    EXPECT_EQ(&Data().GetRoleLevelUpData(3, 12), &first);
    for (int level = 13; level < 13 + 9999; ++level)
        Data().GetRoleLevelUpData(3, level);
    Data().GetRoleLevelUpData(3, -4);
    Data().GetRoleLevelUpData(3, 5000000);
    EXPECT_EQ(&Data().GetRoleLevelUpData(3, 12), &first);
    EXPECT_EQ(first.m_level, 12);
    EXPECT_DOUBLE_EQ(Value(first.m_levelUpCost), cost);
    EXPECT_NE(&Data().GetRoleLevelUpData(2, 12), &first);
}

// A level past the last cost row reuses the role's nearest lower segment, whose ramp carries on, so the
// price keeps rising instead of dropping to nothing; the gap is logged once per missing row.
TEST_F(RoleLevelTablesTest, MissingSegmentContinuesTheRolesLastRow)
{
    LoadStandard();
    engine::LogCapture log;
    const double last = Value(Data().GetLevelUpCost(3, 74));
    const double past = Value(Data().GetLevelUpCost(3, 80)); // segment 5: no row, row 4 (51..74) continues
    EXPECT_NEAR(past, 1e6 * 30 / 24 + 1e5, 1.0);
    EXPECT_GT(past, last);
    Data().GetLevelUpCost(3, 81);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "role_costlevelup_data.fpb: no row 3000005"), 1);

    // A role without any row gets an empty row: no crash, the gap logged.
    Data().GetRoleLevelUpData(7, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no row 7000001 for role 7"), 2); // cost and income
}

// Regression: past a role's last cost row every further segment is a new missing id, and each was
// logged, so buying "max" there wrote a line per segment walked (120 010 lines in one run). The row
// that stands in is reported once, however many levels lie past it.
TEST_F(RoleLevelTablesTest, LevelsPastTheLastRowLogOnce)
{
    LoadStandard();
    engine::LogCapture log;
    for (int level = 75; level <= 5000; ++level)
        Data().GetLevelUpCost(3, level);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "role_costlevelup_data.fpb: no row"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "using row 3000004"), 1);
}

// A segment whose LevelMax is below its LevelMin would divide by zero or go negative; it counts as a
// one-level segment and is logged.
TEST_F(RoleLevelTablesTest, BrokenSegmentCountsAsOneLevel)
{
    TableSet tables = TableSet::Standard();
    tables.roleCost.Items[1]->LevelMax = 5; // row 3000002: LevelMin 11
    Install(tables);
    ASSERT_TRUE(LoadAll());
    engine::LogCapture log;
    EXPECT_NEAR(Value(Data().GetLevelUpCost(3, 20)), 10000 + 2500, 1e-6);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "row 3000002 ends before it starts"), 1);
}

// A role's top level is the last level that both its cost rows and its income rows cover: the end of
// each table's last row of the role by the step lists, or the row's LevelMax when it ends sooner.
// Standard tables: role 3's cost rows end with segment 4 (levels 51 to 74), its income rows with
// segment 2 (21 to 320).
TEST_F(RoleLevelTablesTest, TopLevelIsWhereBothTablesEnd)
{
    struct Case
    {
        const char* name;
        std::function<void(TableSet&)> edit;
        int top;
    };
    const Case cases[] = {
        {"standard: the cost rows end first", [](TableSet&) {}, 74},
        {"the income rows end first", [](TableSet& t) { t.roleIncome.Items.pop_back(); }, 20},
        {"a last row whose LevelMax ends before its segment",
         [](TableSet& t) { t.roleCost.Items.back()->LevelMax = 60; }, 60},
        {"a last row whose LevelMax runs past its segment",
         [](TableSet& t) { t.roleCost.Items.back()->LevelMax = 500; }, 74},
        {"a gap before the last row",
         [](TableSet& t) { t.roleCost.Items.erase(t.roleCost.Items.begin() + 2); }, 74},
        {"a last step of 0: the segment after the list never ends but its row does",
         [](TableSet& t)
         {
             t.costIndex.Items.back()->LevelDifference = 0; // steps 10, 15, 0: segment 4 is levels 26 on
             t.roleCost.Items.back()->LevelMax = 300;
         },
         300},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        TableSet tables = TableSet::Standard();
        c.edit(tables);
        Install(tables);
        ASSERT_TRUE(LoadAll());
        EXPECT_EQ(Data().GetRoleMaxLevel(3), c.top);
    }
}

// A role without rows cannot rise: its top is the level a role starts at.
TEST_F(RoleLevelTablesTest, RoleWithoutRowsStaysAtLevelOne)
{
    LoadStandard();
    EXPECT_EQ(Data().GetRoleMaxLevel(2), 1);
}

// Star rows of one card scattered through the file end up together; a star level listed twice keeps
// its first row (logged at load); a level the card lacks reads as an empty row (no further star).
TEST_F(RoleLevelTablesTest, CardRowsAreGroupedByCard)
{
    engine::LogCapture log;
    LoadStandard();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "card 501 lists star level 2 twice"), 1);

    const RoleCardLevelData& card = Data().GetRoleCardLevelData(501);
    EXPECT_EQ(card.m_id, 501);
    EXPECT_EQ(card.m_datas.size(), 2u);
    EXPECT_EQ(card.GetDataByLevel(1).CostNum(), 3);
    EXPECT_EQ(card.GetDataByLevel(2).CostNum(), 5);
    EXPECT_EQ(Data().GetRoleCardLevelData(502).GetDataByLevel(1).CostNum(), 4);
    EXPECT_EQ(&Data().GetRoleCardLevelData(501), &card);

    EXPECT_EQ(card.GetDataByLevel(3).CostNum(), 0);
    EXPECT_EQ(card.GetDataByLevel(3).Effect(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "card 501 has no row for star level 3"), 1);
}

// A card id without rows gets an empty card, the same one each time, logged once.
TEST_F(RoleLevelTablesTest, UnknownCardIsEmptyAndLoggedOnce)
{
    LoadStandard();
    engine::LogCapture log;
    const RoleCardLevelData& card = Data().GetRoleCardLevelData(777);
    EXPECT_TRUE(card.m_datas.empty());
    EXPECT_EQ(&Data().GetRoleCardLevelData(777), &card);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no rows for card 777"), 1);
}
