#include "features/items/Drop.h"

#include "drop_data_generated.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "support/GameFixture.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace
{

// Hands out the scripted integers in order and records every range asked for.
class ScriptedRandom : public engine::IRandom
{
public:
    explicit ScriptedRandom(std::deque<int> values) : m_values(std::move(values)) {}
    int Int(int minInclusive, int maxInclusive) override
    {
        m_ranges.emplace_back(minInclusive, maxInclusive);
        if (m_values.empty())
            return minInclusive;
        const int v = m_values.front();
        m_values.pop_front();
        EXPECT_GE(v, minInclusive);
        EXPECT_LE(v, maxInclusive);
        return v;
    }
    float Float(float minInclusive, float) override { return minInclusive; }

    std::vector<std::pair<int, int>> m_ranges;

private:
    std::deque<int> m_values;
};

struct Row
{
    int dropId;
    int itemId;
    int weight;
    int smallProb = 0;
    int smallMin = 0;
    int smallMax = 0;
    int bigMin = 0;
    int bigMax = 0;
};

// Drop-table rows in a buffer of their own, as the table file holds them.
class DropRows
{
public:
    explicit DropRows(const std::vector<Row>& rows)
    {
        std::vector<flatbuffers::Offset<dataconfig::DROP_DATA>> offsets;
        for (const Row& r : rows)
            offsets.push_back(dataconfig::CreateDROP_DATA(m_fbb, r.dropId, r.itemId, r.weight, r.smallProb,
                                                          r.smallMin, r.smallMax, r.bigMin, r.bigMax));
        m_fbb.Finish(dataconfig::CreateDROP_DATA_ARRAY(m_fbb, m_fbb.CreateVector(offsets)));
        m_root = flatbuffers::GetRoot<dataconfig::DROP_DATA_ARRAY>(m_fbb.GetBufferPointer());
    }
    const dataconfig::DROP_DATA* operator[](unsigned i) const { return m_root->Items()->Get(i); }
    unsigned Size() const { return m_root->Items()->size(); }

private:
    flatbuffers::FlatBufferBuilder m_fbb;
    const dataconfig::DROP_DATA_ARRAY* m_root;
};

class DropTest : public GameFixture
{
protected:
    Drop Build(const DropRows& rows, int id = 7)
    {
        Drop drop(id);
        for (unsigned i = 0; i < rows.Size(); ++i)
            drop.InitData(rows[i]);
        return drop;
    }
    ScriptedRandom& Script(std::deque<int> values)
    {
        auto random = std::make_shared<ScriptedRandom>(std::move(values));
        engine::Runtime::SetRandom(random);
        return *random;
    }
};

// Weights 10, 0 and 30 give running sums 10, 10, 40: rolls 0..9 pick the first row, 10..39 the third,
// and the zero-weight row is never picked.
TEST_F(DropTest, WeightedRowsSkipZeroWeight)
{
    const DropRows rows(
        {{7, 101, 10, 10000, 1, 0, 1}, {7, 102, 0, 10000, 1, 0, 1}, {7, 103, 30, 10000, 1, 0, 1}});
    const Drop drop = Build(rows);
    EXPECT_EQ(drop.GetWeights(), (std::vector<int>{10, 10, 40}));
    EXPECT_EQ(drop.GetTotalWeight(), 40);
    struct Case
    {
        int roll;
        int item;
    };
    for (const Case& c : {Case{0, 101}, Case{9, 101}, Case{10, 103}, Case{39, 103}})
    {
        SCOPED_TRACE(c.roll);
        ScriptedRandom& random = Script({c.roll, 0, 1});
        const auto item = drop.GetDropItem();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetId(), c.item);
        EXPECT_EQ(random.m_ranges.front(), std::make_pair(0, 39));
    }
}

// The count comes from SmallMin..BigMin with the chance SmallProb / 10000, otherwise SmallMax..BigMax.
TEST_F(DropTest, CountRanges)
{
    struct Case
    {
        int smallProb;
        int chanceRoll;
        std::pair<int, int> range;
    };
    const Case cases[] = {
        {10000, 9999, {2, 5}}, // always the first range
        {0, 0, {20, 50}},      // never the first range
        {2500, 2499, {2, 5}},
        {2500, 2500, {20, 50}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.smallProb << " / " << c.chanceRoll);
        // SmallMin 2, SmallMax 20, BigMin 5, BigMax 50.
        const DropRows rows({{7, 101, 1, c.smallProb, 2, 20, 5, 50}});
        const Drop drop = Build(rows);
        ScriptedRandom& random = Script({0, c.chanceRoll, c.range.second});
        const auto item = drop.GetDropItem();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetCount(), c.range.second);
        ASSERT_EQ(random.m_ranges.size(), 3u);
        EXPECT_EQ(random.m_ranges[1], std::make_pair(0, 9999));
        EXPECT_EQ(random.m_ranges[2], c.range);
    }
}

// A drop with no rows or only zero weights yields nothing; a row of another drop id is logged and skipped.
TEST_F(DropTest, EmptyAndForeignRows)
{
    EXPECT_FALSE(Drop(7).GetDropItem());
    const DropRows zero({{7, 101, 0}, {7, 102, 0}});
    EXPECT_FALSE(Build(zero).GetDropItem());

    engine::LogCapture log;
    const DropRows mixed({{7, 101, 5}, {8, 102, 5}});
    const Drop drop = Build(mixed);
    EXPECT_EQ(drop.GetTotalWeight(), 5);
    EXPECT_TRUE(log.Contains("data id is wrong: 7 8"));
}

} // namespace
